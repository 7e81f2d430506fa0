/*
 * Main window of the diet calendar: a person box, a date range, a tree of rows from
 * TDietCalendarModel over m_rows, and status panels for the totals. A person, unit or range change
 * runs RecalculateCalendar and then RebuildTree. RebuildTree gives the person, options and range
 * to m_rows, rebuilds through the model, then restores expansion, totals and visibility. m_ready
 * is cleared while the tree is rebuilt or expanded by code, so handlers that test it ignore those
 * signals. The save action's enabled state is the unsaved flag, mirrored to the diet list.
 * Settings load at first show and are written on close.
 */
#include "diet/DietCalendarDlg.h"

#include "controls/ColumnFit.h"
#include "controls/CommandDialog.h"
#include "controls/CompactRowDelegate.h"
#include "controls/HelpRouter.h"
#include "controls/OutOfMemoryGuard.h"
#include "controls/PlainText.h"
#include "controls/QZDateEdit.h"
#include "controls/SideWindow.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "diet/DBPersonDlg.h"
#include "diet/DietCalendarModel.h"
#include "diet/DietTotalPanel.h"
#include "model/ConsumptionPreset.h"
#include "model/DataList.h"
#include "model/DietList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/CommandEnd.h"
#include "util/DateRoutines.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/NameOrder.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>

#include <cmath>
#include <memory>

namespace {

using A = TDietCalendarAction;

// Names both the window object and its ini section.
const QString Section = QStringLiteral("DietCalendarDlg");
const QString HistorySection = QStringLiteral("DietFileHistory");
// One width per model column, set before KeepColumnsFitted; LoadSettings later applies widths the
// user saved.
const std::array<int, TDietCalendarModel::ColumnCount> DefaultColumnWidths{200, 80, 80, 80};

// The persons of the combo box, each with its symbol, looked up by name.
class TPersonItemDelegate : public QStyledItemDelegate {
public:
    // Holds a reference to the data module's persons list, looked up afresh by the shown name on
    // every paint.
    TPersonItemDelegate(const TPersonList &persons, QObject *parent) : QStyledItemDelegate(parent), m_persons(persons)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TOwnerDrawState state;
        if (option.state & QStyle::State_Selected)
            state |= TOwnerDrawStateFlag::odSelected;
        DrawPersonItem(*painter, option.rect, state, m_persons.FindByName(index.data(Qt::DisplayRole).toString()));
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Keeps the style's width but uses the compact row height, so person rows match the tree's
        // rows.
        return {QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, 16)};
    }

private:
    const TPersonList &m_persons;
};

// The names of the persons list in the order the person box shows them.
QStringList sortedPersonNames(const TPersonList &persons)
{
    // Both fillPersons and followPersons use this order, so comparing the two lists of names only
    // differs when the persons changed.
    TNameList names;
    persons.GetNames(names);
    SortByName(names, [](const TNameEntry &entry) { return entry.Name; });
    QStringList sorted;
    for (const TNameEntry &entry : names)
        sorted << entry.Name;
    return sorted;
}

// An empty edit gives no day for that end; else the date's integer part, e.g. 45000.5 gives 45000.
std::optional<int> dayOf(const TQZDateEdit &edit)
{
    const double date = edit.Date();
    if (date == TQZDateEdit::NoDate)
        return std::nullopt;
    return int(std::trunc(date));
}

} // namespace

TDietCalendarDlg::TDietCalendarDlg(TData &data, QWidget *parent)
    : QMainWindow(parent)
    , ComboPerson(new QComboBox(this))
    , DEStartDate(new TQZDateEdit(this))
    , DEEndDate(new TQZDateEdit(this))
    , VTCalendar(new QTreeView(this))
    , PanelTotal(new TDietTotalPanel(this))
    , PanelSelection(new TDietTotalPanel(this))
    , PanelClipboard(new TPlainLabel(QStringLiteral("Zwischenablage: [leer]"), this))
    , PanelHint(new TPlainLabel(this))
    , m_data(data)
    , m_model(new TDietCalendarModel(m_rows, this))
    , m_presets(std::make_unique<TPresetList>())
    , m_person(data.PersonList())
{
    MakeSideWindow(*this);
    setObjectName(Section);
    setMinimumSize(557, 295);
    resize(720, 520);
    ComboPerson->setObjectName(QStringLiteral("comboPerson"));
    ComboPerson->setItemDelegate(new TPersonItemDelegate(data.PersonList(), ComboPerson));
    ComboPerson->setMinimumWidth(140);
    DEStartDate->setObjectName(QStringLiteral("dEStartDate"));
    DEEndDate->setObjectName(QStringLiteral("dEEndDate"));
    for (TQZDateEdit *edit : {DEStartDate, DEEndDate})
        edit->setMinimumWidth(110);
    // The first range runs from the first day of the current year to today.
    DEStartDate->SetDate(FirstDayOfYear(Clock::now()));
    DEEndDate->SetDate(std::trunc(Clock::now()));

    VTCalendar->setObjectName(QStringLiteral("vTCalendar"));
    VTCalendar->setModel(m_model);
    VTCalendar->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTCalendar->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTCalendar->setExpandsOnDoubleClick(true);
    VTCalendar->setUniformRowHeights(true);
    VTCalendar->setItemDelegate(new TCompactRowDelegate(VTCalendar));
    VTCalendar->setDragEnabled(true);
    QHeaderView *header = VTCalendar->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    header->setStretchLastSection(false);
    for (int column = 0; column < TDietCalendarModel::ColumnCount; ++column)
        header->resizeSection(column, DefaultColumnWidths[std::size_t(column)]);
    // The columns follow the entries they show, but for those the user sized.
    KeepColumnsFitted(*VTCalendar, 0);
    setCentralWidget(VTCalendar);

    // The action creators run before createMenus and createToolBar, which only look the actions up
    // in m_actions and add them.
    createActions();
    createFileActions();
    createEntryActions();
    createTransferActions();
    createMenus();
    createToolBar();
    createStatusBar();
    // No person is current yet; showEvent picks one.
    fillPersons();

    // activated fires only on user choice; code that sets the index calls personChanged itself.
    connect(ComboPerson, &QComboBox::activated, this, &TDietCalendarDlg::personChanged);
    connect(DEStartDate, &TQZDateEdit::OnChange, this, &TDietCalendarDlg::rangeChanged);
    connect(DEEndDate, &TQZDateEdit::OnChange, this, &TDietCalendarDlg::rangeChanged);
    for (TQZDateEdit *edit : {DEStartDate, DEEndDate}) {
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            // Return recalculates only when a range edit left an update pending.
            if (m_actions[A::SBUpdateCalendar]->isEnabled())
                RecalculateCalendar();
        });
    }
    connect(m_model, &TDietCalendarModel::CheckToggled, this, &TDietCalendarDlg::checkToggled);
    connect(VTCalendar->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_selectionLevel.Keep(*VTCalendar->selectionModel());
        focusChanged();
    });
    connect(VTCalendar->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TDietCalendarDlg::focusChanged);
    // Both go to expandSiblings, which acts only with Shift held.
    connect(VTCalendar, &QTreeView::expanded, this, [this](const QModelIndex &index) { expandSiblings(index, true); });
    connect(VTCalendar, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { expandSiblings(index, false); });
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int, Qt::SortOrder order) {
        // Sorting rebuilds the model, so applyTree keeps the expansion across it.
        applyTree([this, order] {
            m_rows.SetDescending(order == Qt::DescendingOrder);
            m_rows.Sort();
        });
    });
    // personChanged recalculates, so every energy figure is redone in the new unit.
    connect(&m_data, &TData::EnergyUnitChanged, this, &TDietCalendarDlg::personChanged);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TDietCalendarDlg::UpdateActions);
    // Focus moving within this window refreshes the actions, as clipboard changes do.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this)
            UpdateActions();
    });

    // Registered for other windows; the destructor clears it only while it still points here.
    WindowServices().DietCalendar = this;
    UpdateCaption();
    focusChanged();
}

TDietCalendarDlg::~TDietCalendarDlg()
{
    // The view outlives the rows it shows while the window's children go.
    VTCalendar->setModel(nullptr);
    if (WindowServices().DietCalendar == this)
        WindowServices().DietCalendar = nullptr;
}

void TDietCalendarDlg::createActions()
{
    using W = TDietCalendarDlg;
    // The literals are UTF-8, so umlauts survive the conversion.
    const auto T = [](const char *utf8) { return QString::fromUtf8(utf8); };
    makeAction(A::SBUpdateCalendar, {T("Neu berechnen"),
                                     T("Den Kalender für den gewählten Zeitraum neu berechnen"), Qt::Key_F5},
                                    &W::RecalculateCalendar);
    // Enabled by rangeChanged, disabled again by RebuildTree.
    m_actions[A::SBUpdateCalendar]->setEnabled(false);
    makeAction(A::SBAnsDate, {T("Nur Datumsknoten"), T("Nur die Jahre und Monate aufklappen")},
                             [this] { expandRows(false); });
    makeAction(A::SBDBDealers, {T("Alle Einträge"), T("Alle Einträge aufklappen")},
                               [this] { expandRows(true); });
    makeAction(A::SBTabSave, {T("Speichern"), T("Den Ernährungskalender speichern"), QKeySequence::Save},
                             &W::MItemKalSpeichernClick);
    m_actions[A::SBTabSave]->setEnabled(false);
    makeAction(A::SBEditPerson, {T("Personendaten.."), T("Die Daten der gewählten Person bearbeiten")},
                                &W::EditPersonData);
    // personChanged enables it once a person is chosen.
    m_actions[A::SBEditPerson]->setEnabled(false);
    makeAction(A::SBEinEdit, {T("Bearbeiten"), T("Den markierten Eintrag bearbeiten")},
                             &W::MItemEinBearbeitenClick);
    makeAction(A::SBEinDelete, {T("Löschen"), T("Die markierten Einträge löschen")},
                               &W::MItemEinLoeschenClick);
    makeAction(A::SBHelp,
               {T("Hilfe zum Ernährungskalender.."), T("Die Hilfe zum Ernährungskalender anzeigen")}, [] {
                   if (HelpAvailable())
                       HelpRouter().ShowTopic(QStringLiteral("Dlg_DietList"));
               });
    m_actions[A::SBHelp]->setIconText(T("Hilfe"));

    // Toggling recalculates through personChanged; RebuildTree reads the check state.
    makeAction(A::MItemTabAllesBerechnen,
               {T("Alles berechnen"),
                T("Auch Tage ohne manuelle Verbrauchs- oder Verzehreinträge in die Energiebilanz einrechnen")},
               &W::personChanged);
    m_actions[A::MItemTabAllesBerechnen]->setCheckable(true);

    // Both items run UpdateVisibility, which reads only MItemAnsNurWert; the group keeps exactly
    // one checked.
    makeAction(A::MItemAnsNurWert,
               {T("Nur Einträge mit Wert"), T("Nur Tage mit einem Saldo anzeigen")},
               &W::UpdateVisibility);
    makeAction(A::MItemAnsAlleWerte, {T("Alle Einträge"), T("Alle Tage des Zeitraums anzeigen")},
                                     &W::UpdateVisibility);
    auto *shown = new QActionGroup(this);
    for (QAction *item : {m_actions[A::MItemAnsNurWert], m_actions[A::MItemAnsAlleWerte]}) {
        item->setCheckable(true);
        shown->addAction(item);
    }
    m_actions[A::MItemAnsNurWert]->setChecked(true);

    // Which unit shows checked comes from Settings in UpdateActions, not from the click.
    makeAction(A::MItemJoule, {T("Joule"), T("Brennwerte in kJ")},
                              [this] { setEnergyUnit(TCaloricScale::csJoule); });
    makeAction(A::MItemKalorien, {T("Kalorien"), T("Brennwerte in kCal")},
                                 [this] { setEnergyUnit(TCaloricScale::csCalories); });
    auto *units = new QActionGroup(this);
    for (QAction *item : {m_actions[A::MItemJoule], m_actions[A::MItemKalorien]}) {
        item->setCheckable(true);
        units->addAction(item);
    }
}

void TDietCalendarDlg::createMenus()
{
    QMenu *calendar = menuBar()->addMenu(QStringLiteral("&Kalender"));
    calendar->setObjectName(QStringLiteral("menuKalender"));
    calendar->addAction(m_actions[A::SBTabNew]);
    calendar->addAction(m_actions[A::SBTabOpen]);
    calendar->addMenu(m_reopenMenu);
    calendar->addAction(m_actions[A::SBTabSave]);
    calendar->addAction(m_actions[A::MItemKalSpeichernAls]);
    calendar->addSeparator();
    calendar->addAction(m_actions[A::SBUpdateCalendar]);
    calendar->addAction(m_actions[A::MItemTabAllesBerechnen]);
    calendar->addSeparator();
    calendar->addAction(m_actions[A::SBEditPerson]);
    calendar->addAction(m_actions[A::SBTabPresets]);
    calendar->addSeparator();
    calendar->addAction(m_actions[A::SBQuit]);
    // The reopen list is refilled each time the menu opens.
    connect(calendar, &QMenu::aboutToShow, this, &TDietCalendarDlg::rebuildRecentMenu);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("menuBearbeiten"));
    edit->addAction(m_actions[A::MItemBeaKopieren]);
    edit->addAction(m_actions[A::MItemBeaAusschneiden]);
    edit->addAction(m_actions[A::MItemBeaEinfuegen]);
    QMenu *entry = menuBar()->addMenu(QStringLiteral("&Eintrag"));
    entry->setObjectName(QStringLiteral("menuEintrag"));
    QMenu *add = entry->addMenu(QStringLiteral("&Hinzufügen"));
    add->setObjectName(QStringLiteral("menuHinzufuegen"));
    add->addAction(m_actions[A::SBAddConsumption]);
    add->addAction(m_actions[A::RxSpeedButton3]);
    entry->addAction(m_actions[A::SBEinEdit]);
    entry->addAction(m_actions[A::SBEinDelete]);
    entry->addSeparator();
    createTakeOverMenu(*entry);
    QMenu *view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("menuAnsicht"));
    view->addAction(m_actions[A::SBAnsDate]);
    view->addAction(m_actions[A::SBDBDealers]);
    view->addSeparator();
    view->addAction(m_actions[A::MItemAnsNurWert]);
    view->addAction(m_actions[A::MItemAnsAlleWerte]);
    view->addSeparator();
    QMenu *units = view->addMenu(QStringLiteral("Einheit für Brennwert"));
    units->setObjectName(QStringLiteral("menuEinheit"));
    units->addAction(m_actions[A::MItemJoule]);
    units->addAction(m_actions[A::MItemKalorien]);
    view->addAction(m_actions[A::MItemAnsBrennwertRechner]);
    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    m_helpMenu->setObjectName(QStringLiteral("menuHilfe"));
    m_helpMenu->addAction(m_actions[A::SBHelp]);

    // The pop-up reuses the same actions, so its enabled states follow UpdateActions too.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("menuListe"));
    QMenu *popupAdd = m_popup->addMenu(QStringLiteral("&Hinzufügen"));
    popupAdd->addAction(m_actions[A::SBAddConsumption]);
    popupAdd->addAction(m_actions[A::RxSpeedButton3]);
    m_popup->addAction(m_actions[A::SBEinEdit]);
    m_popup->addAction(m_actions[A::SBEinDelete]);
    m_popup->addSeparator();
    m_popup->addAction(m_actions[A::MItemBeaKopieren]);
    m_popup->addAction(m_actions[A::MItemBeaAusschneiden]);
    m_popup->addAction(m_actions[A::MItemBeaEinfuegen]);
    VTCalendar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VTCalendar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { m_popup->popup(VTCalendar->viewport()->mapToGlobal(position)); });
}

void TDietCalendarDlg::createToolBar()
{
    // Commands on the first row, person and range on the second, so that text
    // buttons fit the window's usual width.
    const auto bar = [this](const QString &name) {
        QToolBar *created = addToolBar(name);
        created->setObjectName(name);
        created->setMovable(false);
        created->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return created;
    };
    QToolBar *commands = bar(QStringLiteral("ToolBar"));
    commands->addAction(m_actions[A::SBTabNew]);
    commands->addAction(m_actions[A::SBTabOpen]);
    commands->addAction(m_actions[A::SBTabSave]);
    commands->addSeparator();
    commands->addAction(m_actions[A::SBAddConsumption]);
    commands->addAction(m_actions[A::RxSpeedButton3]);
    commands->addAction(m_actions[A::SBEinEdit]);
    commands->addAction(m_actions[A::SBEinDelete]);
    commands->addSeparator();
    commands->addAction(m_actions[A::SBAnsDate]);
    commands->addAction(m_actions[A::SBDBDealers]);
    commands->addSeparator();
    commands->addAction(m_actions[A::SBHelp]);
    commands->addAction(m_actions[A::SBQuit]);
    // Puts the person and range bar on a row of its own.
    addToolBarBreak();
    QToolBar *range = bar(QStringLiteral("ToolBarRange"));
    range->addWidget(new TPlainLabel(QStringLiteral(" Person: "), range));
    range->addWidget(ComboPerson);
    range->addAction(m_actions[A::SBEditPerson]);
    range->addAction(m_actions[A::SBTabPresets]);
    range->addSeparator();
    range->addWidget(new TPlainLabel(QStringLiteral(" Von: "), range));
    range->addWidget(DEStartDate);
    range->addWidget(new TPlainLabel(QStringLiteral(" Bis: "), range));
    range->addWidget(DEEndDate);
    range->addAction(m_actions[A::SBUpdateCalendar]);
}

void TDietCalendarDlg::createStatusBar()
{
    PanelTotal->setObjectName(QStringLiteral("panelTotal"));
    PanelSelection->setObjectName(QStringLiteral("panelSelection"));
    PanelClipboard->setObjectName(QStringLiteral("panelClipboard"));
    PanelClipboard->setFixedWidth(180);
    PanelHint->setObjectName(QStringLiteral("panelHint"));
    PanelHint->setMinimumWidth(50);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->addWidget(PanelTotal);
    statusBar()->addWidget(PanelSelection);
    statusBar()->addWidget(PanelClipboard);
    // Panels are added in order total, selection, clipboard, hint; SetStatusText's panel numbers 2
    // and 3 follow that order.
    statusBar()->addWidget(PanelHint, 1);
}

const TPerson *TChosenPerson::get() const
{
    // Looked up by name on each call, so a person removed from the list reads as gone;
    // followPersons tests that. An empty name skips the lookup.
    return m_name.isEmpty() ? nullptr : m_persons.FindByName(m_name);
}

void TDietCalendarDlg::fillPersons()
{
    ComboPerson->clear();
    ComboPerson->addItems(sortedPersonNames(m_data.PersonList()));
    // No person is current after a refill.
    ComboPerson->setCurrentIndex(-1);
}

void TDietCalendarDlg::followPersons()
{
    QStringList shown;
    for (int i = 0; i < ComboPerson->count(); ++i)
        shown << ComboPerson->itemText(i);
    // A chosen name that no longer finds a person forces a refill even when the names look alike.
    const bool chosenGone = !m_person.ChosenName().isEmpty() && !m_person;
    if (shown == sortedPersonNames(m_data.PersonList()) && !chosenGone)
        return;
    const QString chosen = m_person.ChosenName();
    fillPersons();
    // Case-insensitive match keeps the chosen person across refills.
    const int index = ComboPerson->findText(chosen, Qt::MatchFixedString);
    // Without a match the first person is taken; min(0, count - 1) gives -1 for an empty box.
    ComboPerson->setCurrentIndex(index >= 0 ? index : std::min(0, ComboPerson->count() - 1));
    personChanged();
}

void TDietCalendarDlg::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Acts only on becoming the active window; before the first show, showEvent does the filling.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (m_shown)
        followPersons();
    // The settings and the other windows may have changed meanwhile.
    UpdateActions();
}

// The action's enabled state is the unsaved flag; everything that asks about saving reads it back
// through SaveEnabled.
void TDietCalendarDlg::SetSaveEnabled(bool enabled)
{
    m_actions[A::SBTabSave]->setEnabled(enabled);
    // The entries outlive the window: the list keeps whether they are saved.
    m_data.DietList().SetModifiedSilently(enabled);
    UpdateCaption();
}

bool TDietCalendarDlg::SaveEnabled() const
{
    return m_actions[A::SBTabSave]->isEnabled();
}

void TDietCalendarDlg::SetStatusText(int panel, const QString &text)
{
    if (panel == 2)
        PanelClipboard->setText(text);
    else if (panel == 3)
        PanelHint->setText(text);
}

void TDietCalendarDlg::UpdateCaption()
{
    const QString file = Settings.Dietlist_FileName.isEmpty() ? QStringLiteral("[unbenannt]")
                                                               : QFileInfo(Settings.Dietlist_FileName).fileName();
    // An unnamed, changed calendar reads "Ernährungskalender - [unbenannt] *".
    setWindowTitle(QStringLiteral("Ernährungskalender - ") + file + (SaveEnabled() ? QStringLiteral(" *") : QString()));
}

void TDietCalendarDlg::personChanged()
{
    const int index = ComboPerson->currentIndex();
    // Index -1 gives an empty name, so no person and the edit command disabled.
    m_person.SetChosenName(index < 0 ? QString() : ComboPerson->itemText(index));
    m_actions[A::SBEditPerson]->setEnabled(bool(m_person));
    RecalculateCalendar();
}

void TDietCalendarDlg::EditPersonData()
{
    // The name is taken before the dialog so the person can be found again afterwards.
    const QString name = m_person ? m_person->Name() : QString();
    const TPerson *shown = m_person ? m_data.PersonList().FindByName(name) : nullptr;
    if (!shown)
        return;
    TDBPersonDlg editor(m_data, this);
    // The editor works on a copy; the list changes only after OK.
    editor.Person().Assign(*shown);
    editor.ShowPerson();
    editor.FixName();
    const TWindowGuard window(this);
    // The window may close during the modal run, so the guard is checked before anything is
    // touched.
    if (ExecInPlace(editor) != QDialog::Accepted || !window.Stays())
        return;
    // The persons may have changed while the editor was open.
    TPerson *person = m_data.PersonList().FindByName(name);
    if (!person)
        return;
    // The copy goes back, then personChanged recalculates with the new data.
    person->Assign(editor.Person());
    personChanged();
}

void TDietCalendarDlg::rangeChanged()
{
    // Ignored while settings load or the tree rebuilds, so only user edits leave an update
    // pending.
    if (m_ready)
        m_actions[A::SBUpdateCalendar]->setEnabled(true);
}

void TDietCalendarDlg::RecalculateCalendar()
{
    std::optional<int> focusedDay;
    // The view makes its first row current as it takes the keyboard; only a row
    // the user chose holds a day.
    const QModelIndex current = VTCalendar->currentIndex();
    if (const TDietRow *row = m_model->RowOf(current);
        row && VTCalendar->selectionModel()->isRowSelected(current.row(), current.parent()))
        focusedDay = row->Day();
    RebuildTree();
    if (focusedDay) {
        // Found again as a day node in the rebuilt rows, then focused and opened.
        if (const TDietRow *day = m_rows.FindDateNode(*focusedDay, DietRow::DayImage)) {
            FocusNode(*day);
            VTCalendar->expand(m_model->IndexOf(*day));
        }
    }
}

void TDietCalendarDlg::RebuildTree()
{
    // Stops checkToggled, rangeChanged and expandSiblings from reacting to signals of the rebuild.
    m_ready = false;
    m_rows.SetPerson(m_person.get());
    m_rows.SetFullCalculation(m_actions[A::MItemTabAllesBerechnen]->isChecked());
    // A stored method number past the last method is clamped to the last one.
    m_rows.SetMethod(TEnergyNeedMethod(std::min<int>(Settings.MetabolicCalculationType, EnergyNeedMethodCount - 1)));
    m_rows.SetDescending(VTCalendar->header()->sortIndicatorOrder() == Qt::DescendingOrder);
    // An empty date edit passes no day for that end.
    m_model->Rebuild([this] { m_rows.Rebuild(m_data.DietList(), dayOf(*DEStartDate), dayOf(*DEEndDate)); });
    applyRowStates();
    UpdateTotal();
    UpdateSelectionTotal();
    UpdateVisibility();
    // The recalculation clears the update the range edits left pending.
    m_actions[A::SBUpdateCalendar]->setEnabled(false);
    m_ready = true;
    UpdateVisibility();
}

void TDietCalendarDlg::applyTree(const std::function<void()> &change)
{
    // A model rebuild resets the view's expansion, so each parent row records it first and
    // applyRowStates reopens it after.
    m_rows.ForEach([this](TDietRow &row) {
        if (!row.Children.empty())
            row.Expanded = VTCalendar->isExpanded(m_model->IndexOf(row));
    });
    // A change stopped part-way leaves rows that show as the others do.
    RunThenEnd([&] { m_model->Rebuild(change); },
               [this] {
                   applyRowStates();
                   UpdateVisibility();
               });
}

void TDietCalendarDlg::applyRowStates()
{
    // m_ready is saved and restored, not set true, so a call from within RebuildTree leaves it
    // false.
    const bool ready = m_ready;
    m_ready = false;
    m_rows.ForEach([this](TDietRow &row) {
        if (row.Expanded && !row.Children.empty())
            VTCalendar->setExpanded(m_model->IndexOf(row), true);
    });
    m_ready = ready;
}

void TDietCalendarDlg::UpdateVisibility()
{
    // The rows decide Hidden from the diet list and the only-with-value choice; the view then
    // hides each by its index.
    m_rows.UpdateVisibility(m_data.DietList(), m_actions[A::MItemAnsNurWert]->isChecked());
    m_rows.ForEach([this](TDietRow &row) {
        const QModelIndex index = m_model->IndexOf(row);
        VTCalendar->setRowHidden(index.row(), index.parent(), row.Hidden);
    });
    VTCalendar->viewport()->update();
}

void TDietCalendarDlg::UpdateTotal()
{
    m_total = m_rows.Total();
    PanelTotal->SetTotal(m_total, QStringLiteral("Total: ") + SignedEnergyText(m_total, Settings.CaloricScale,
                                                                               EnergyUnitText));
    statusBar()->update();
}

void TDietCalendarDlg::UpdateSelectionTotal()
{
    m_selectionTotal = 0;
    // Only checked rows add to the selection total; unchecked ones add nothing.
    for (const QModelIndex &index : VTCalendar->selectionModel()->selectedRows()) {
        const TDietRow *row = m_model->RowOf(index);
        if (row && row->Checked)
            m_selectionTotal += row->Energy();
    }
    PanelSelection->SetTotal(m_selectionTotal, QStringLiteral("Auswahl: ")
                                                   + SignedEnergyText(m_selectionTotal, Settings.CaloricScale,
                                                                      EnergyUnitText));
}

void TDietCalendarDlg::checkToggled(TDietRow *row)
{
    // Toggles raised by the rebuild itself are ignored.
    if (!m_ready)
        return;
    // A year row is at the top, so only lower rows need their parent summed again.
    if (row->Data.ImageIndex != DietRow::YearImage && row->Parent)
        m_rows.RecalcNode(*row->Parent);
    UpdateTotal();
    UpdateSelectionTotal();
    // Repaints the changed sums without a rebuild, so expansion stays.
    m_model->RowsChanged();
}

void TDietCalendarDlg::FocusNode(const TDietRow &row)
{
    const QModelIndex index = m_model->IndexOf(row);
    // Replaces the selection with that one row and makes it current.
    VTCalendar->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
    VTCalendar->scrollTo(index);
    focusChanged();
}

int TDietCalendarDlg::SelectedEntryCount() const
{
    int count = 0;
    for (const QModelIndex &index : VTCalendar->selectionModel()->selectedRows()) {
        // Date rows do not count as entries.
        if (const TDietRow *row = m_model->RowOf(index); row && row->IsRealEntry())
            ++count;
    }
    return count;
}

void TDietCalendarDlg::focusChanged()
{
    UpdateActions();
    UpdateSelectionTotal();
}

void TDietCalendarDlg::UpdateActions()
{
    const QModelIndexList selected = VTCalendar->selectionModel()->selectedRows();
    const int entries = SelectedEntryCount();
    m_actions[A::SBEinDelete]->setEnabled(entries > 0);
    const TDietRow *only = selected.size() == 1 ? m_model->RowOf(selected.first()) : nullptr;
    // Editing needs exactly one selected row that is a real entry; deleting needs at least one
    // entry.
    m_actions[A::SBEinEdit]->setEnabled(entries > 0 && only && only->IsRealEntry());
    updateClipboardActions();
    (Settings.CaloricScale == 1 ? m_actions[A::MItemKalorien] : m_actions[A::MItemJoule])->setChecked(true);
    // The converter is offered only when the main window filled its slot.
    m_actions[A::MItemAnsBrennwertRechner]->setEnabled(bool(MainWindowSlots().ShowEnergyConverter));
    const bool help = HelpAvailable();
    m_actions[A::SBHelp]->setVisible(help);
    m_helpMenu->menuAction()->setVisible(help);
}

void TDietCalendarDlg::expandRows(bool allRows)
{
    // Expands every row, entries included.
    if (allRows) {
        VTCalendar->expandAll();
        return;
    }
    const bool ready = m_ready;
    // Opens years and months and closes days and everything else; m_ready stays false so
    // expandSiblings ignores the expand signals.
    m_ready = false;
    m_rows.ForEach([this](TDietRow &row) {
        const QModelIndex index = m_model->IndexOf(row);
        VTCalendar->setExpanded(index, row.IsDateRow() && !row.IsDay());
    });
    m_ready = ready;
}

// With Shift held, opening or closing a date row does the same to all rows under its parent.
void TDietCalendarDlg::expandSiblings(const QModelIndex &index, bool expand)
{
    const TDietRow *row = m_model->RowOf(index);
    if (!m_ready || !row || !row->IsDateRow() || !(QApplication::keyboardModifiers() & Qt::ShiftModifier))
        return;
    // setExpanded raises expanded again for each sibling; clearing m_ready stops that from
    // recursing here.
    m_ready = false;
    const QModelIndex parent = index.parent();
    for (int i = 0; i < m_model->rowCount(parent); ++i)
        VTCalendar->setExpanded(m_model->index(i, 0, parent), expand);
    m_ready = true;
}

void TDietCalendarDlg::setEnergyUnit(TCaloricScale scale)
{
    // The data module tells every window, this one included.
    m_data.SetEnergyUnit(scale);
}

void TDietCalendarDlg::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Runs once: loads settings and the remembered file at the first show only.
    if (m_shown)
        return;
    m_shown = true;
    UpdateActions();
    LoadSettings();
    std::optional<TFileResult> opened;
    if (const QString fileName = Settings.Dietlist_FileName; !fileName.isEmpty()) {
        opened = openAndReport(fileName);
    }
    // With persons but none chosen, the first is taken and the calendar is calculated.
    if (ComboPerson->count() > 0 && ComboPerson->currentIndex() < 0) {
        ComboPerson->setCurrentIndex(0);
        personChanged();
    } else if (!opened || (*opened != TFileResult::Success && *opened != TFileResult::DependentNotWritten)) {
        personChanged();
    }
    // Without a file the calendar shows what memory kept of it, saved or not.
    if (!opened)
        SetSaveEnabled(m_data.DietList().Modified());
    m_data.ClipboardChange();
    UpdateCaption();
}

void TDietCalendarDlg::closeEvent(QCloseEvent *event)
{
    // Yes saves, No drops the flag, Cancel leaves it.
    if (m_actions[A::SBTabSave]->isEnabled()) {
        const TModalResult answer = PromptService().Ask(
            QStringLiteral("Sollen die Änderungen am Ernährungskalender zuerst gespeichert werden?"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        if (answer == TModalResult::mrYes)
            MItemKalSpeichernClick();
        else if (answer == TModalResult::mrNo)
            // The entries stay in memory unsaved, and show so when the window opens again.
            m_actions[A::SBTabSave]->setEnabled(false);
    }
    // Save still enabled means Cancel or a save that did not clear it; the close is refused.
    if (m_actions[A::SBTabSave]->isEnabled()) {
        event->ignore();
        return;
    }
    // Settings are written before the close proceeds, then the window is reported closed.
    WriteSettingsOnClose(*this, [this] { SaveSettings(); });
    QMainWindow::closeEvent(event);
    WindowClosed(*this);
}

void TDietCalendarDlg::LoadSettings()
{
    // Handlers that test m_ready ignore what applying the settings changes.
    m_ready = false;
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    RestoreWindowPlacement(*this, ini, Section);
    ReadUserColumnWidths(*VTCalendar, ini, Section, QStringLiteral("ListColumnWidth"));
    const auto personIndex = ini.ReadInteger(Section, QStringLiteral("PersonIndex"), 0);
    // A stored index no longer in the box is skipped, e.g. after persons were deleted.
    if (personIndex >= 0 && personIndex < ComboPerson->count())
        ComboPerson->setCurrentIndex(int(personIndex));
    m_actions[A::MItemTabAllesBerechnen]->setChecked(ini.ReadBool(Section, QStringLiteral("FullCalculation"), false));
    const bool onlyPopulated = ini.ReadBool(Section, QStringLiteral("ShowOnlyPopulatedNodes"), true);
    m_actions[onlyPopulated ? A::MItemAnsNurWert : A::MItemAnsAlleWerte]->setChecked(true);
    m_fileHistory = ReadFileHistory(ini, HistorySection, FileHistoryLength);
    m_ready = true;
}

void TDietCalendarDlg::SaveSettings()
{
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        SaveWindowPlacement(*this, ini, Section);
        WriteUserColumnWidths(*VTCalendar, ini, Section, QStringLiteral("ListColumnWidth"));
        // The index, not the name, is stored; -1 for no person is skipped on load.
        ini.WriteInteger(Section, QStringLiteral("PersonIndex"), ComboPerson->currentIndex());
        ini.WriteBool(Section, QStringLiteral("FullCalculation"), m_actions[A::MItemTabAllesBerechnen]->isChecked());
        ini.WriteBool(Section, QStringLiteral("ShowOnlyPopulatedNodes"), m_actions[A::MItemAnsNurWert]->isChecked());
        WriteFileHistory(ini, HistorySection, m_fileHistory);
    });
}
