/*
 * A dialog for a recipe's usage dates, working in one of two modes chosen by m_historyMode: a
 * single last-used date, or a list of past dates that can be added to, deleted from or cleared.
 * Each list item shows the date text and keeps its whole day number under Qt::UserRole, and
 * sortByDay restores day order after every addition. Each time the dialog appears, showEvent sets
 * the visibility, titles and height for the mode, so the mode must be set before showing. The
 * portion count is enabled only while a date is entered, and shown only when food stocks are
 * managed.
 */
#include "recipes/DateUsedDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/QZDateEdit.h"
#include "platform/Clock.h"
#include "util/DateText.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Uses the same text for the tool tip and the status tip.
void setHint(QWidget &widget, const QString &hint)
{
    widget.setToolTip(PlainToolTip(hint));
    widget.setStatusTip(hint);
}

QToolButton *dateButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    setHint(*button, hint);
    return button;
}

// Reads the day number stored by addEntry; an item without one reads as 0.
int entryDay(const QListWidgetItem &item)
{
    return item.data(Qt::UserRole).toInt();
}

} // namespace

TDateUsedDlg::TDateUsedDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("DateUsed"), opener)
    , PanelHistory(new QWidget(Body()))
    , LBDateList(new QListWidget(PanelHistory))
    , SBDelete(new QPushButton(QStringLiteral("&L\u00F6schen"), PanelHistory))
    , SBClear(new QPushButton(QStringLiteral("&Alle l\u00F6schen"), PanelHistory))
    , PanelDate(new QWidget(Body()))
    , LblDate(new TPlainLabel(PanelDate))
    , DEDate(new TQZDateEdit(PanelDate))
    , SBNow(dateButton(PanelDate, QStringLiteral("sbNow"), QStringLiteral("Heute"),
                       QStringLiteral("Das aktuelle Systemdatum ausw\u00E4hlen")))
    , SBAdd(dateButton(PanelDate, QStringLiteral("sbAdd"), QStringLiteral("+"),
                       QStringLiteral("Das eingegebene Datum als Verwendungsdatum hinzuf\u00FCgen")))
    , SBClearDate(dateButton(PanelDate, QStringLiteral("sbClearDate"), QStringLiteral("\u00D7"),
                             QStringLiteral("Das Datum l\u00F6schen")))
    , PanelPortions(new QWidget(PanelDate))
    , SENumPortions(new TRangeSpinBox(NumberRange::RecipePortions, PanelPortions))
    , LblNumPortions(new TPlainLabel(QStringLiteral("Portionen"), PanelPortions))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setObjectName(QStringLiteral("dateUsedDlg"));
    PanelHistory->setObjectName(QStringLiteral("panelHistory"));
    LBDateList->setObjectName(QStringLiteral("lbDateList"));
    setHint(*LBDateList, QStringLiteral("Bisherige Verwendungsdaten aus dem Rezept-Logbuch"));
    SBDelete->setObjectName(QStringLiteral("sbDelete"));
    setHint(*SBDelete, QStringLiteral("Die markierten Verwendungsdaten l\u00F6schen"));
    SBClear->setObjectName(QStringLiteral("sbClear"));
    setHint(*SBClear, QStringLiteral("Alle Verwendungsdaten l\u00F6schen"));
    PanelDate->setObjectName(QStringLiteral("panelDate"));
    LblDate->setObjectName(QStringLiteral("lblDate"));
    DEDate->setObjectName(QStringLiteral("deDate"));
    DEDate->SetMinDate(TQZDateEdit::NoDate);
    DEDate->SetMaxDate(100000.0);
    PanelPortions->setObjectName(QStringLiteral("panelPortions"));
    SENumPortions->setObjectName(QStringLiteral("seNumPortions"));
    SENumPortions->setAlignment(Qt::AlignRight);
    LblNumPortions->setObjectName(QStringLiteral("lblNumPortions"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *history = new QGridLayout(PanelHistory);
    history->setContentsMargins(0, 0, 0, 0);
    history->addWidget(new TPlainLabel(QStringLiteral("Verwendet am:"), PanelHistory), 0, 0);
    history->addWidget(LBDateList, 1, 0, 3, 1);
    history->addWidget(SBDelete, 1, 1);
    history->addWidget(SBClear, 2, 1);
    history->setRowStretch(3, 1);
    LBDateList->setFixedHeight(140);

    auto *portions = new QHBoxLayout(PanelPortions);
    portions->setContentsMargins(0, 0, 0, 0);
    portions->addWidget(new TPlainLabel(QStringLiteral("Menge:"), PanelPortions));
    portions->addWidget(SENumPortions);
    portions->addWidget(LblNumPortions);
    portions->addStretch(1);

    auto *date = new QGridLayout(PanelDate);
    date->setContentsMargins(0, 0, 0, 0);
    date->addWidget(LblDate, 0, 0, 1, 5);
    date->addWidget(DEDate, 1, 0);
    date->addWidget(SBNow, 1, 1);
    date->addWidget(SBAdd, 1, 2);
    date->addWidget(SBClearDate, 1, 3);
    date->setColumnStretch(4, 1);
    date->addWidget(PanelPortions, 2, 0, 1, 5);

    auto *body = new QVBoxLayout(Body());
    body->setContentsMargins(8, 8, 8, 0);
    body->setSpacing(6);
    body->addWidget(PanelHistory);
    body->addWidget(PanelDate);
    body->addStretch(1);
    // Only the width is set here; showEvent fixes the height once the panels for the mode are
    // visible.
    resize(300, height());

    // Each change of selection updates whether Delete is enabled.
    connect(LBDateList, &QListWidget::itemSelectionChanged, this, &TDateUsedDlg::listClicked);
    ConnectCheckedCommand(*SBDelete, *this, [this] { deleteSelected(); });
    ConnectCheckedCommand(*SBClear, *this, [this] { clearAll(); });
    // Typing, Heute and the clear button all change the text, so the portion controls follow every
    // way the date can change.
    connect(DEDate, &QLineEdit::textChanged, this, &TDateUsedDlg::dateChanged);
    ConnectCheckedCommand(*SBNow, *this, [this] { DEDate->SetDate(Clock::now()); });
    ConnectCheckedCommand(*SBAdd, *this, [this] { addDate(); });
    // Date 0 stands for no date, which disables the portion count through dateChanged.
    ConnectCheckedCommand(*SBClearDate, *this, [this] { DEDate->SetDate(0.0); });
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
}

// Replaces the whole list; the incoming order does not matter because the entries are sorted by
// day afterwards.
void TDateUsedDlg::SetUsageDates(const TUsageDates &dates)
{
    LBDateList->clear();
    for (const TUsageDate &date : dates)
        addEntry(date.Text, date.Day);
    sortByDay();
    listClicked();
}

// Returns the entries in list order, which is ascending day order.
TUsageDates TDateUsedDlg::UsageDates() const
{
    TUsageDates dates;
    for (int row = 0; row < LBDateList->count(); ++row) {
        const QListWidgetItem &item = *LBDateList->item(row);
        dates.push_back({item.text(), entryDay(item)});
    }
    return dates;
}

void TDateUsedDlg::SetDate(double date)
{
    DEDate->SetDate(date);
}

double TDateUsedDlg::Date() const
{
    // The edit shows the deleted date 0 as an empty field.
    const double date = DEDate->Date();
    return date == TQZDateEdit::NoDate ? 0.0 : date;
}

void TDateUsedDlg::SetNumPortions(int portions)
{
    SENumPortions->setValue(NumberRange::ShownPortions(portions));
}

int TDateUsedDlg::NumPortions() const
{
    return SENumPortions->value();
}

QString TDateUsedDlg::HelpTopic() const
{
    return m_historyMode ? QStringLiteral("Dlg_UsedHistory") : QStringLiteral("Dlg_UsedDate");
}

void TDateUsedDlg::showEvent(QShowEvent *event)
{
    // Visibility and texts are set before the base showEvent, so the dialog already shows the
    // chosen mode when it first appears.
    PanelHistory->setVisible(m_historyMode);
    SBAdd->setVisible(m_historyMode);
    PanelPortions->setVisible(Settings.ManageFoodStocks);
    if (m_historyMode) {
        setWindowTitle(QStringLiteral("Verwendungsdaten bearbeiten"));
        LblDate->setText(QStringLiteral("Datum hinzuf\u00FCgen:"));
        listClicked();
    } else {
        setWindowTitle(QStringLiteral("Letztes Verwendungsdatum"));
        LblDate->setText(QStringLiteral("Datum eingeben:"));
    }
    // Brings the portion controls in line with the date set before showing.
    dateChanged();
    TDialogFrame::showEvent(event);
    // The dialog is as high as its visible panels and the button row.
    layout()->activate();
    setFixedHeight(sizeHint().height());
}

void TDateUsedDlg::addDate()
{
    // The date is cut to its whole day, so 45000.75 becomes day 45000 and any time of day is
    // dropped.
    const int day = int(std::floor(Date()));
    const QString text = FormatDateTime(QStringLiteral("dd.mm.yyyy"), day);
    // Duplicates are found by the shown text, so an existing entry with the same text blocks the
    // addition and leaves the list unchanged.
    if (!LBDateList->findItems(text, Qt::MatchExactly).isEmpty()) {
        PromptService().ShowError(QStringLiteral("Das Verwendungsdatum \"%1\" existiert bereits!").arg(text));
        return;
    }
    addEntry(text, day);
    sortByDay();
    listClicked();
}

void TDateUsedDlg::addEntry(const QString &text, int day)
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, day);
    LBDateList->addItem(item);
}

void TDateUsedDlg::sortByDay()
{
    // takeItem hands each item back to the caller, so no item is deleted while the list is emptied
    // and refilled.
    std::vector<QListWidgetItem *> items;
    while (LBDateList->count() > 0)
        items.push_back(LBDateList->takeItem(0));
    // stable_sort keeps entries of the same day in their previous order.
    std::stable_sort(items.begin(), items.end(),
                     [](const QListWidgetItem *a, const QListWidgetItem *b) { return entryDay(*a) < entryDay(*b); });
    for (QListWidgetItem *item : items)
        LBDateList->addItem(item);
}

void TDateUsedDlg::deleteSelected()
{
    const QList<QListWidgetItem *> selected = LBDateList->selectedItems();
    if (!selected.isEmpty())
        delete selected.first();
    // No other entry takes over the selection, so a second click deletes nothing.
    LBDateList->clearSelection();
    listClicked();
}

void TDateUsedDlg::clearAll()
{
    // Any answer but OK leaves the list as it is.
    if (PromptService().Message(TMsgKind::Question,
                                QStringLiteral("Sollen wirklich alle Verwendungsdaten des Rezepts gel\u00F6scht werden?"),
                                TMsgButton::OK | TMsgButton::Cancel)
        != TModalResult::mrOk)
        return;
    LBDateList->clear();
    listClicked();
}

void TDateUsedDlg::dateChanged()
{
    // An empty date reads as 0, so the portion controls are enabled only for a real date.
    const bool dated = Date() > 0;
    SENumPortions->setEnabled(dated);
    LblNumPortions->setEnabled(dated);
}

void TDateUsedDlg::listClicked()
{
    // Delete is usable only while an entry is selected.
    SBDelete->setEnabled(!LBDateList->selectedItems().isEmpty());
}
