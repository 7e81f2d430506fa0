/*
 * Edits up to MaxRows user-field captions in a multi-selection list. Each row keeps the slot it
 * takes its values from in SourceRole. SetLayout fills the rows, and the speed buttons, the Insert
 * and Delete keys and a double click change them. Layout reads the rows back in the order shown.
 * updateButtons runs after every change, so the buttons follow the count, the selection and the
 * current row. Moving exchanges text and slot between neighbouring items rather than moving the
 * items themselves.
 */
#include "foods/DBUserFieldsDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/SpeedButton.h"
#include "model/RecipeList.h"
#include "util/PromptService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Item data role holding a row's source slot; rows added here hold NewUserField.
constexpr int SourceRole = Qt::UserRole;

const QString &fieldPrompt()
{
    // Built once and shared by the add and rename prompts.
    static const QString text = QStringLiteral("Feldbezeichnung eingeben:");
    return text;
}

} // namespace

TDBUserFieldsDlg::TDBUserFieldsDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("DBUserFields"), opener)
    , LBUserFields(new QListWidget)
    , SBAdd(MakeSpeedButton(QStringLiteral("sbAdd"), QStringLiteral("Hi&nzuf\u00FCgen.."),
                            QStringLiteral("Ein neues Benutzerfeld zur Datenbank hinzuf\u00FCgen")))
    , SBDelete(MakeSpeedButton(QStringLiteral("sbDelete"), QStringLiteral("&L\u00F6schen"),
                               QStringLiteral("Das markierte Benutzerfeld aus der Datenbank l\u00F6schen")))
    , SBEdit(MakeSpeedButton(QStringLiteral("sbEdit"), QStringLiteral("&Bearbeiten.."),
                             QStringLiteral("Das markierte Benutzerfeld bearbeiten")))
    , SBClear(MakeSpeedButton(QStringLiteral("sbClear"), QStringLiteral("&Alle l\u00F6schen"),
                              QStringLiteral("Alle Benutzerfelder aus der Datenbank l\u00F6schen")))
    , SBUp(MakeSpeedButton(QStringLiteral("sbUp"), QStringLiteral("Nach &oben"),
                           QStringLiteral("Das markierte Benutzerfeld nach oben verschieben")))
    , SBDown(MakeSpeedButton(QStringLiteral("sbDown"), QStringLiteral("Nach &unten"),
                             QStringLiteral("Das markierte Benutzerfeld nach unten verschieben")))
{
    AddOkAndCancelButtons(*this);
    setObjectName(QStringLiteral("dbUserFieldsDlg"));
    SetPlacementSection(QStringLiteral("DBUserFieldsDlg"));
    setWindowTitle(QStringLiteral("Benutzerfelder der Datenbank bearbeiten"));
    LBUserFields->setObjectName(QStringLiteral("lbUserFields"));
    const QString listHint = QStringLiteral("Die aktuell in der Datenbank verf\u00FCgbaren Benutzerfelder");
    LBUserFields->setToolTip(PlainToolTip(listHint));
    LBUserFields->setStatusTip(listHint);
    LBUserFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBUserFields->installEventFilter(this);

    auto *buttons = new QVBoxLayout;
    // The buttons stretch to one width, and the stretch below keeps them at the top.
    for (QToolButton *button : {SBAdd, SBDelete, SBEdit, SBClear, SBUp, SBDown}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(LBUserFields, 1);
    layout->addLayout(buttons);

    ConnectCheckedCommand(*SBAdd, *this, [this] { AddField(); });
    ConnectCheckedCommand(*SBEdit, *this, [this] { EditField(); });
    ConnectCheckedCommand(*SBDelete, *this, [this] { DeleteFields(); });
    ConnectCheckedCommand(*SBClear, *this, [this] { ClearFields(); });
    ConnectCheckedCommand(*SBUp, *this, [this] { MoveUp(); });
    ConnectCheckedCommand(*SBDown, *this, [this] { MoveDown(); });
    connect(LBUserFields, &QListWidget::itemSelectionChanged, this, &TDBUserFieldsDlg::updateButtons);
    connect(LBUserFields, &QListWidget::currentRowChanged, this, &TDBUserFieldsDlg::updateButtons);
    // A double click edits only while exactly one row is selected, the same condition that enables
    // SBEdit.
    connect(LBUserFields, &QListWidget::itemDoubleClicked, this, [this] {
        if (SBEdit->isEnabled())
            EditField();
    });
    resize(337, 215);
    // With the list still empty, only Add is enabled.
    updateButtons();
}

TDBUserFieldsDlg::~TDBUserFieldsDlg() = default;

void TDBUserFieldsDlg::SetLayout(const TUserFieldLayout &layout)
{
    LBUserFields->clear();
    for (const TUserFieldEntry &entry : layout) {
        // Entries beyond MaxRows are dropped: a layout of 8 fills rows 0 to 5 only.
        if (LBUserFields->count() >= MaxRows)
            break;
        auto *item = new QListWidgetItem(entry.Caption, LBUserFields);
        item->setData(SourceRole, entry.Source);
    }
    updateButtons();
}

void TDBUserFieldsDlg::AddField()
{
    // The limit is checked here as well, because AddField is public and the Insert key also
    // reaches it.
    if (LBUserFields->count() >= MaxRows)
        return;
    QString caption;
    // Cancelling, or confirming an empty caption, adds nothing. Typed input is limited to
    // TRecipeList::CaptionWidth.
    if (PromptService().InputText(QStringLiteral("Benutzerfeld hinzuf\u00FCgen"), fieldPrompt(), caption, false,
                                  TRecipeList::CaptionWidth)
            != TModalResult::mrOk
        || caption.isEmpty())
        return;
    auto *item = new QListWidgetItem(caption, LBUserFields);
    item->setData(SourceRole, NewUserField);
    // The new row becomes current, so Up/Down and Edit refer to it.
    LBUserFields->setCurrentItem(item);
    updateButtons();
}

void TDBUserFieldsDlg::EditField()
{
    // Renames the current item; a cancelled prompt or an empty caption keeps the old text.
    QListWidgetItem *item = LBUserFields->currentItem();
    if (!item)
        return;
    QString caption = item->text();
    if (PromptService().InputText(QStringLiteral("Benutzerfeld umbenennen"), fieldPrompt(), caption, false,
                                  TRecipeList::CaptionWidth)
            == TModalResult::mrOk
        && !caption.isEmpty())
        item->setText(caption);
    updateButtons();
}

void TDBUserFieldsDlg::DeleteFields()
{
    // Rows are removed from the bottom up, so the indices still to be checked keep pointing at the
    // same rows; takeItem detaches an item and delete frees it.
    for (int row = LBUserFields->count() - 1; row >= 0; --row) {
        if (LBUserFields->item(row)->isSelected())
            delete LBUserFields->takeItem(row);
    }
    updateButtons();
}

void TDBUserFieldsDlg::ClearFields()
{
    LBUserFields->clear();
    updateButtons();
}

void TDBUserFieldsDlg::swapRows(int upper, int lower, int selectedAfter)
{
    // Only text and slot trade places between the two items. The selection is then set so that it
    // follows the moved content to selectedAfter.
    QListWidgetItem *top = LBUserFields->item(upper);
    QListWidgetItem *bottom = LBUserFields->item(lower);
    const QString text = top->text();
    const QVariant source = top->data(SourceRole);
    top->setText(bottom->text());
    top->setData(SourceRole, bottom->data(SourceRole));
    bottom->setText(text);
    bottom->setData(SourceRole, source);
    top->setSelected(selectedAfter == upper);
    bottom->setSelected(selectedAfter == lower);
}

void TDBUserFieldsDlg::MoveUp()
{
    // Runs top-down from row 1, so a block of selected rows moves together. With rows 1 and 2
    // selected, row 1 moves to 0, then row 2 moves to 1, leaving rows 0 and 1 selected. Row 0 has
    // no row above it and is never moved.
    for (int row = 1; row < LBUserFields->count(); ++row) {
        if (LBUserFields->item(row)->isSelected())
            swapRows(row - 1, row, row - 1);
    }
    updateButtons();
}

void TDBUserFieldsDlg::MoveDown()
{
    // The mirror of MoveUp. It runs bottom-up from the second-to-last row, so a selected block
    // moves down as one, and the last row never moves.
    for (int row = LBUserFields->count() - 2; row >= 0; --row) {
        if (LBUserFields->item(row)->isSelected())
            swapRows(row, row + 1, row + 1);
    }
    updateButtons();
}

void TDBUserFieldsDlg::updateButtons()
{
    const int count = LBUserFields->count();
    const int selected = int(LBUserFields->selectedItems().size());
    const int current = LBUserFields->currentRow();
    SBAdd->setEnabled(count < MaxRows);
    SBDelete->setEnabled(selected > 0);
    SBEdit->setEnabled(selected == 1);
    SBClear->setEnabled(count > 0);
    // Up and Down follow the current row, not the selection: current row 0 disables Up, and the
    // last row disables Down.
    SBUp->setEnabled(current > 0);
    SBDown->setEnabled(current >= 0 && current < count - 1);
}

bool TDBUserFieldsDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Insert adds and Delete removes the selected rows. Both keys are consumed even when their
    // button is disabled, so the list never handles them itself.
    if (watched == LBUserFields && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            if (SBAdd->isEnabled())
                AddField();
            return true;
        }
        if (key == Qt::Key_Delete) {
            if (SBDelete->isEnabled())
                DeleteFields();
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

TUserFieldLayout TDBUserFieldsDlg::Layout() const
{
    TUserFieldLayout layout;
    for (int row = 0; row < LBUserFields->count(); ++row) {
        const QListWidgetItem *item = LBUserFields->item(row);
        // Row q gives slot q its caption, and the stored source tells which slot's values it
        // takes.
        layout.push_back({item->text(), item->data(SourceRole).toInt()});
    }
    return layout;
}
