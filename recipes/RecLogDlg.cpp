// The recipe log window. Over 800 lines: its pages, filters and calendar
// share the log lines read once, which a split would hand back and forth.
#include "RecLogDlg.h"

#include "controls/ActionMaker.h"
#include "controls/CheckListBox.h"
#include "controls/ColumnFit.h"
#include "controls/CommandDialog.h"
#include "controls/CompactRowDelegate.h"
#include "controls/DialogOwner.h"
#include "controls/FileNameEdit.h"
#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/PlainText.h"
#include "controls/QZPeriodSelector.h"
#include "controls/QZYearCalendar.h"
#include "controls/StatusHints.h"
#include "controls/WindowPlacement.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "recipes/PictureFileNames.h"
#include "recipes/RecLogFolderModel.h"
#include "recipes/RecLogTreeModel.h"
#include "recipes/RecLogWidgets.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "util/FileReadState.h"
#include "util/FileRoutines.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSet>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <new>
#include <tuple>

namespace {

// Marks a separator in the lists of a menu's or the toolbar's commands.
constexpr TRecLogAction RecLogSeparator = TRecLogAction::Count;

const QString SettingsSection = QStringLiteral("RecLogDlg");
const QString HelpTopic = QStringLiteral("Dlg_RecipeLog");
constexpr int DesignedListWidth = 185;

int currentYear()
{
    return Clock::currentDateTime().date().year();
}

} // namespace

// Every child widget is built in the initializer list so the Create methods below can wire it up.
// The order of the calls matters: actions come first because CreateMenus and CreateToolbar look
// them up by id, and readSettings comes last because it sets widgets that CreatePages builds.
TRecLogDlg::TRecLogDlg(TData &data, QWidget *opener)
    : QDialog(opener)
    , LblCount(new TPlainLabel(this))
    , PCMain(new QTabWidget(this))
    , PanelMain(new QSplitter(this))
    , PanelList(new QWidget(PanelMain))
    , ComboDataType(new QComboBox(PanelList))
    , CLBRecipes(new TCheckListBox(PanelList))
    , CLBGroups(new TCheckListBox(PanelList))
    , PCLogFile(new QTabWidget(PanelMain))
    , CalYear(new TQZYearCalendar(this))
    , SelPeriod(new TQZPeriodSelector(this))
    , VTLogList(new QTreeView(this))
    , m_data(data)
    , m_stats(data.Recipes())
{
    setObjectName(QStringLiteral("recLogDlg"));
    setWindowTitle(QStringLiteral("Rezept-Logbuch"));
    // Input to the opener's window is blocked while this dialog is open.
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(true);
    resize(900, 560);

    CreateActions();
    CreateMenus();
    auto *toolbar = new TGradientToolbar(this);
    Toolbar = toolbar;
    CreateToolbar(toolbar);
    CreatePages();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // On the layout's menu-bar slot, the menu bar sits above the toolbar and the tab pages.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(Toolbar);
    layout->addWidget(PCMain, 1);
    // Setting page indexes here already fires the tabs' currentChanged handlers. They run before
    // the first show, and m_shown is still false, so no folder scan is queued yet.
    readSettings();
}

TRecLogDlg::~TRecLogDlg()
{
    // Removes a calendar hover hint that may still be open.
    closeHint();
}

// The name is asked for again on every call, so saving, deleting and importing all follow the
// current setting.
QString TRecLogDlg::LogFileName()
{
    return CurrentRecipeLogFile();
}

// Makes the action under its id and uses the hint as the tooltip, or the text if the hint is
// empty. An empty command leaves the action with state only. Adding the action to the dialog keeps
// its shortcut working even when the action appears only in a popup menu.
QAction *TRecLogDlg::addCommand(TRecLogAction id, const QString &text, const QString &hint,
                                std::function<void()> command)
{
    QAction *action = m_actions.Make(this, id, {text, hint});
    action->setToolTip(PlainToolTip(hint.isEmpty() ? text : hint));
    if (command)
        ConnectActionCommand(action, this, std::move(command));
    addAction(action);
    return action;
}

void TRecLogDlg::CreateActions()
{
    addCommand(TRecLogAction::SBLogSave, QStringLiteral("Speichern"),
               QStringLiteral("Die Änderungen am Rezept-Logbuch speichern"), [this] { SaveLog(); });
    // F5 refreshes the log lines, or rescans the folder when the folder page is shown (see
    // RefreshLog).
    addCommand(TRecLogAction::MItemLogAktualisieren, QStringLiteral("Aktualisieren"),
               QStringLiteral("Alle aktuellen Verwendungsdaten (\"zuletzt benutzt\") in das Rezept-Logbuch eintragen"),
               [this] { RefreshLog(); })
        ->setShortcut(QKeySequence(Qt::Key_F5));
    addCommand(TRecLogAction::SBLogDelete, QStringLiteral("Löschen"),
               QStringLiteral("Das Rezept-Logbuch löschen"), [this] { ClearLog(); });
    // The menu hides them on the folder page, where the buttons only go grey.
    m_actions.MakeTwin(TRecLogAction::MItemLogSpeichern, *Action(TRecLogAction::SBLogSave),
                       QStringLiteral("Speichern"), TTwinFollows::Enabled);
    // This twin follows only the enabled state of the delete button, like the save twin above.
    m_actions.MakeTwin(TRecLogAction::MItemLogLoeschen, *Action(TRecLogAction::SBLogDelete),
                       QStringLiteral("Löschen"), TTwinFollows::Enabled);
    addCommand(TRecLogAction::MItemLogImportieren, QStringLiteral("Importieren.."),
               QStringLiteral("Die Einträge eines anderen Rezept-Logbuchs übernehmen"), [this] { ImportLog(); });
    addCommand(TRecLogAction::MItemLogSchliessen, QStringLiteral("Schließen"),
               QStringLiteral("Das Fenster schließen"), [this] { close(); });

    // Exclusive group: checking one data type unchecks the other. UpdateActions still sets both
    // checks from the combo box, because the combo can change on its own.
    auto *dataTypes = new QActionGroup(this);
    const std::pair<TRecLogAction, QString> types[] = {
        {TRecLogAction::MItemFltRezepte, QStringLiteral("Rezepte")},
        {TRecLogAction::MItemFltRezeptgruppen, QStringLiteral("Rezeptgruppen")}};
    // tag is both the combo row and the TLogDataType value: 0 is recipes and 1 is groups.
    for (int tag = 0; tag < 2; ++tag) {
        QAction *action = addCommand(types[tag].first, types[tag].second, QString(), [this, tag] { SetDataType(TLogDataType(tag)); });
        action->setCheckable(true);
        dataTypes->addAction(action);
    }
    // Sort tag 0 gives Name and 1 gives Frequency. These are the same numbers readSettings and
    // writeSettings keep under FilterSortData.
    auto *sortModes = new QActionGroup(this);
    const std::pair<TRecLogAction, QString> sorts[] = {
        {TRecLogAction::MItemFltSortName, QStringLiteral("nach Name")},
        {TRecLogAction::MItemFltSortHaeufigkeit, QStringLiteral("nach Häufigkeit")}};
    for (int tag = 0; tag < 2; ++tag) {
        QAction *action = addCommand(sorts[tag].first, sorts[tag].second, QString(), [this, tag] { SetSortMode(TLogFilterSort(tag)); });
        action->setCheckable(true);
        sortModes->addAction(action);
    }
    const std::tuple<TRecLogAction, QString, QString> marks[] = {
        {TRecLogAction::MItemFltNichts, QStringLiteral("Nichts markieren"),
         QStringLiteral("Keinen Eintrag der Liste anzeigen")},
        {TRecLogAction::MItemFltAlles, QStringLiteral("Alles markieren"),
         QStringLiteral("Alle Einträge der Liste anzeigen")},
        {TRecLogAction::MItemFltMarkierte, QStringLiteral("Ausgewählte markieren"),
         QStringLiteral("Nur die ausgewählten Einträge der Liste anzeigen")},
        {TRecLogAction::MItemFltNichtMarkierte, QStringLiteral("Nicht ausgewählte markieren"),
         QStringLiteral("Nur die nicht ausgewählten Einträge der Liste anzeigen")},
    };
    // The tag goes straight to MarkFilterItems: 0 checks nothing, 1 checks all, 2 checks the
    // selected rows, 3 checks the rows that are not selected.
    for (int tag = 0; tag < 4; ++tag) {
        const auto &[id, text, hint] = marks[tag];
        addCommand(id, text, hint, [this, tag] { MarkFilterItems(tag); });
    }
    auto *pages = new QActionGroup(this);
    const std::pair<TRecLogAction, QString> views[] = {
        {TRecLogAction::MItemAnsLogKalender, QStringLiteral("Kalender")},
        {TRecLogAction::MItemAnsLogListe, QStringLiteral("Liste")}};
    // The tag is the index of the inner tab: 0 is the calendar and 1 is the tree list.
    for (int tag = 0; tag < 2; ++tag) {
        QAction *action = addCommand(views[tag].first, views[tag].second, QString(), [this, tag] { ShowLogPage(tag); });
        action->setCheckable(true);
        pages->addAction(action);
    }
    addCommand(TRecLogAction::MItemAnsRezeptAnzeigen, QStringLiteral("Rezept anzeigen"),
               QStringLiteral("Das markierte Rezept im Hauptfenster anzeigen"), [this] { ShowCurrentRecipe(); });
    addCommand(TRecLogAction::MItemHlfHilfe, QStringLiteral("Hilfe zum Rezept-Logbuch.."),
               QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"),
               [] {
                   // Help is checked again when triggered, not only when UpdateActions decides
                   // whether the item is visible.
                   if (HelpAvailable())
                       HelpRouter().ShowTopic(HelpTopic);
               })
        ->setShortcut(QKeySequence(Qt::Key_F1));
    // Made here, before CreateMenus and CreateToolbar look up actions by id.
    CreateFolderActions();
}

void TRecLogDlg::CreateMenus()
{
    auto *menuBar = m_menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // RecLogSeparator ids become separators, and every other id looks up the one shared QAction.
    // An action placed in several menus therefore keeps a single checked and enabled state.
    const auto add = [this](QMenu *target, std::initializer_list<TRecLogAction> ids) {
        for (const TRecLogAction id : ids) {
            if (id == RecLogSeparator)
                target->addSeparator();
            else
                target->addAction(Action(id));
        }
    };
    const auto named = [](QMenu *menu, const char *name) {
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    // The menu is kept so PCMainChange can retitle it as "Ordner" on the folder page.
    QMenu *logMenu = m_logMenu = named(menuBar->addMenu(QStringLiteral("Logbuch")), "mItemLogbuch");
    add(logMenu,
        {TRecLogAction::MItemLogSpeichern, TRecLogAction::MItemLogAktualisieren, TRecLogAction::MItemLogLoeschen,
         RecLogSeparator, TRecLogAction::MItemLogImportieren, TRecLogAction::MItemLogExportieren});
    m_addMenu = named(logMenu->addMenu(QStringLiteral("Eintrag hinzufügen..")), "mItemLogHinzufuegen");
    add(m_addMenu, {TRecLogAction::MItemLogHinMarkiert, TRecLogAction::MItemLogHinAlle});
    add(logMenu, {TRecLogAction::MItemLogDateinamen, RecLogSeparator, TRecLogAction::MItemLogSchliessen});
    // The filter items with their sort sub-menu, which is returned.
    const auto filterItems = [&](QMenu *target, const char *sortName) {
        add(target, {TRecLogAction::MItemFltRezepte, TRecLogAction::MItemFltRezeptgruppen, RecLogSeparator});
        QMenu *sortMenu = named(target->addMenu(QStringLiteral("Sortieren")), sortName);
        add(sortMenu, {TRecLogAction::MItemFltSortName, TRecLogAction::MItemFltSortHaeufigkeit});
        add(target, {RecLogSeparator, TRecLogAction::MItemFltNichts, TRecLogAction::MItemFltAlles,
                     TRecLogAction::MItemFltMarkierte, TRecLogAction::MItemFltNichtMarkierte});
        return sortMenu;
    };
    // filterItems is used twice, once for the menu bar and once for the context popup, so both
    // hold the same actions. Only the menu bar's sort submenu is stored.
    QMenu *filterMenu = named(menuBar->addMenu(QStringLiteral("Filter")), "mItemFilter");
    m_sortMenu = filterItems(filterMenu, "mItemFltSortieren");
    add(filterMenu, {TRecLogAction::MItemFltAnwenden, TRecLogAction::MItemFltLoeschen});
    add(named(menuBar->addMenu(QStringLiteral("Ansicht")), "mItemAnsicht"),
        {TRecLogAction::MItemAnsLogKalender, TRecLogAction::MItemAnsLogListe, TRecLogAction::MItemAnsOrdner,
         RecLogSeparator, TRecLogAction::MItemAnsTageMarkieren, TRecLogAction::MItemAnsBildGrossAnzeigen,
         RecLogSeparator, TRecLogAction::MItemAnsRezeptAnzeigen});
    // Kept so UpdateActions can hide the whole menu when no help is available.
    m_helpMenu = named(menuBar->addMenu(QStringLiteral("Hilfe")), "mItemHilfe");
    add(m_helpMenu, {TRecLogAction::MItemHlfHilfe});

    // Context menu of both filter lists, opened at the clicked point in CreatePages.
    m_filterPopup = new QMenu(this);
    m_filterPopup->setObjectName(QStringLiteral("menuFilter"));
    filterItems(m_filterPopup, "mItemFilterSortieren");
    add(m_filterPopup, {RecLogSeparator, TRecLogAction::MItemAnsRezeptAnzeigen});

    m_folderPopup = new QMenu(this);
    m_folderPopup->setObjectName(QStringLiteral("menuFolder"));
    add(m_folderPopup, {TRecLogAction::MItemLogAktualisieren, TRecLogAction::MItemLogExportieren, RecLogSeparator,
                        TRecLogAction::MItemLogHinMarkiert, RecLogSeparator, TRecLogAction::MItemFltAnwenden,
                        TRecLogAction::MItemFltLoeschen, RecLogSeparator, TRecLogAction::MItemAnsTageMarkieren,
                        TRecLogAction::MItemAnsBildGrossAnzeigen, TRecLogAction::MItemAnsRezeptAnzeigen});
}

void TRecLogDlg::CreateToolbar(TGradientToolbar *toolbar)
{
    // Text-only buttons. The short icon texts set below keep the toolbar narrow.
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char *, TRecLogAction> buttons[] = {
        {"sbLogSave", TRecLogAction::SBLogSave},
        {"sbLogRefresh", TRecLogAction::MItemLogAktualisieren},
        {"sbLogDelete", TRecLogAction::SBLogDelete},
        {"-", RecLogSeparator},
        {"sbFltMarkNone", TRecLogAction::MItemFltNichts},
        {"sbFltMarkAll", TRecLogAction::MItemFltAlles},
        {"sbFltMarkSelected", TRecLogAction::MItemFltMarkierte},
        {"sbFltMarkUnselected", TRecLogAction::MItemFltNichtMarkierte},
        {"-", RecLogSeparator},
        {"sbAnsShowRecipe", TRecLogAction::MItemAnsRezeptAnzeigen},
        {"sbHelp", TRecLogAction::MItemHlfHilfe},
        {"-", RecLogSeparator},
        {"sbQuit", TRecLogAction::MItemLogSchliessen},
    };
    const std::map<QString, QString> shortTexts = {
        {QStringLiteral("sbFltMarkNone"), QStringLiteral("Keine")},
        {QStringLiteral("sbFltMarkAll"), QStringLiteral("Alle")},
        {QStringLiteral("sbFltMarkSelected"), QStringLiteral("Ausgewählte")},
        {QStringLiteral("sbFltMarkUnselected"), QStringLiteral("Andere")},
        {QStringLiteral("sbAnsShowRecipe"), QStringLiteral("Rezept")},
        {QStringLiteral("sbHelp"), QStringLiteral("Hilfe")},
    };
    for (const auto &[button, action] : buttons) {
        // A "-" entry is a separator, and its RecLogSeparator id is never looked up as an action.
        if (*button == '-') {
            toolbar->addSeparator();
            continue;
        }
        QAction *command = Action(action);
        // A button takes its action's icon text again at every change of the
        // action; the menus show the full text.
        const auto text = shortTexts.find(QString::fromLatin1(button));
        if (text != shortTexts.end())
            command->setIconText(text->second);
        toolbar->addAction(command);
        // Each button widget gets the name from the table, so buttons can be found by name.
        toolbar->widgetForAction(command)->setObjectName(QString::fromLatin1(button));
    }
}

void TRecLogDlg::CreatePages()
{
    PCMain->setObjectName(QStringLiteral("pcMain"));
    auto *logPage = new QWidget(PCMain);
    logPage->setObjectName(QStringLiteral("tsLogfile"));
    // The log page is tab 0 of PCMain. CreateFolderPage adds the folder page after it, which is
    // why the saved page index is clamped to 0..1.
    PCMain->addTab(logPage, QStringLiteral("Logbuch"));
    LblCount->setObjectName(QStringLiteral("lblCount"));
    LblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblCount->setContentsMargins(0, 0, 4, 0);
    // As a corner widget, the count stays visible on both main pages, and updateCount fills it for
    // whichever page is shown.
    PCMain->setCornerWidget(LblCount, Qt::TopRightCorner);
    auto *pageLayout = new QVBoxLayout(logPage);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->addWidget(PanelMain);
    CreateFolderPage();
    // A page switch first sets which actions are visible and enabled, then syncs the checked
    // states.
    connect(PCMain, &QTabWidget::currentChanged, this, [this] {
        PCMainChange();
        UpdateActions();
    });

    PanelMain->setObjectName(QStringLiteral("panelMain"));
    PanelMain->setChildrenCollapsible(false);
    PanelList->setObjectName(QStringLiteral("panelList"));
    auto *listLayout = new QVBoxLayout(PanelList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    ComboDataType->setObjectName(QStringLiteral("comboDataType"));
    ComboDataType->addItems({QStringLiteral("Rezepte"), QStringLiteral("Rezeptgruppen")});
    listLayout->addWidget(ComboDataType);
    // Builds, per data type, the lookup the delegate uses to find an item's group.
    const auto groupOf = [this](TLogDataType type) {
        return [this, type](const QString &text) { return m_stats.ItemGroup(text, type); };
    };
    const std::pair<TCheckListBox *, const char *> lists[] = {{CLBRecipes, "clbRecipes"}, {CLBGroups, "clbGroups"}};
    for (const auto &[box, name] : lists) {
        TCheckListBox *list = box;
        const bool recipes = list == CLBRecipes;
        list->setObjectName(QString::fromLatin1(name));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The maximum is read through a lambda at paint time, so the delegate always sees the
        // values FillFilterLists stored last.
        list->setItemDelegate(new TLogFilterDelegate(
            groupOf(recipes ? TLogDataType::Recipes : TLogDataType::Groups),
            [this, recipes] { return recipes ? m_recipeMax : m_groupMax; }, list));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint &at) { m_filterPopup->popup(list->viewport()->mapToGlobal(at)); });
        // Ticking a check box redraws the calendar and tree at once.
        connect(list, &TCheckListBox::OnClickCheck, this, [this] { ShowLog(); });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem *item) { listDoubleClicked(*list, list->row(item)); });
        // Both lists report here, but CLBRecipesClick reads only the recipe list.
        connect(list, &QListWidget::itemSelectionChanged, this, &TRecLogDlg::CLBRecipesClick);
        listLayout->addWidget(list, 1);
    }
    // activated fires only on user choice, so a programmatic index change does not reset the
    // filter. currentIndexChanged fires on every change and keeps the checked menu items in step.
    connect(ComboDataType, &QComboBox::activated, this, &TRecLogDlg::ComboDataTypeClick);
    connect(ComboDataType, &QComboBox::currentIndexChanged, this, &TRecLogDlg::UpdateActions);

    PCLogFile->setObjectName(QStringLiteral("pcLogFile"));
    auto *calendarPage = new QWidget(PCLogFile);
    calendarPage->setObjectName(QStringLiteral("tsCalendar"));
    auto *calendarLayout = new QVBoxLayout(calendarPage);
    calendarLayout->setContentsMargins(2, 2, 2, 2);
    SelPeriod->setObjectName(QStringLiteral("selPeriod"));
    // The selector steps by whole years, and its year drives ShowLog.
    SelPeriod->SetStyle(TSelectionStyle::ssSelYear);
    SelPeriod->setStatusTip(QStringLiteral("Das gewählte Jahr"));
    SelPeriod->setFixedSize(190, 21);
    calendarLayout->addWidget(SelPeriod, 0, Qt::AlignHCenter);
    CalYear->setObjectName(QStringLiteral("calYear"));
    CalYear->SetOptions(TCalendarOption::coGridLines | TCalendarOption::coButtonHeaders
                        | TCalendarOption::coGradientHeaders | TCalendarOption::coShowWeekNumbers
                        | TCalendarOption::coTypeColors | TCalendarOption::coFrameSelection
                        | TCalendarOption::coRightClickSel | TCalendarOption::coSyncSelectedDate);
    CalYear->SetHeaderHeight(16);
    CalYear->SetNumberSize(8);
    CalYear->SetMarkWidth(25);
    CalYear->SetStartOfWeek(TDayOfWeek::dowMonday);
    CalYear->setMouseTracking(true);
    // The dialog's eventFilter sees the calendar's mouse moves and leave events for the hover
    // hint.
    CalYear->installEventFilter(this);
    calendarLayout->addWidget(CalYear, 1);
    PCLogFile->addTab(calendarPage, QStringLiteral("Kalender"));
    VTLogList->setObjectName(QStringLiteral("vtLogList"));
    VTLogList->setHeaderHidden(true);
    VTLogList->setUniformRowHeights(true);
    VTLogList->setItemDelegate(new TCompactRowDelegate(VTLogList));
    VTLogList->setAnimated(false);
    VTLogList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PCLogFile->addTab(VTLogList, QStringLiteral("Liste"));
    connect(PCLogFile, &QTabWidget::currentChanged, this, [this] {
        expandTree();
        VTLogListChange();
        UpdateActions();
    });
    // Extra width goes to the log side, and the filter list keeps its size.
    PanelMain->setStretchFactor(1, 1);
    m_model = std::make_unique<TRecLogTreeModel>(m_data.ILGroups(), int(m_data.ILDefault().size()));
    // The model is set before the selection model is connected below, because setModel replaces
    // the view's selection model.
    VTLogList->setModel(m_model.get());
    // Long recipe names show whole; the list scrolls sideways instead.
    KeepColumnsFitted(*VTLogList, 0);
    connect(VTLogList->selectionModel(), &QItemSelectionModel::currentChanged, this, &TRecLogDlg::VTLogListChange);

    // A year change on the selector recomputes the whole view.
    connect(SelPeriod, &TQZPeriodSelector::OnChange, this, &TRecLogDlg::ShowLog);
    connect(CalYear, &TQZYearCalendar::OnYearChange, this, &TRecLogDlg::CalYearYearChange);
}

void TRecLogDlg::readSettings()
{
    TIniList ini;
    // The window placement is restored only when the file loads.
    if (ini.LoadFromFile(UserSettingsFile()))
        RestoreWindowPlacement(*this, ini, SettingsSection);
    const int listWidth = int(ini.ReadInteger(SettingsSection, QStringLiteral("PanelList_Width"), DesignedListWidth));
    // Neither pane can collapse: with the window 900 wide and the default 185, the sizes are 185
    // and 715. A saved 20 gives 40 and 880.
    PanelMain->setSizes({std::max(40, listWidth), std::max(100, width() - listWidth)});
    // Only the selector's year comes from the settings; FormShow still moves the calendar's
    // selected date to today.
    SelPeriod->SetYear(int(ini.ReadInteger(SettingsSection, QStringLiteral("SelectedYear"), currentYear())));
    // Any stored value outside 0..1 becomes the nearest valid row. Only currentIndexChanged fires
    // here, so the lists are filled and filtered later in FormShow.
    ComboDataType->setCurrentIndex(
        std::clamp(int(ini.ReadInteger(SettingsSection, QStringLiteral("DataType"), 0)), 0, 1));
    m_folder = ini.ReadString(SettingsSection, QStringLiteral("FolderName"), QString());
    m_fileNameFormat = ini.ReadString(SettingsSection, QStringLiteral("FileNameFormat"), DefaultPictureFileNameFormat);
    DEFolder->SetText(m_folder);
    PCMain->setCurrentIndex(
        std::clamp(int(ini.ReadInteger(SettingsSection, QStringLiteral("Main_PageIndex"), 0)), 0, 1));
    PCLogFile->setCurrentIndex(
        std::clamp(int(ini.ReadInteger(SettingsSection, QStringLiteral("LogFile_PageIndex"), 0)), 0, 1));
    // Only a stored 1 means frequency, and any other number falls back to name order.
    m_sortMode = ini.ReadInteger(SettingsSection, QStringLiteral("FilterSortData"), 0) == 1 ? TLogFilterSort::Frequency
                                                                                            : TLogFilterSort::Name;
}

void TRecLogDlg::writeSettings() const
{
    // A settings file that cannot be written is no reason for a message here.
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        // The list pane's width is the first splitter size. Because it is read back in
        // readSettings, the splitter reopens as it was left.
        ini.WriteInteger(SettingsSection, QStringLiteral("PanelList_Width"), PanelMain->sizes().value(0));
        ini.WriteInteger(SettingsSection, QStringLiteral("SelectedYear"), SelPeriod->Year());
        ini.WriteInteger(SettingsSection, QStringLiteral("DataType"), ComboDataType->currentIndex());
        ini.WriteString(SettingsSection, QStringLiteral("FolderName"), m_folder);
        ini.WriteString(SettingsSection, QStringLiteral("FileNameFormat"), m_fileNameFormat);
        ini.WriteInteger(SettingsSection, QStringLiteral("Main_PageIndex"), PCMain->currentIndex());
        ini.WriteInteger(SettingsSection, QStringLiteral("LogFile_PageIndex"), PCLogFile->currentIndex());
        ini.WriteInteger(SettingsSection, QStringLiteral("FilterSortData"), int(m_sortMode));
        SaveWindowPlacement(*this, ini, SettingsSection);
    });
}

void TRecLogDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show of this dialog object; hiding and showing it again does
    // not reread the log.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TRecLogDlg::FormShow()
{
    // Reset so the first hover over any date counts as new in CalYearMouseMove.
    m_lastHover = 0;
    // The window opens on the current year whatever the settings held.
    CalYear->SetSelectedDate(Clock::now());
    // The log is read once here, and all pages, filters and the calendar work on m_lines from then
    // on. The read state is kept so SaveLog can refuse to overwrite a file that was only partly
    // read.
    m_logState = m_data.ReadRecipeLog(m_lines, true);
    // The warning comes now, before any edit, and again on each save attempt.
    if (!MayWriteOver(m_logState))
        showLogKept();
    // Fills and sorts both lists, checks every item of the shown list and draws the log.
    FillFilterLists();
    // Nothing has changed yet, so Save stays grey until linesChanged runs.
    setSaveEnabled(false);
    // Refreshing takes usage data from recipes, so it is only offered when there is at least one
    // recipe.
    Action(TRecLogAction::MItemLogAktualisieren)->setEnabled(m_data.Recipes().Count() > 0);
    setCurrentRecipe(nullptr);
    // Run again now that m_shown is set, so an opened folder page starts its scan.
    PCMainChange();
    UpdateActions();
}

// Brings every checked state in line with the widgets, whatever changed them: the combo, the sort
// mode or the tab pages.
void TRecLogDlg::UpdateActions()
{
    const int type = ComboDataType->currentIndex();
    Action(TRecLogAction::MItemFltRezepte)->setChecked(type == 0);
    Action(TRecLogAction::MItemFltRezeptgruppen)->setChecked(type == 1);
    Action(TRecLogAction::MItemFltSortName)->setChecked(m_sortMode == TLogFilterSort::Name);
    Action(TRecLogAction::MItemFltSortHaeufigkeit)->setChecked(m_sortMode == TLogFilterSort::Frequency);
    // On the folder page neither the calendar item nor the list item is checked.
    const bool logPage = !FolderPageShown();
    Action(TRecLogAction::MItemAnsLogKalender)->setChecked(logPage && PCLogFile->currentIndex() == 0);
    Action(TRecLogAction::MItemAnsLogListe)->setChecked(logPage && PCLogFile->currentIndex() == 1);
    Action(TRecLogAction::MItemHlfHilfe)->setVisible(HelpAvailable());
    m_helpMenu->menuAction()->setVisible(HelpAvailable());
    UpdateFolderActions();
}

void TRecLogDlg::PCMainChange()
{
    const bool folderPage = FolderPageShown();
    // Deleting is offered only on the log page and only while the log file exists on disk.
    Action(TRecLogAction::SBLogDelete)->setEnabled(!folderPage && QFileInfo::exists(LogFileName()));
    for (const TRecLogAction id : {TRecLogAction::MItemFltNichts, TRecLogAction::MItemFltAlles,
                                   TRecLogAction::MItemFltMarkierte, TRecLogAction::MItemFltNichtMarkierte})
        Action(id)->setVisible(!folderPage);
    // The same menu serves both pages and takes its title from the page shown.
    m_logMenu->setTitle(folderPage ? QStringLiteral("Ordner") : QStringLiteral("Logbuch"));
    if (folderPage) {
        // The folder is listed the first time its page shows.
        if (m_shown && !m_folderScanned && !m_folder.isEmpty())
            QMetaObject::invokeMethod(this, &TRecLogDlg::ScanFolder, Qt::QueuedConnection);
        updateCount();
        VTFolderChange();
        return;
    }
    updateCount();
    // Both calls set the current recipe, and the tree's call runs last, so its result is what
    // stays.
    CLBRecipesClick();
    VTLogListChange();
}

void TRecLogDlg::updateCount()
{
    if (FolderPageShown()) {
        LblCount->setText(QStringLiteral("%1 Einträge").arg(m_shownPictures));
        return;
    }
    // Entries of the shown year against all log lines, for example "12 von 340 Einträgen".
    LblCount->setText(QStringLiteral("%1 von %2 Einträgen").arg(m_yearEntries).arg(m_lines.size()));
}

void TRecLogDlg::setSaveEnabled(bool enabled)
{
    // The Save action's enabled state also marks unsaved changes, which closeEvent checks before
    // closing.
    Action(TRecLogAction::SBLogSave)->setEnabled(enabled);
}

// Every change to m_lines goes through here: the lists are rebuilt from the lines and Save becomes
// available.
void TRecLogDlg::linesChanged()
{
    FillFilterLists();
    setSaveEnabled(true);
}

TCheckListBox *TRecLogDlg::shownList() const
{
    // Row 1 of the combo means groups, and any other row means recipes.
    return ComboDataType->currentIndex() == 1 ? CLBGroups : CLBRecipes;
}

std::vector<TLogFilterItem> TRecLogDlg::itemsOf(const TCheckListBox &list) const
{
    std::vector<TLogFilterItem> items;
    items.reserve(std::size_t(list.count()));
    for (int row = 0; row < list.count(); ++row)
        items.push_back({list.item(row)->text(), list.ItemObject(row), list.Checked(row)});
    return items;
}

void TRecLogDlg::putItems(TCheckListBox &list, const std::vector<TLogFilterItem> &items)
{
    // Updates are held off while rebuilding so the list repaints once. Clearing also drops the
    // selection.
    list.setUpdatesEnabled(false);
    list.clear();
    for (const TLogFilterItem &item : items)
        list.SetChecked(list.AddItem(item.Text, item.Count), item.Checked);
    list.setUpdatesEnabled(true);
}

void TRecLogDlg::FillFilterLists()
{
    TBusyCursor busy;
    // Fill computes both item lists and their largest counts from the lines. The maxima feed the
    // delegate lambdas wired in CreatePages.
    TLogFilterLists lists = m_stats.Fill(m_lines);
    TRecipeLogStatistics::Sort(lists.Recipes, m_sortMode);
    TRecipeLogStatistics::Sort(lists.Groups, m_sortMode);
    m_recipeMax = lists.RecipeMax;
    m_groupMax = lists.GroupMax;
    putItems(*CLBRecipes, lists.Recipes);
    putItems(*CLBGroups, lists.Groups);
    // The list beside the log shows its longest name whole, up to the cap columns fit to.
    int wanted = 0;
    for (const TCheckListBox *list : {CLBRecipes, CLBGroups})
        wanted = std::max(wanted, list->sizeHintForColumn(0) + 2 * list->frameWidth()
                                      + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    // Width is the text, two frames and a scroll bar, taken over both lists. For example, 160 +
    // 2·1 + 17 gives 179, unless ColumnFitCap is smaller.
    PanelList->setMinimumWidth(std::min(wanted, ColumnFitCap));
    // The tree's pictures: the default ones, then each group's symbol.
    m_data.BuildGroupImages(m_data.RecipeGroups());
    // Refilling always ends with every item of the shown list checked and the log redrawn.
    ComboDataTypeClick();
}

// Reorders the items already shown and keeps their checks and counts without reading the lines
// again. Checks do not change, so the log is not redrawn.
void TRecLogDlg::sortFilterLists()
{
    for (TCheckListBox *list : {CLBRecipes, CLBGroups}) {
        std::vector<TLogFilterItem> items = itemsOf(*list);
        TRecipeLogStatistics::Sort(items, m_sortMode);
        putItems(*list, items);
    }
}

void TRecLogDlg::SetSortMode(TLogFilterSort mode)
{
    m_sortMode = mode;
    sortFilterLists();
    UpdateActions();
}

void TRecLogDlg::SetDataType(TLogDataType type)
{
    // setCurrentIndex does not emit activated, so the click handler is called directly.
    ComboDataType->setCurrentIndex(int(type));
    ComboDataTypeClick();
}

void TRecLogDlg::ComboDataTypeClick()
{
    const bool groups = ComboDataType->currentIndex() == 1;
    CLBRecipes->setHidden(groups);
    CLBGroups->setHidden(!groups);
    // The shown list is reset to all checked; the hidden list keeps its checks.
    shownList()->SetAllChecked(true);
    // A recipe chosen in a hidden list is no longer the current one.
    CLBRecipesClick();
    ShowLog();
}

// Example: with A selected and B not, tag 2 checks A and unchecks B, and tag 3 does the reverse.
// Other tags change nothing, but the log is still redrawn.
void TRecLogDlg::MarkFilterItems(int tag)
{
    TCheckListBox *list = shownList();
    for (int row = 0; row < list->count(); ++row) {
        const bool selected = list->item(row)->isSelected();
        if (tag == 0 || tag == 1)
            list->SetChecked(row, tag == 1);
        else if (tag == 2 || tag == 3)
            list->SetChecked(row, selected == (tag == 2));
    }
    ShowLog();
}

void TRecLogDlg::listDoubleClicked(TCheckListBox &list, int row)
{
    // A double click outside any item gives -1 and is ignored.
    if (row < 0)
        return;
    // After this the clicked row is the only selected row, so MarkFilterItems(2) leaves exactly
    // that item checked.
    list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    MarkFilterItems(2);
}

void TRecLogDlg::ShowLog()
{
    const int year = SelPeriod->Year();
    CalYear->SetDatePart(1, year);
    const TLogDataType type = ComboDataType->currentIndex() == 1 ? TLogDataType::Groups : TLogDataType::Recipes;
    // Show fills the tree model from the checked items of the shown list for the chosen year, and
    // returns the day colors and the year's range of entries.
    const TLogYearView view = m_stats.Show(type, itemsOf(*shownList()), year, *m_model, Settings.RecipeView.ShowKind);
    // Days run from 1 to 366, so a leap year's last day is coloured too.
    for (int day = 1; day <= 366; ++day)
        CalYear->SetDayColor(day, view.DayColors[std::size_t(day)]);
    CalYear->update();
    m_yearEntries = view.YearEntries;
    m_recipeNodes = m_model->RecipeCount();
    // The model was rebuilt, so the tree must be expanded again once it is shown.
    m_treeExpanded = false;
    expandTree();
    updateCount();
    // With no dated entries, Min is above Max, and the range shrinks to the current year.
    const bool seen = view.MinYear <= view.MaxYear;
    // Last: a year the selector has to move shows the log again.
    setYearRange(seen ? view.MinYear : currentYear(), seen ? view.MaxYear : currentYear());
}

void TRecLogDlg::setYearRange(int minYear, int maxYear)
{
    // The bound that moves away from the old range goes first, so the selector
    // never limits one bound by the other's old value.
    if (minYear > SelPeriod->MaxYear()) {
        SelPeriod->SetMaxYear(maxYear);
        SelPeriod->SetMinYear(minYear);
    } else {
        SelPeriod->SetMinYear(minYear);
        SelPeriod->SetMaxYear(maxYear);
    }
}

void TRecLogDlg::expandTree()
{
    // Expanding keeps a handle on every row; a hidden tree waits until it is shown.
    if (m_treeExpanded || PCLogFile->currentWidget() != VTLogList)
        return;
    VTLogList->expandAll();
    m_treeExpanded = true;
}

// Only a real difference is passed on, and the selector's OnChange then redraws the log. This
// avoids a loop between calendar and selector.
void TRecLogDlg::CalYearYearChange()
{
    if (CalYear->Year() != SelPeriod->Year())
        SelPeriod->SetYear(CalYear->Year());
}

void TRecLogDlg::ShowLogPage(int page)
{
    // The log page comes first, so the inner tab switch is visible, and each switch updates the
    // actions through its currentChanged handler.
    PCMain->setCurrentIndex(0);
    PCLogFile->setCurrentIndex(page);
}

void TRecLogDlg::CLBRecipesClick()
{
    const QListWidgetItem *item = CLBRecipes->currentItem();
    // A recipe counts only on the log page, with recipes shown, and with its row both current and
    // selected.
    const bool shown = PCMain->currentIndex() == 0 && ComboDataType->currentIndex() == 0;
    setCurrentRecipe(shown && item && item->isSelected() ? m_stats.ItemRecipe(item->text()) : nullptr);
}

void TRecLogDlg::VTLogListChange()
{
    const QModelIndex focused = VTLogList->currentIndex();
    // Only a focused tree can make its row the current recipe, so switching tabs without clicking
    // into the tree clears it.
    const bool recipeRow = VTLogList->hasFocus() && m_model->Kind(focused) == TLogNodeKind::Recipe;
    setCurrentRecipe(recipeRow ? m_data.Recipes().FindByID(m_model->RecipeID(focused)) : nullptr);
}

void TRecLogDlg::setCurrentRecipe(const TRecipe *recipe)
{
    m_currentRecipe = recipe;
    // Showing needs both main-window slots, so the action stays grey while either is unset.
    Action(TRecLogAction::MItemAnsRezeptAnzeigen)
        ->setEnabled(recipe && MainWindowSlots().FocusRecipe && RecipeSlots().ShowRecipeText);
}

void TRecLogDlg::ShowCurrentRecipe()
{
    // The same conditions are checked again, because the slots can change after the action was
    // enabled.
    if (!m_currentRecipe || !MainWindowSlots().FocusRecipe || !RecipeSlots().ShowRecipeText)
        return;
    auto *recipe = const_cast<TRecipe *>(m_currentRecipe);
    // The recipe text view's toggle is checked first, so the text pane is open when the text
    // arrives.
    if (QAction *toggle = SlotToggle(RecipeSlots().RecipeTextToggle))
        toggle->setChecked(true);
    MainWindowSlots().FocusRecipe(recipe);
    RecipeSlots().ShowRecipeText(recipe);
}

void TRecLogDlg::SaveLog()
{
    const QString fileName = LogFileName();
    // With no log file name set, there is nowhere to save, and nothing happens.
    if (fileName.isEmpty())
        return;
    // The lines shown lack what could not be read.
    if (!MayWriteOver(m_logState)) {
        showLogKept();
        return;
    }
    // The log's folder may not exist yet on the first save.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Out of memory the log stays as it was, as on a failed write.
    bool saved = false;
    try {
        saved = SaveListWithHeader(fileName, Settings.Current_FileName, m_lines);
    } catch (const std::bad_alloc &) {
    }
    if (!saved) {
        PromptService().ShowError(MessageWithReason(
            QStringLiteral("Die Änderungen am Rezept-Logbuch konnten nicht gespeichert werden!"), WriteErrorText(fileName)));
        return;
    }
    // Save goes grey only after a successful write. A failed save keeps the changes marked, so
    // closeEvent still asks.
    setSaveEnabled(false);
    Action(TRecLogAction::SBLogDelete)->setEnabled(QFileInfo::exists(fileName));
}

void TRecLogDlg::showLogKept() const
{
    const QString notSaved = QStringLiteral("Das Rezept-Logbuch wird nicht gespeichert");
    // The message is built from the file name, the note that nothing is saved, and the state the
    // read left.
    PromptService().ShowError(UnreadFileText(LogFileName(), notSaved, m_logState));
}

void TRecLogDlg::RefreshLog()
{
    if (FolderPageShown()) {
        ScanFolder();
        return;
    }
    // UpdateLogLines reports whether it changed the lines, and only then are the lists rebuilt and
    // Save enabled.
    if (m_data.UpdateLogLines(m_lines, true))
        linesChanged();
}

void TRecLogDlg::ClearLog()
{
    // An empty log is left alone without a question, and Cancel keeps every line.
    if (m_lines.isEmpty()
        || PromptService().Ask(QStringLiteral("Sollen wirklich alle Einträge aus dem Rezept-Logbuch gelöscht werden?"),
                               TMsgButton::OK | TMsgButton::Cancel)
               != TModalResult::mrOk)
        return;
    // Only the lines in memory are cleared. The file changes when the user saves.
    m_lines.clear();
    linesChanged();
}

void TRecLogDlg::ImportLog()
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezept-Logbuch auswählen");
    request.Filter = QStringLiteral("Rezept-Logbücher (*.log)|*.log|Alle Dateien (*.*)|*.*");
    request.InitialDir = QDir::cleanPath(UserDataFolder());
    if (!PromptService().OpenFileDialog(request))
        return;
    // Importing the open log into itself would only find duplicates, so it is refused.
    if (SameFilePath(request.FileName, LogFileName())) {
        PromptService().ShowError(QStringLiteral("Aus dem aktuellen Rezeptlogbuch kann nicht importiert werden."));
        return;
    }
    int added = 0;
    {
        TBusyCursor busy;
        // A file with the same name as the program-wide log, in any letter case, is read as the
        // old layout without UTF-8 detection. Any other file is read as a current log with its
        // header skipped.
        const bool oldLog = QFileInfo(request.FileName)
                                .fileName()
                                .compare(QFileInfo(ProgramWideLogFileName()).fileName(), Qt::CaseInsensitive)
                            == 0;
        QStringList read;
        if (oldLog) {
            TIniList file;
            file.SetAutoDetectUtf8(false);
            if (file.LoadFromFile(request.FileName))
                read = file.Lines();
        } else {
            (void)LoadListSkipHeader(request.FileName, read);
        }
        TLogLineResolver resolver(m_data.Recipes());
        QSet<QString> present(m_lines.cbegin(), m_lines.cend());
        // Read from last to first and appended in that order. A line is skipped if its recipe does
        // not resolve or if, once rewritten in the current layout, it is already in the log or was
        // imported earlier in this run.
        for (qsizetype i = read.size() - 1; i >= 0; --i) {
            TLogEntry entry;
            StrToLogEntry(read[i], oldLog ? OldLogLayout : CurrentLogLayout, entry);
            if (!resolver.Resolve(entry, true).Recipe)
                continue;
            const QString line = LogEntryToStr(entry);
            if (present.contains(line))
                continue;
            present.insert(line);
            m_lines.append(line);
            ++added;
        }
        // Lists are rebuilt and Save enabled only if something was added; the count is reported
        // either way, including zero.
        if (added > 0)
            linesChanged();
    }
    PromptService().ShowInformation(QStringLiteral("%1 Einträge wurden importiert.").arg(added));
}

bool TRecLogDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The folder tree may not exist yet when the first events arrive, hence the null check.
    if (VTFolder && watched == VTFolder->viewport())
        VTFolderMouseEvent(event);
    if (watched == CalYear) {
        if (event->type() == QEvent::MouseMove)
            CalYearMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            closeHint();
    }
    // The base filter always receives the event, so none of these events is swallowed here.
    return QDialog::eventFilter(watched, event);
}

void TRecLogDlg::CalYearMouseMove(const QPoint &pos)
{
    const double date = CalYear->DateAtPos(pos);
    // While the mouse stays on one date, nothing is redone, so the hint is not refilled for each
    // pixel moved.
    if (date == m_lastHover)
        return;
    m_lastHover = date;
    const bool noDate = date == TQZYearCalendar::NoDate;
    // Dates outside the calendar and days without a colour, meaning no entry shown, close the
    // hint.
    if (noDate || CalYear->GetDayColor(DateTimeValue::toDate(date).dayOfYear()) == clNone) {
        closeHint();
        return;
    }
    // The hint is made on first need as the dialog's child and reused until closeHint deletes it.
    if (!m_hint)
        m_hint = new TRecHintForm(this);
    m_hint->SetEntries(m_stats.DayEntries(std::int32_t(date), Settings.RecipeView.ShowKind));
    const QPoint mouse = CalYear->mapToGlobal(pos);
    // Centred under the pointer, 20 pixels lower, so it does not cover the day being pointed at.
    m_hint->move(mouse.x() - m_hint->width() / 2, mouse.y() + 20);
    m_hint->show();
}

TRecHintForm *TRecLogDlg::HintForm() const
{
    return m_hint.data();
}

void TRecLogDlg::closeHint()
{
    delete m_hint.data();
}

void TRecLogDlg::closeEvent(QCloseEvent *event)
{
    // An enabled Save means unsaved changes; Cancel keeps the window open.
    if (Action(TRecLogAction::SBLogSave)->isEnabled()
        && PromptService().Ask(QStringLiteral("Sollen die Änderungen am Rezept-Logbuch wirklich verworfen werden?"),
                               TMsgButton::OK | TMsgButton::Cancel)
               != TModalResult::mrOk) {
        event->ignore();
        return;
    }
    // Asks a running folder scan to stop before the window goes.
    m_cancelScan = true;
    closeHint();
    writeSettings();
    event->accept();
    // The base reject ends exec. Calling the base class directly avoids looping back through the
    // reject override below.
    QDialog::reject();
}

void TRecLogDlg::reject()
{
    // Escape and every other reject path go through closeEvent, so unsaved changes are always
    // asked about.
    close();
}

TWindowSlotScope RegisterRecipeLog(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    // Each call builds a new window on the stack, so settings are read and the log is read again
    // every time the window opens.
    scope.Fill(slots.Recipes.ShowRecipeLog, [] {
        TRecLogDlg window(Data(), PromptOwner());
        ExecInPlace(window);
    });
    return scope;
}
