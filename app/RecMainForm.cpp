// The main window's frame: making it, its menus and toolbar, settings, start,
// close, filter pane and status bar. Over 800 lines: the start and the close
// read and write the state the making sets up; the commands live in the
// RecMainForm*.cpp files beside it.
#include "app/RecMainForm.h"

#include "app/FilterPane.h"
#include "app/InfoDlg.h"
#include "app/RecipeCommands.h"
#include "app/RecipeListColumns.h"
#include "app/RecipeListView.h"
#include "app/RecipePreview.h"
#include "app/RecipeUsageCommands.h"
#include "app/RecipeValueCommands.h"
#include "app/StatusPanel.h"
#include "app/ToolbarIcons.h"
#include "controls/ColumnFit.h"
#include "controls/CommandDialog.h"
#include "controls/GradientToolbar.h"
#include "controls/MenuFilling.h"
#include "controls/PlainText.h"
#include "controls/PropertyEditLink.h"
#include "controls/StatusHints.h"
#include "controls/WindowPlacement.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/CommandLine.h"
#include "util/FileRoutines.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/WindowServices.h"
#include "util/slots/DietSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace {

// Joined with the current database file name and its modified flag by UpdateCaption to give the
// window title.
const QString ApplicationTitle = QStringLiteral("Kulinaro");
// Section of the user settings file that holds the window placement; readSettings restores from it
// and writeSettings saves to it, so both must use this same name.
const QString PlacementSection = QStringLiteral("RecListDlg");
// Number of labels in m_panels; CreateStatusBar makes exactly this many, and SetStatusText and
// StatusText ignore any panel index outside 0 to StatusPanelCount - 1.
constexpr int StatusPanelCount = 4;
constexpr int MinimumWidth = 700;
constexpr int MinimumHeight = 234;
// Used as the minimum height while the filter pane shows, but never above maximumHeight(), so a
// window with a smaller maximum still gets a valid minimum.
constexpr int MinimumHeightWithFilter = 718;
constexpr int MinimumHeightWithoutFilter = 200;

// Buttons for every save question in FormCloseQuery; Cancel there always keeps the program open.
constexpr TMsgButtons YesNoCancel = TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel;

} // namespace

// Members are built in the order the class declares them, not the order of this list: FilterPane
// needs PanelLeft first, and the three check-box pointers are taken from FilterPane, so those
// declarations must keep that order. The updater path starts next to the executable and can be
// replaced by SetUpdaterFile.
TRecMainForm::TRecMainForm(TData &data, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
    , Toolbar(new TGradientToolbar(this))
    , PanelLeft(new QWidget(this))
    , FilterPane(new TFilterPane(data, PanelLeft))
    , CBGroupedList(&FilterPane->GroupedListBox())
    , CBGroupByKind(&FilterPane->GroupByKindBox())
    , CBMainGroupsOnly(&FilterPane->MainGroupsOnlyBox())
    , PanelPreview(new TRecipePreview(PanelLeft))
    , Splitter(new QSplitter(this))
    , VTRecipes(new TRecipeListView(data, this))
    , ProgressBar(new QProgressBar(this))
    , m_data(data)
    , m_arguments(arguments)
    , m_updaterFile(QCoreApplication::applicationDirPath() + QStringLiteral("/kulinaro-updater"))
{
    setObjectName(QStringLiteral("recMainForm"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    // The folders may not be creatable (a read-only machine folder); the files
    // are then simply not written.
    QDir().mkpath(UserDataFolder());
    QDir().mkpath(MachineDataFolder());
    // Stays true until FormActivate has run its start-up work once; FormActivate returns at once
    // while it is false.
    StartupPending = true;
    CopyDragMode = false;

    // The left pane is filled before the splitter takes it, so its size hint already includes the
    // filter pane and the preview.
    CreateLeftPane();
    Splitter->setObjectName(QStringLiteral("splitter"));
    Splitter->addWidget(PanelLeft);
    Splitter->addWidget(VTRecipes);
    Splitter->setStretchFactor(1, 1);
    // The left side gets its hint width, but at least 185 pixels: a hint of 150 gives 185, a hint
    // of 240 gives 240. With stretch factor 1 on the list, any extra width goes to the list.
    Splitter->setSizes({std::max(185, PanelLeft->sizeHint().width()), 1000});
    VTRecipes->setObjectName(QStringLiteral("vtRecipes"));
    setCentralWidget(Splitter);
    // Actions come first because CreateMenus adds them from m_actions, and the status bar must
    // exist before TStatusHints::Register reads m_panels[3] at the end.
    CreateActions();
    CreateMenus();
    CreateStatusBar();
    CreateListCommands();
    CreateEditCommands();
    CreateViewCommands();

    // readSettings runs applyLayout, which sets the checked state of the filter action, so the
    // actions must already exist here.
    readSettings();
    // When the scale units cannot be loaded, FormActivate later offers to import them from a CSV
    // file.
    ScaleUnitsLoaded = m_data.LoadScaleUnits();
    UnitsLoaded = ScaleUnitsLoaded;
    rebuildRecentMenu();

    connect(VTRecipes, &TRecipeListView::FocusChanged, this, &TRecMainForm::VTRecipesFocusChanged);
    ConnectListInteraction();
    // The three command groups are made after the menus; the value and usage groups get the recipe
    // commands as a shared helper, so the recipe commands come first.
    m_recipeCommands = new TRecipeCommands(*this, m_data);
    m_valueCommands = new TRecipeValueCommands(*this, m_data, *m_recipeCommands);
    m_usageCommands = new TRecipeUsageCommands(*this, m_data, *m_recipeCommands);
    CreateListMenuCommands();
    CreateImportCommands();
    // The toolbar looks up actions from every menu, so it is built only after all command-making
    // steps above.
    CreateToolbar();
    // From here on UpdateActions does its work; before this it returns at once, because the
    // command groups it updates did not exist yet.
    m_commandsMade = true;
    ConnectStateSources();
    // A click on a column header changes the sort column, so the menu bar's sort menu is rebuilt
    // to check the new one.
    connect(VTRecipes->header(), &QHeaderView::sectionClicked, this, [this] { BuildSortMenu(m_sortMenu); });
    connect(FilterPane, &TFilterPane::CriterionChanged, this, &TRecMainForm::ComboFiltGroupChange);
    // Only the grouped-list box also switches the group criterion and the by-kind box, through
    // CBGroupedListChange; the other grouping boxes just reapply the list options.
    connect(FilterPane, &TFilterPane::GroupingClicked, this, [this](QCheckBox *box) {
        if (box == CBGroupedList)
            CBGroupedListChange();
        else
            ComboFiltGroupChange();
    });
    connect(FilterPane, &TFilterPane::ResetClicked, this, &TRecMainForm::MItemLstFilterZuruecksetzenClick);
    connect(FilterPane, &TFilterPane::EditFilterClicked, this, &TRecMainForm::MItemLstFilterClick);
    connect(FilterPane, &TFilterPane::HideClicked, this, &TRecMainForm::MItemAnsRezeptfilterClick);
    // Registered as the main window for code that looks it up through WindowServices; the
    // destructor clears it again.
    WindowServices().MainWindow = this;
    // Filled only now, when the list view, check boxes and commands the slots reach are all made.
    registerSlots();
    // Status hints go to the last panel, the one that stretches over the rest of the status bar.
    TStatusHints::Register(this, m_panels[3]);
}

TRecMainForm::~TRecMainForm()
{
    // Only clears the entry if it still points to this window, so a main window registered later
    // is not removed.
    if (WindowServices().MainWindow == this)
        WindowServices().MainWindow = nullptr;
}

void TRecMainForm::registerSlots()
{
    // Other windows reach the recipe list only through these global slots; each filled lambda
    // captures this form and is filled through m_slotScope.
    m_slotScope.Fill(MainWindowSlots().CollectRecipes,
                     [this](std::vector<TRecipe *> &list, bool selectedOnly, bool groupOnly) {
                         return VTRecipes->CollectRecipes(list, selectedOnly, groupOnly);
                     });
    m_slotScope.Fill(MainWindowSlots().FocusRecipe, [this](const TRecipe *recipe) { VTRecipes->FocusRecipe(recipe); });
    m_slotScope.Fill(MainWindowSlots().GetFocusedRecipe, [this] { return VTRecipes->GetFocusedRecipe(); });
    m_slotScope.Fill(MainWindowSlots().CurrentGroup, [this] { return VTRecipes->GetCurrentGroup(); });
    m_slotScope.Fill(MainWindowSlots().CurrentKind, [this] { return VTRecipes->GetCurrentKind(); });
    // Both answers come from the check boxes, not from the model's options, so they follow the
    // boxes even before ComboFiltGroupChange has applied them.
    m_slotScope.Fill(MainWindowSlots().RecipeListGrouped, [this] { return CBGroupedList->isChecked(); });
    m_slotScope.Fill(MainWindowSlots().RecipeListMainGroupsOnly, [this] { return CBMainGroupsOnly->isChecked(); });
    // The recent addresses are read from and added to the user settings file directly, without
    // going through this form's state.
    m_slotScope.Fill(MainWindowSlots().ReadRecentEMails,
                     [](QStringList &list) { ReadRecentEMails(UserSettingsFile(), list); });
    m_slotScope.Fill(MainWindowSlots().AddRecentEMail, [](QStringList &list, const QString &address) {
        AddRecentEMail(UserSettingsFile(), list, address);
    });
    m_slotScope.Fill(MainWindowSlots().ShowSettingsDialog, [this](const QString &page) { ShowSettingsDialog(page); });
    m_slotScope.Fill(MainWindowSlots().ImportFromExchangeFolder, [this] { MItemRezImpAustauschordnerClick(false); });
    m_slotScope.Fill(MainWindowSlots().UpdateModifiedState, [this] { UpdateModifiedState(); });
    m_slotScope.Fill(MainWindowSlots().FillRecipeList, [this](bool keepFocus) { FillRecipeList(keepFocus); });
    m_slotScope.Fill(MainWindowSlots().FillFilterLists, [this] { FillFilterLists(); });
    m_slotScope.Fill(MainWindowSlots().ShowRecipeSearchResult, [this] { ShowSearchResult(); });
}

// The stretch between the filter pane and the preview pushes the preview to the bottom; the
// minimum and maximum widths bound how far the splitter can move.
void TRecMainForm::CreateLeftPane()
{
    PanelLeft->setObjectName(QStringLiteral("panelLeft"));
    PanelPreview->setObjectName(QStringLiteral("panelPreview"));
    auto *layout = new QVBoxLayout(PanelLeft);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FilterPane);
    layout->addStretch(1);
    layout->addWidget(PanelPreview);
    PanelLeft->setMinimumWidth(172);
    PanelLeft->setMaximumWidth(558);
}

// Registers the action under its id in m_actions, where every later lookup such as m_actions[id]
// finds it.
QAction *TRecMainForm::MakeCommand(TMainAction id, const TActionLook &look)
{
    return m_actions.Make(this, id, look);
}

// Stores the menu under its id in m_menus and returns it, so a call can be chained or assigned.
QMenu *TRecMainForm::AddMenu(TMainMenu id, QMenu *menu)
{
    return m_menus[id] = menu;
}

// With a null menu the action is only registered; CreateMenus or CreateToolbar places it later.
QAction *TRecMainForm::addCommand(TMainAction id, const TActionLook &look, QMenu *menu, std::function<void()> command)
{
    QAction *action = MakeCommand(id, look);
    if (menu)
        menu->addAction(action);
    ConnectActionCommand(action, this, std::move(command));
    return action;
}

// The slot is captured by reference, so a slot filled after this call is seen at click time; while
// it is empty a click does nothing. The referenced slot must outlive the action.
QAction *TRecMainForm::addWindowToggle(TMainAction id, const TActionLook &look, QMenu *menu,
                                       std::function<void()> &slot)
{
    // The window lives in another library; the command waits for its slot.
    return addCommand(id, look, menu, [&slot] {
        if (slot)
            slot();
    });
}

// Every action here gets a null menu; CreateMenus and CreateToolbar add them where they belong.
void TRecMainForm::CreateActions()
{
    using A = TMainAction;
    addCommand(A::MItemPrgEinstellungen,
               {QStringLiteral("&Einstellungen.."),
                QStringLiteral("Die Programmeinstellungen ändern")},
               nullptr, [this] { MItemPrgEinstellungenClick(); });
    addCommand(A::MItemPrgUpdate,
               {QStringLiteral("&Update verfügbar?"),
                QStringLiteral("Im Internet nach einem Programm-Update suchen")},
               nullptr, [this] { MItemPrgUpdateClick(); });
    addCommand(A::MItemHlfInfo,
               {QStringLiteral("&Info.."), QStringLiteral("Informationen zum Programm anzeigen")},
               nullptr, [this] { MItemHlfInfoClick(); });
    addCommand(A::MItemPrgBeenden,
               {QStringLiteral("&Beenden"), QStringLiteral("Das Programm beenden"),
                QKeySequence(Qt::CTRL | Qt::Key_Q)},
               nullptr, [this] { close(); });
    addCommand(A::MItemDatSpeichern,
               {QStringLiteral("&Speichern"), QStringLiteral("Die Rezeptdatenbank speichern"),
                QKeySequence::Save},
               nullptr, [this] { MItemDatSpeichernClick(); });
    addCommand(A::MItemAnsRezeptfilter,
               {QStringLiteral("Rezept&filter"),
                QStringLiteral("Den Rezeptfilter ein- oder ausblenden")},
               nullptr, [this] { MItemAnsRezeptfilterClick(); });
    // Toggles: their button or menu item closes an open window, other callers show or refresh it.
    addCommand(A::MItemAnsRezept,
               {QStringLiteral("&Rezept als Text"),
                QStringLiteral("Das markierte Rezept als Text anzeigen")},
               nullptr, [this] { MItemAnsRezeptClick(true); });
    addCommand(A::MItemAnsLebensmitteltabelle,
               {QStringLiteral("&Lebensmitteltabelle.."),
                QStringLiteral("Die Lebensmitteltabelle anzeigen"), QKeySequence(Qt::ALT | Qt::Key_T)},
               nullptr, [this] { MItemAnsLebensmitteltabelleClick(); });
    addCommand(A::MItemAnsSpeiseplan,
               {QStringLiteral("&Speiseplan.."), QStringLiteral("Den Speiseplan anzeigen"),
                QKeySequence(Qt::ALT | Qt::Key_S)},
               nullptr, [this] { MItemAnsSpeiseplanClick(true); });
    addCommand(A::MItemAnsEinkaufsliste,
               {QStringLiteral("&Einkaufsliste.."),
                QStringLiteral("Die Einkaufsliste anzeigen"), QKeySequence(Qt::ALT | Qt::Key_E)},
               nullptr, [this] { MItemAnsEinkaufslisteClick(true); });
    addCommand(A::MItemAnsErnaehrungsKalender,
               {QStringLiteral("Ernährungs-&Kalender.."),
                QStringLiteral("Den Ernährungs-Kalender anzeigen"), QKeySequence(Qt::ALT | Qt::Key_K)},
               nullptr, [this] { MItemAnsErnaehrungsKalenderClick(true); });
    // Checkable so the menu item and the toolbar button show whether the pane or window is open;
    // the filter action's state is kept in step by applyLayout, MItemAnsRezeptfilterClick and
    // UpdateActions.
    for (const A id : {A::MItemAnsRezeptfilter, A::MItemAnsRezept, A::MItemAnsLebensmitteltabelle, A::MItemAnsSpeiseplan,
                       A::MItemAnsEinkaufsliste, A::MItemAnsErnaehrungsKalender})
        m_actions[id]->setCheckable(true);
}

void TRecMainForm::CreateMenus()
{
    // Each menu gets an object name made by ActionObjectName from its internal name, so it can be
    // found by name independent of its German title.
    const auto menu = [this](const char *name, const QString &title) {
        QMenu *result = menuBar()->addMenu(title);
        result->setObjectName(ActionObjectName(name));
        return result;
    };
    const auto subMenu = [](QMenu *parent, const char *name, const QString &title) {
        QMenu *result = parent->addMenu(title);
        result->setObjectName(ActionObjectName(name));
        return result;
    };
    QMenu *program = menu("MItemPrg", QStringLiteral("&Programm"));
    program->addAction(m_actions[TMainAction::MItemPrgEinstellungen]);
    program->addAction(m_actions[TMainAction::MItemPrgUpdate]);
    program->addSeparator();
    program->addAction(m_actions[TMainAction::MItemPrgBeenden]);

    // The database menu is built by CreateDatabaseMenu and is not stored through AddMenu here.
    CreateDatabaseMenu(menu("MItemDat", QStringLiteral("&Datenbank")));

    // The edit menu is left empty here; stored in m_menus so later steps can find it under
    // TMainMenu::Bea.
    AddMenu(TMainMenu::Bea, menu("MItemBea", QStringLiteral("&Bearbeiten")));

    QMenu *view = AddMenu(TMainMenu::Ans, menu("MItemAns", QStringLiteral("&Ansicht")));
    for (const TMainAction id :
         {TMainAction::MItemAnsRezeptfilter, TMainAction::MItemAnsRezept, TMainAction::MItemAnsLebensmitteltabelle,
          TMainAction::MItemAnsSpeiseplan, TMainAction::MItemAnsEinkaufsliste, TMainAction::MItemAnsErnaehrungsKalender})
        view->addAction(m_actions[id]);

    // Every letter of "Liste" is an Alt shortcut of the window ("Rezept-Logbuch.." has Alt+L).
    QMenu *list = AddMenu(TMainMenu::Lst, menu("MItemLst", QStringLiteral("Liste")));
    // Kept in m_sortMenu; BuildSortMenu refills it from the visible columns whenever the columns
    // change or a header is clicked.
    m_sortMenu = subMenu(list, "MItemLstSortieren", QStringLiteral("&Sortieren"));

    using M = TMainMenu;
    QMenu *recipe = AddMenu(M::Rez, menu("MItemRez", QStringLiteral("&Rezept")));
    // Only the group and origin menus, of the menu bar and of the list popup, go into
    // m_attributeMenus for SetAttributeMenu; the rating and difficulty menus are reached only
    // through m_menus.
    m_attributeMenus[TAttributeMenu::RecipeGroup]
        = AddMenu(M::RezGruppe, subMenu(recipe, "MItemRezGruppe", QStringLiteral("&Gruppe")));
    m_attributeMenus[TAttributeMenu::RecipeOrigin]
        = AddMenu(M::RezLand, subMenu(recipe, "MItemRezLand", QStringLiteral("&Land/Region")));
    AddMenu(M::RezBewertung, subMenu(recipe, "MItemRezBewertung", QStringLiteral("&Bewertung")));
    AddMenu(M::RezSchwierigkeit, subMenu(recipe, "MItemRezSchwierigkeit", QStringLiteral("&Schwierigkeit")));

    AddMenu(M::Hilfe, menu("MItemHilfe", QStringLiteral("&Hilfe")))->addAction(m_actions[TMainAction::MItemHlfInfo]);

    // The list popup is not in the menu bar; it shows only on the list's context menu and has its
    // own sort menu and attribute sub-menus.
    m_listPopup = AddMenu(M::Liste, new QMenu(this));
    m_listPopup->setObjectName(QStringLiteral("menuListe"));
    m_listSortMenu = subMenu(m_listPopup, "MItemListeSortieren", QStringLiteral("&Sortieren"));
    m_attributeMenus[TAttributeMenu::ListGroup]
        = AddMenu(M::ListeGruppe, subMenu(m_listPopup, "MItemListeGruppe", QStringLiteral("&Gruppe")));
    m_attributeMenus[TAttributeMenu::ListOrigin]
        = AddMenu(M::ListeLand, subMenu(m_listPopup, "MItemListeLand", QStringLiteral("&Land/Region")));
    AddMenu(M::ListeBewertung, subMenu(m_listPopup, "MItemListeBewertung", QStringLiteral("&Bewertung")));
    AddMenu(M::ListeSchwierigkeit, subMenu(m_listPopup, "MItemListeSchwierigkeit", QStringLiteral("&Schwierigkeit")));
    addColumnCommands(list);
    // Before the popup opens, the command states are updated and MenuListePopup runs, so the popup
    // shows the states for the row under the cursor.
    VTRecipes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VTRecipes, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        UpdateActions();
        MenuListePopup();
        // For a scroll area the requested position is in viewport coordinates, so the viewport
        // maps it to the screen.
        m_listPopup->popup(VTRecipes->viewport()->mapToGlobal(at));
    });
}

void TRecMainForm::CreateToolbar()
{
    // Glyph buttons named by their caption's tool tip, so that all of them fit the smallest window.
    Toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, Toolbar);
    using A = TMainAction;
    // One toolbar button: its object name, the action it triggers, and the icon name given to
    // ToolbarIcon.
    struct TButton {
        const char *Name;
        A Action;
        const char *Icon;
    };
    // From left to right, a group for each menu the commands come from.
    const std::vector<std::vector<TButton>> groups = {
        {{"sbPrgSettings", A::MItemPrgEinstellungen, "preferences-system"},
         {"sbPrgQuit", A::MItemPrgBeenden, "application-exit"}},
        {{"sbDatOpen", A::MItemDatOefRezeptdatei, "document-open"},
         {"sbDatSave", A::MItemDatSpeichern, "document-save"},
         {"sbDatUserFields", A::MItemDatBenutzerfelder, "document-properties"},
         {"sbDatGroups", A::MItemDatRezeptgruppen, "folder"},
         {"sbDatOrigins", A::MItemDatLaender, "mark-location"},
         {"sbDatPersons", A::MItemDatPersonen, "system-users"},
         {"sbDatCreateMenu", A::MItemDatNeuSpeiseplan, "appointment-new"}},
        {{"sbLstExport", A::MItemLstExportieren, "document-export"}},
        {{"sbRecAdd", A::MItemRezNeu, "document-new"},
         {"sbRecEdit", A::MItemRezBearbeiten, "document-edit"},
         {"sbRecDelete", A::MItemRezLoeschen, "edit-delete"},
         {"sbRecToday", A::MItemRezZubHeute, "go-jump-today"},
         {"sbRecPrint", A::MItemRezDrucken, "document-print"},
         {"sbRecShoppingList", A::MItemListeEinkaufsliste, "kulinaro-shopping-cart"},
         {"sbRecMenu", A::MItemRezSpeiseplan, "kulinaro-add-to-meal-plan"}},
        {{"sbEdtCopy", A::MItemBeaKopRezept, "edit-copy"},
         {"sbEdtPaste", A::MItemBeaEinProgramm, "edit-paste"},
         {"sbEdtSearch", A::MItemBeaSuchen, "edit-find"},
         {"sbEdtSearchAgain", A::MItemBeaWeitersuchen, "edit-find-next"},
         {"sbEdtReplace", A::MItemBeaErsetzen, "edit-find-replace"}},
        {{"sbAnsFilter", A::MItemAnsRezeptfilter, "view-filter"},
         {"sbAnsRecipe", A::MItemAnsRezept, "text-x-generic"},
         {"sbAnsFoodtable", A::MItemAnsLebensmitteltabelle, "x-office-spreadsheet"},
         {"sbAnsMenu", A::MItemAnsSpeiseplan, "x-office-calendar"},
         {"sbAnsShoppingList", A::MItemAnsEinkaufsliste, "kulinaro-shopping-list"},
         {"sbAnsTippsTricks", A::MItemAnsTippsTricks, "help-hint"},
         {"sbAnsLog", A::MItemAnsLogbuch, "document-open-recent"},
         {"sbAnsKalender", A::MItemAnsErnaehrungsKalender, "kulinaro-diet-calendar"},
         {"sbAnsBrennwertRechner", A::MItemAnsBrennwertRechner, "accessories-calculator"}},
    };
    // Out of its menu the copy command says what it copies; beside the button
    // that shows the meal plan, this one makes a new one.
    m_actions[A::MItemBeaKopRezept]->setIconText(QStringLiteral("Rezept kopieren"));
    // The tool tips below are made from the icon text, so these two texts must be set before the
    // loop.
    m_actions[A::MItemDatNeuSpeiseplan]->setIconText(QStringLiteral("Neuer Speiseplan"));
    // A separator goes before every group but the first, which starts on the still empty toolbar.
    for (const auto &group : groups) {
        if (!Toolbar->actions().isEmpty())
            Toolbar->addSeparator();
        for (const TButton &button : group) {
            QAction *action = m_actions[button.Action];
            // The menus keep their text: the icon shows on the button only.
            action->setIconVisibleInMenu(false);
            action->setIcon(ToolbarIcon(button.Icon));
            // The tool tip is the icon text as plain text, so the mnemonic marks of a menu caption
            // do not show in it.
            action->setToolTip(PlainToolTip(action->iconText()));
            QWidget *glyph = AddToolButton(*Toolbar, action, button.Name);
            // The style's margins would push the last buttons into the overflow.
            glyph->setFixedSize(Toolbar->iconSize() + QSize(4, 6));
            // The button's tool tip is also shown as a status hint.
            TStatusHints::ShowToolTip(*glyph);
        }
    }
}

// Panels 0 and 1 are status panels and panels 2 and 3 plain labels; only panel 3 has no fixed
// width and takes the rest of the bar.
void TRecMainForm::CreateStatusBar()
{
    // A width of 0 leaves the panel without a fixed width.
    static constexpr int widths[StatusPanelCount] = {180, 18, 180, 0};
    auto *panel2 = new QWidget(statusBar());
    auto *stack = new QGridLayout(panel2);
    stack->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < StatusPanelCount; ++i) {
        QLabel *panel = i < 2 ? new TStatusPanel(statusBar()) : new TPlainLabel(statusBar());
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        m_panels.push_back(panel);
    }
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->addWidget(m_panels[0]);
    statusBar()->addWidget(m_panels[1]);
    // The progress bar lies over panel 2 while an operation runs.
    ProgressBar->setObjectName(QStringLiteral("progressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedWidth(widths[2]);
    ProgressBar->hide();
    // Panel 2 and the progress bar share the same grid cell; SetProgressVisible shows exactly one
    // of them.
    stack->addWidget(m_panels[2], 0, 0);
    stack->addWidget(ProgressBar, 0, 0);
    statusBar()->addWidget(panel2);
    // Stretch factor 1 lets the hint panel take all width left over.
    statusBar()->addWidget(m_panels[3], 1);
}

// Each settings file's read state decides, through MayWriteOver, whether writeSettings may later
// write it; a file that was not read is reported once here and then left alone.
void TRecMainForm::readSettings()
{
    m_machineSettingsRead = ReadMachineSettings(MachineSettingsFile());
    // Fills the list layout, the recent databases and the recipe filter from the user settings
    // file.
    m_userSettingsRead = ReadUserSettings(UserSettingsFile(), m_layout, m_recentDatabases, m_data.Recipes().Filter());
    const QString notSaved = QStringLiteral("Die Einstellungen dieser Sitzung werden nicht darin gespeichert");
    for (const auto &[state, file] : {std::pair(m_machineSettingsRead, MachineSettingsFile()),
                                      std::pair(m_userSettingsRead, UserSettingsFile())}) {
        if (!MayWriteOver(state))
            PromptService().ShowError(UnreadFileText(file, notSaved, state));
    }
    // The data takes its list settings after the files have been read, then the filter controls
    // show the filter just read.
    m_data.TakeListSettings();
    FilterPane->FilterToControls();
    RestoreWindowPlacement(*this, UserSettingsFile(), PlacementSection);
    // Applied after the placement so the column layout from m_layout is set on the already placed
    // window.
    applyLayout();
    // Down from the last run, the viewer shows the first recipe chosen.
    if (QAction *viewer = SlotToggle(RecipeSlots().RecipeTextToggle))
        viewer->setChecked(Settings.ShowRecipeText);
}

// The inverse of takeLayout: widths, column positions, grouping boxes, sort order and filter pane
// visibility come from m_layout.
void TRecMainForm::applyLayout()
{
    QHeaderView *header = VTRecipes->header();
    // The columns follow the recipes they show, but for those the user sized.
    KeepColumnsFitted(*VTRecipes, 0);
    for (int i = 0; i < RecipeListColumnCount; ++i)
        RestoreUserColumnWidth(*VTRecipes, i, m_layout.Widths[std::size_t(i)]);
    // Positions are visual indexes; moving in order of the wanted position
    // lands every column where it belongs.
    std::vector<int> order(RecipeListColumnCount);
    for (int i = 0; i < RecipeListColumnCount; ++i)
        order[std::size_t(i)] = i;
    // Example: Positions {2, 0, 1} for columns 0, 1, 2 sort to order {1, 2, 0}; target 0 moves
    // column 1 to the front, target 1 moves column 2 next, and column 0 ends last. The stable sort
    // keeps equal positions in column order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_layout.Positions[std::size_t(a)] < m_layout.Positions[std::size_t(b)];
    });
    for (int target = 0; target < RecipeListColumnCount; ++target)
        header->moveSection(header->visualIndex(order[std::size_t(target)]), target);
    CBGroupedList->setChecked(m_layout.Grouping.Grouped);
    CBGroupByKind->setChecked(m_layout.Grouping.GroupByKind);
    CBMainGroupsOnly->setChecked(m_layout.Grouping.MainGroupsOnly);
    VTRecipes->Model().SetOptions(m_layout.Grouping);
    // A stored direction of 1 means descending; any other value sorts ascending.
    const Qt::SortOrder order2 = m_layout.SortDirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    VTRecipes->Model().SetSortColumn(m_layout.SortColumn, order2);
    // The header's indicator is set to the same column and order as the model, so both agree from
    // the start.
    header->setSortIndicator(m_layout.SortColumn, order2);
    PanelLeft->setVisible(m_layout.FilterVisible);
    m_actions[TMainAction::MItemAnsRezeptfilter]->setChecked(m_layout.FilterVisible);
}

// Collects into m_layout what applyLayout restores; positions are stored as the visual index of
// each logical column.
void TRecMainForm::takeLayout()
{
    QHeaderView *header = VTRecipes->header();
    for (int i = 0; i < RecipeListColumnCount; ++i) {
        m_layout.Widths[std::size_t(i)] = UserColumnWidth(*VTRecipes, i);
        m_layout.Positions[std::size_t(i)] = header->visualIndex(i);
    }
    m_layout.Grouping = VTRecipes->Model().Options();
    m_layout.SortColumn = VTRecipes->Model().SortColumn();
    m_layout.SortDirection = VTRecipes->Model().SortOrder() == Qt::DescendingOrder ? 1 : 0;
    // isVisibleTo(this) gives the pane's own visibility even while the window itself is hidden or
    // closing.
    m_layout.FilterVisible = PanelLeft->isVisibleTo(this);
    const TRecipe *focused = VTRecipes->GetFocusedRecipe();
    // No focused recipe is stored as 0.0, which FormActivate skips.
    m_layout.LastDatasetID = focused ? focused->ID() : 0.0;
}

// The layout is taken first so the user file receives the state on screen; the machine file is
// written on its own read state, independent of the user file.
void TRecMainForm::writeSettings()
{
    takeLayout();
    // Settings that were never read would replace the user's own.
    if (MayWriteOver(m_machineSettingsRead))
        WriteMachineSettings(MachineSettingsFile());
    if (!MayWriteOver(m_userSettingsRead))
        return;
    WriteUserSettings(UserSettingsFile(), m_layout, m_recentDatabases, m_data.Recipes().Filter());
    SaveWindowPlacement(*this, UserSettingsFile(), PlacementSection);
}

// m_shown makes the start-up run once only, though the window may be shown again after being
// hidden.
void TRecMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
    // The start-up work runs once the window is on the screen.
    QTimer::singleShot(0, this, &TRecMainForm::FormActivate);
}

// Only after start-up has finished does regaining activation refresh the focus-dependent state.
void TRecMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_started)
        VTRecipesFocusChanged();
}

// The command line names a database, meal plan, shopping list and diet calendar; the database is
// kept only if it names an existing file, the other three are checked in FormActivate.
void TRecMainForm::FormShow()
{
    QString database;
    ParseCommandLine(m_arguments, database, m_commandLineMealPlan, m_commandLineShoppingList,
                     m_commandLineDietCalendar);
    // It replaces the remembered database once it opened.
    if (!database.isEmpty() && QFileInfo(database).isFile())
        m_commandLineDatabase = database;
    UpdateCaption();
    UpdateListColumns();
    // Same minimum height rule as MItemAnsRezeptfilterClick, chosen by whether the filter pane is
    // meant to show.
    setMinimumHeight(m_layout.FilterVisible ? std::min(MinimumHeightWithFilter, maximumHeight())
                                            : MinimumHeightWithoutFilter);
    m_data.ClipboardChange();
}

// Answering No or failing to import both end with a message that the units come from the recipe
// file; cancelling the file dialog returns without a message. In every such case ScaleUnitsLoaded
// stays false.
void TRecMainForm::askForScaleUnits()
{
    const TModalResult answer = PromptService().Message(
        TMsgKind::Error,
        QStringLiteral("Die Maßeinheiten konnten nicht geladen werden. Möchten Sie jetzt Maßeinheiten aus einer "
                       "CSV-Datei importieren?"),
        TMsgButton::Yes | TMsgButton::No);
    if (answer != TModalResult::mrYes) {
        PromptService().ShowInformation(QStringLiteral("Die Maßeinheiten werden aus der Rezeptdatei geladen."));
        return;
    }
    // The shared open-dialog request is reused; its file name is cleared so no earlier file is
    // preselected.
    TFileDialogRequest &request = m_data.OpenDlg();
    request.FileName.clear();
    request.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");
    request.Title = QStringLiteral("Maßeinheiten importieren");
    if (!PromptService().OpenFileDialog(request))
        return;
    if (m_data.ScaleUnits().ImportFromCSV(request.FileName, 2) == TFileResult::Success) {
        ScaleUnitsLoaded = m_data.SaveScaleUnits();
        UnitsLoaded = true;
        // When the imported units could not be saved on their own, FormActivate marks them
        // modified once the database has opened, so they are saved with it.
        m_importedUnitsAwaitDatabase = !ScaleUnitsLoaded;
        if (!ScaleUnitsLoaded)
            PromptService().ShowError(QStringLiteral("Die importierten Maßeinheiten konnten nicht gespeichert werden. "
                                                     "Sie werden statt dessen in der Rezeptdatei gespeichert."));
    } else {
        const QString &reason = m_data.ScaleUnits().ImportErrorText();
        // The import's own error text is put first, followed by a blank line, only when it is not
        // empty.
        PromptService().ShowError((reason.isEmpty() ? QString() : reason + QStringLiteral("\n\n"))
                                  + QStringLiteral("Es konnten keine Maßeinheiten importiert werden. Sie werden statt "
                                                   "dessen aus der Rezeptdatei geladen."));
    }
}

// Runs once, queued after the first show: scale units, database, last focused recipe, command-line
// files, then grouping, the list and the deferred update or import check.
void TRecMainForm::FormActivate()
{
    if (!StartupPending)
        return;
    if (MainWindowSlots().ShowSplash)
        MainWindowSlots().ShowSplash();
    if (!ScaleUnitsLoaded)
        askForScaleUnits();
    // As for the menu's open, a database on the command line that cannot be
    // read leaves the remembered one: that one opens and stays remembered.
    if (m_commandLineDatabase.isEmpty() || !openDatabaseAtStart(m_commandLineDatabase)) {
        const QString database = Settings.Current_FileName;
        if (database.isEmpty() || !QFileInfo(database).isFile()) {
            Settings.Current_FileName.clear();
            // With no database to open, the filter lists are still filled here.
            FillFilterLists();
        } else if ((!m_commandLineDatabase.isEmpty() && SameFilePath(database, m_commandLineDatabase))
                   || !openDatabaseAtStart(database)) {
            Settings.Current_FileName.clear();
        }
    }
    if (m_importedUnitsAwaitDatabase) {
        // The database just opened counts as saved: the units are its change.
        m_data.ScaleUnits().SetModified(true);
        m_importedUnitsAwaitDatabase = false;
    }
    // Focuses the recipe that had focus at the last close, if it is still in the database.
    if (m_layout.LastDatasetID != 0.0)
        if (const TRecipe *recipe = m_data.Recipes().FindByID(m_layout.LastDatasetID))
            VTRecipes->FocusRecipe(recipe);
    // The meal plan opens only if the file exists and a plan window has filled the slot.
    if (!m_commandLineMealPlan.isEmpty() && QFileInfo(m_commandLineMealPlan).isFile() && PlanSlots().OpenMealPlan)
        PlanSlots().OpenMealPlan(m_commandLineMealPlan);
    if (!m_commandLineShoppingList.isEmpty() && QFileInfo(m_commandLineShoppingList).isFile()) {
        // The shopping list file name is remembered before the open, whether or not the open
        // succeeds.
        Settings.Shoppinglist_FileName = m_commandLineShoppingList;
        // Set by the open when it ran out of memory, so the error text can say the reading
        // stopped.
        bool outOfMemory = false;
        if (m_data.OpenShoppingListFile(m_commandLineShoppingList, &outOfMemory) != TFileResult::Success)
            PromptService().ShowError(ReadStoppedText(ReadErrorText(m_commandLineShoppingList), outOfMemory));
        else if (PlanSlots().ShowShoppingList)
            PlanSlots().ShowShoppingList();
    }
    if (!m_commandLineDietCalendar.isEmpty() && QFileInfo(m_commandLineDietCalendar).isFile()) {
        Settings.Dietlist_FileName = m_commandLineDietCalendar;
        if (DietSlots().ShowDietCalendar)
            DietSlots().ShowDietCalendar();
    }
    if (MainWindowSlots().StartupFinished)
        MainWindowSlots().StartupFinished();
    // Cleared before the list refill, so that CBGroupedListChange fills the list with the grouping
    // from the restored check boxes.
    StartupPending = false;
    CBGroupedListChange();
    // At most one of the two runs, after this activation has returned.
    if (Settings.AutomatischesUpdate && UpdaterAvailable()) {
        QTimer::singleShot(0, this, [] {
            if (MainWindowSlots().CheckForUpdate)
                MainWindowSlots().CheckForUpdate(false);
        });
    } else if (Settings.AutoImportRecipes && (!Settings.ExchangeFolder.isEmpty() || !Settings.LocalRecipeExchange)) {
        QTimer::singleShot(0, this, [] {
            if (MainWindowSlots().ImportFromExchangeFolder)
                MainWindowSlots().ImportFromExchangeFolder();
        });
    }
    // From now on activation changes refresh the focus state in changeEvent.
    m_started = true;
    UpdateActions();
}

// A database with unreadable sections counts as opened, with a second message naming them; any
// other failure shows an error and returns false so the caller can fall back.
bool TRecMainForm::openDatabaseAtStart(const QString &fileName)
{
    const TFileResult result = openDatabase(fileName);
    if (result != TFileResult::Success && result != TFileResult::SectionUnreadable) {
        PromptService().ShowError(m_data.DatabaseReadErrorText(fileName));
        return false;
    }
    if (result == TFileResult::SectionUnreadable)
        PromptService().ShowError(m_data.UnreadSectionsText(fileName));
    // Stored by its canonical path in the recent list, capped at RecentDatabaseCount entries, and
    // the recent menu is rebuilt to match.
    AddToMRUList(CanonicalPath(fileName), m_recentDatabases, RecentDatabaseCount, true);
    rebuildRecentMenu();
    return true;
}

void TRecMainForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window and the program open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Settings that find no memory stay as they were: the program still ends.
    try {
        writeSettings();
    } catch (const std::bad_alloc &) {
    }
    // Settings are written before the other windows close; Closed is emitted last, after every
    // window has been asked to close.
    event->accept();
    closeOtherWindows();
    Q_EMIT Closed();
}

// The program ends with its main window: the windows beside it close too, their
// unsaved changes asked about above, so that none keeps the program running.
void TRecMainForm::closeOtherWindows()
{
    // The diet calendar was already asked about in FormCloseQuery; this slot is called before its
    // window closes.
    if (DietSlots().LeaveDietCalendarUnsaved)
        DietSlots().LeaveDietCalendarUnsaved();
    // Only visible top-level windows without a parent are closed; this window and child windows
    // are skipped.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && !window->parentWidget())
            window->close();
}

bool TRecMainForm::FormCloseQuery()
{
    // What a cell of a window beside this one holds counts for the questions; a
    // slip there is told first, and "Ja" to any of them stops the quitting
    // there, as a save stops at it. "Nein" leaves it with its window.
    bool taken = true;
    // Every window is visited without stopping at the first failure, so each one ends its open
    // cell edit.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!EndOpenCellEdits(*window))
            taken = false;
    // The enabled state of the save action is the test for unsaved database or food table changes
    // throughout the question below.
    QAction *save = m_actions[TMainAction::MItemDatSpeichern];
    // False when the program stays open.
    const auto databaseSavedOrLeft = [this, save, taken] {
        UpdateModifiedState();
        if (!save->isEnabled())
            return true;
        // The question names the recipe database when it is modified, otherwise the food table.
        const QString question = m_data.RecipeDBModified()
                                     ? QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?")
                                     : QStringLiteral("Sollen die Änderungen an der Lebensmitteltabelle gespeichert werden?");
        const TModalResult answer = PromptService().Ask(question, YesNoCancel);
        if (answer == TModalResult::mrCancel)
            return false;
        if (answer == TModalResult::mrYes) {
            if (!taken)
                return false;
            MItemDatSpeichernClick();
            if (save->isEnabled())
                return false;
        }
        return true;
    };
    if (!databaseSavedOrLeft())
        return false;
    // Answered "Nein": its changes are not asked about a second time.
    const bool databaseLeftUnsaved = m_data.RecipeDBModified() || m_data.FoodTableModified();
    // A failed save of the meal plan, shopping list or calendar does not stop the questions, but
    // the result is false at the end, so the program stays open.
    bool allSaved = true;
    if (m_data.MenuList().Modified()) {
        const TModalResult answer = PromptService().Ask(
            QStringLiteral("Sollen die Änderungen am aktuellen Speiseplan gespeichert werden?"), YesNoCancel);
        if (answer == TModalResult::mrCancel || (answer == TModalResult::mrYes && !taken))
            return false;
        if (answer == TModalResult::mrYes && !m_data.SaveMenuPlan(false))
            allSaved = false;
    }
    if (m_data.ShoppingList().Modified()) {
        const TModalResult answer = PromptService().Ask(
            QStringLiteral("Sollen die Änderungen an der aktuellen Einkaufsliste gespeichert werden?"), YesNoCancel);
        if (answer == TModalResult::mrCancel || (answer == TModalResult::mrYes && !taken))
            return false;
        if (answer == TModalResult::mrYes && !m_data.SaveShoppingList(false))
            allSaved = false;
    }
    // Counts as unmodified when the calendar window has not filled the slot.
    const auto calendarModified = [] { return DietSlots().DietCalendarModified && DietSlots().DietCalendarModified(); };
    if (calendarModified()) {
        const TModalResult answer = PromptService().Ask(
            QStringLiteral("Sollen die Änderungen am aktuellen Ernährungskalender gespeichert werden?"), YesNoCancel);
        if (answer == TModalResult::mrCancel || (answer == TModalResult::mrYes && !taken))
            return false;
        if (answer == TModalResult::mrYes) {
            if (DietSlots().SaveDietCalendar)
                DietSlots().SaveDietCalendar();
            // The calendar counts as saved only if it is no longer modified after the save slot
            // ran.
            if (calendarModified())
                allSaved = false;
        }
    }
    // Saving the diet calendar can take the usage dates of its recipes over
    // into the database: a change made while closing is asked about too.
    if (!databaseLeftUnsaved && (m_data.RecipeDBModified() || m_data.FoodTableModified()) && !databaseSavedOrLeft())
        return false;
    return allSaved;
}

// Toggles the pane from its own visibility, stores the new state in m_layout so the next write
// keeps it, and adjusts the minimum height the same way as FormShow.
void TRecMainForm::MItemAnsRezeptfilterClick()
{
    const bool visible = !PanelLeft->isVisibleTo(this);
    PanelLeft->setVisible(visible);
    m_layout.FilterVisible = visible;
    setMinimumHeight(visible ? std::min(MinimumHeightWithFilter, maximumHeight()) : MinimumHeightWithoutFilter);
    UpdateActions();
}

void TRecMainForm::SetUpdaterFile(const QString &fileName)
{
    m_updaterFile = fileName;
    // The update command shows only while the updater file is an existing executable.
    m_actions[TMainAction::MItemPrgUpdate]->setVisible(UpdaterAvailable());
}

bool TRecMainForm::UpdaterAvailable() const
{
    const QFileInfo updater(m_updaterFile);
    // The path must be an existing file and executable; a folder or a file without execute
    // permission counts as unavailable.
    return updater.isFile() && updater.isExecutable();
}

void TRecMainForm::MItemPrgUpdateClick()
{
    // A missing updater is reported here; otherwise the check runs with true, while the start-up
    // check in FormActivate passes false.
    if (!UpdaterAvailable()) {
        PromptService().ShowError(QStringLiteral("Das Updateprogramm \"kulinaro-updater\" wurde nicht gefunden. Ein "
                                                 "automatisches Update ist nicht möglich."));
        return;
    }
    if (MainWindowSlots().CheckForUpdate)
        MainWindowSlots().CheckForUpdate(true);
}

void TRecMainForm::MItemHlfInfoClick()
{
    // The info dialog gets the update command as a callback, so it can start the same check.
    TInfoDlg dialog(this, [this] { MItemPrgUpdateClick(); });
    ExecInPlace(dialog);
}

// A grouped list hides the filter pane's group criterion and enables the by-kind box; ungrouped,
// the criterion shows and the box is off. The options and the list follow through
// ComboFiltGroupChange.
void TRecMainForm::CBGroupedListChange()
{
    const bool grouped = CBGroupedList->isChecked();
    FilterPane->ShowGroupCriterion(!grouped);
    CBGroupByKind->setEnabled(grouped);
    ComboFiltGroupChange();
}

void TRecMainForm::MItemLstFilterClick()
{
    if (!RecipeSlots().EditListFilter)
        return;
    // The filter is edited on a copy, so a cancelled edit leaves the live filter untouched; only
    // an accepted edit is assigned back.
    TRecipeFilter &filter = *m_data.Recipes().Filter();
    TRecipeFilter copy;
    copy.Assign(filter);
    if (RecipeSlots().EditListFilter(copy)) {
        // The filter's own event refills the list.
        filter.Assign(copy);
        FilterPane->ShowFilter();
    }
    // The status bar is repainted whether or not the edit was accepted.
    RepaintStatusBar();
}

void TRecMainForm::MItemLstFilterZuruecksetzenClick()
{
    // Leaving search mode after the reset brings back the grouped, filtered list.
    ResetFilter();
    SetSearchMode(false);
}

void TRecMainForm::ResetFilter()
{
    FilterPane->ResetFilter();
}

void TRecMainForm::CheckFilterOrigin()
{
    FilterPane->CheckFilterOrigin();
}

void TRecMainForm::UpdateModifiedState()
{
    // Set here as well as in UpdateActions, because UpdateActions does nothing before the commands
    // are made.
    m_actions[TMainAction::MItemDatSpeichern]->setEnabled(m_data.RecipeDBModified() || m_data.FoodTableModified());
    UpdateActions();
    UpdateCaption();
    RepaintStatusBar();
}

void TRecMainForm::UpdateCaption()
{
    setWindowTitle(MainWindowCaption(ApplicationTitle, Settings.Current_FileName, m_data.RecipeDBModified()));
}

void TRecMainForm::ShowRecipeCount()
{
    // Panel 0 shows the displayed count against the total recipe count.
    SetStatusText(0, RecipeCountText(m_displayedCount, m_data.Recipes().Count()));
    updateStatusPanels();
}

void TRecMainForm::FillRecipeList(bool keepFocus)
{
    // While fills are held, the request is only recorded; KeepFocus is ANDed, so one request
    // without focus keeping wins: true then false ends as false.
    if (m_heldFill.Holding) {
        m_heldFill.Asked = true;
        m_heldFill.KeepFocus = m_heldFill.KeepFocus && keepFocus;
        return;
    }
    std::vector<TRecipe *> recipes;
    // In search mode the list shows the search results; otherwise every recipe that matches the
    // filter.
    if (SearchMode()) {
        recipes = m_data.ResultList().Recipes();
    } else {
        const TRecipeList &all = m_data.Recipes();
        // The full recipe count is reserved as the upper bound of the matches.
        recipes.reserve(std::size_t(all.Count()));
        for (int i = 0; i < all.Count(); ++i)
            if (all.Items(i)->MatchesFilter())
                recipes.push_back(all.Items(i));
    }
    m_displayedCount = VTRecipes->Fill(recipes, keepFocus);
    // Search hits are fully expanded, so every level of a hit is visible.
    if (SearchMode())
        VTRecipes->expandAll();
    ShowRecipeCount();
    // The count and the focus-dependent state are refreshed after every fill.
    VTRecipesFocusChanged();
}

// The group column shows only while the list is ungrouped; columns tagged 100 to 105 show only
// when their user field has a caption, e.g. tag 103 checks field 3; all others follow
// m_layout.Visible.
void TRecMainForm::UpdateListColumns()
{
    QHeaderView *header = VTRecipes->header();
    for (int i = 0; i < RecipeListColumnCount; ++i) {
        const int tag = RecipeListColumns()[std::size_t(i)].Tag;
        bool shown = m_layout.Visible[std::size_t(i)];
        if (i == GroupColumn)
            shown = !VTRecipes->Model().Options().Grouped;
        else if (tag >= 100 && tag <= 105)
            shown = !m_data.Recipes().GetUserFieldCaption(tag - 100).isEmpty();
        header->setSectionHidden(i, !shown);
    }
    // Tells the view that all header captions may have changed, since the user field captions can
    // be renamed.
    VTRecipes->Model().headerDataChanged(Qt::Horizontal, 0, RecipeListColumnCount - 1);
    // Both sort menus are rebuilt so they list only the columns now visible.
    BuildSortMenu(m_sortMenu);
    BuildSortMenu(m_listSortMenu);
}

// Does nothing for a null menu. Hidden columns get no entry; the current sort column's entry is
// checked, and the entries of one action group exclude each other.
void TRecMainForm::BuildSortMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->clear();
    auto *group = new QActionGroup(menu);
    QHeaderView *header = VTRecipes->header();
    for (int i = 0; i < RecipeListColumnCount; ++i) {
        if (header->isSectionHidden(i))
            continue;
        QAction *item = menu->addAction(VTRecipes->model()->headerData(i, Qt::Horizontal).toString());
        item->setCheckable(true);
        item->setChecked(i == VTRecipes->Model().SortColumn());
        item->setData(i);
        group->addAction(item);
        // A sort chosen from the menu always sorts ascending, and sets the header indicator to
        // match.
        ConnectActionCommand(item, this, [this, i] {
            VTRecipes->header()->setSortIndicator(i, Qt::AscendingOrder);
            VTRecipes->Model().sort(i, Qt::AscendingOrder);
        });
    }
}

void TRecMainForm::FillFilterLists()
{
    FilterPane->FillFilterLists();
}

// The options are set on the model before UpdateListColumns, which reads the model's Grouped
// option for the group column; the list is then refilled keeping the focus.
void TRecMainForm::ComboFiltGroupChange()
{
    TRecipeListOptions options;
    options.Grouped = CBGroupedList->isChecked();
    options.GroupByKind = CBGroupByKind->isChecked();
    options.MainGroupsOnly = CBMainGroupsOnly->isChecked();
    VTRecipes->Model().SetOptions(options);
    // Expand buttons only where there is something to expand.
    VTRecipes->setRootIsDecorated(options.Grouped);
    // The main-groups-only box shows only while the list is grouped.
    CBMainGroupsOnly->setVisible(options.Grouped);
    FilterPane->ApplyFilterControls();
    UpdateListColumns();
    FillRecipeList(true);
}

bool TRecMainForm::SearchMode() const
{
    return FilterPane->SearchMode();
}

void TRecMainForm::SetSearchMode(bool searchMode)
{
    // Setting the mode it already has does nothing.
    if (searchMode == SearchMode())
        return;
    FilterPane->SetSearchMode(searchMode);
    if (searchMode) {
        // Entering search mode shows the filter pane if it was hidden.
        if (!PanelLeft->isVisibleTo(this))
            MItemAnsRezeptfilterClick();
        // The list shows every level of the hits.
        FillRecipeList(false);
    } else {
        // Leaving search mode reapplies the grouping, which refills the list keeping the focus.
        CBGroupedListChange();
    }
}

// Shows a new search result: refills the list if already searching, otherwise switches into search
// mode, which fills it.
void TRecMainForm::ShowSearchResult()
{
    if (SearchMode())
        FillRecipeList(false);
    else
        SetSearchMode(true);
}

void TRecMainForm::SetProgressVisible(bool visible)
{
    // Panel 2 and the progress bar share one cell, so exactly one of them shows.
    ProgressBar->setVisible(visible);
    m_panels[2]->setVisible(!visible);
}

void TRecMainForm::SetProgressMax(int max)
{
    ProgressBar->setMaximum(max);
}

void TRecMainForm::SetProgressPosition(int position)
{
    ProgressBar->setValue(position);
}

int TRecMainForm::ProgressPosition() const
{
    return ProgressBar->value();
}

void TRecMainForm::SetStatusText(int panel, const QString &text)
{
    // A panel index outside the panel count is ignored; StatusText returns an empty string for it.
    if (panel >= 0 && panel < StatusPanelCount)
        m_panels[std::size_t(panel)]->setText(text);
}

QString TRecMainForm::StatusText(int panel) const
{
    return panel >= 0 && panel < StatusPanelCount ? m_panels[std::size_t(panel)]->text() : QString();
}

void TRecMainForm::RepaintStatusBar()
{
    updateStatusPanels();
    statusBar()->update();
}

void TRecMainForm::SetSearchEnabled(bool enabled)
{
    // Search and replace stay disabled while no search slot is filled, whatever the caller passes.
    m_actions[TMainAction::MItemBeaSuchen]->setEnabled(enabled && bool(RecipeSlots().AskSearch));
}

void TRecMainForm::SetReplaceEnabled(bool enabled)
{
    m_actions[TMainAction::MItemBeaErsetzen]->setEnabled(enabled && bool(RecipeSlots().AskSearch));
}

void TRecMainForm::SetPasteEnabled(bool enabled)
{
    m_actions[TMainAction::MItemBeaEinProgramm]->setEnabled(enabled);
    // The paste sub-menu follows both clipboards.
    UpdateActions();
}

// Before the recipe commands exist the entries get no handler; the group menus additionally allow
// choosing several groups.
void TRecMainForm::SetAttributeMenu(TAttributeMenu which, const TMenuEntries &entries)
{
    QMenu &menu = *m_attributeMenus.at(which);
    ApplyMenuEntries(menu, entries, m_recipeCommands ? m_recipeCommands->AttributeMenuHandler(which) : nullptr);
    if (which == TAttributeMenu::RecipeGroup || which == TAttributeMenu::ListGroup)
        TRecipeCommands::AllowSeveralGroups(menu);
}

void TRecMainForm::UpdateActions()
{
    // Returns until the constructor has made every command, since the command groups below are
    // used unconditionally.
    if (!m_commandsMade)
        return;
    m_actions[TMainAction::MItemDatSpeichern]->setEnabled(m_data.RecipeDBModified() || m_data.FoodTableModified());
    m_actions[TMainAction::MItemAnsRezeptfilter]->setChecked(PanelLeft->isVisibleTo(this));
    m_actions[TMainAction::MItemPrgUpdate]->setVisible(UpdaterAvailable());
    FilterPane->SetEditFilterEnabled(bool(RecipeSlots().EditListFilter));
    // Sub-menus the commands of other windows fill stay off while empty.
    for (QMenu *menu : findChildren<QMenu *>())
        if (menu != m_recentMenu && menu->parentWidget() && qobject_cast<QMenu *>(menu->parentWidget()))
            menu->menuAction()->setEnabled(!menu->isEmpty());
    UpdateDatabaseActions();
    // The command groups narrow the states of the list commands they share.
    updateListCommandStates();
    // The three command groups update their states after the shared list command states.
    m_recipeCommands->UpdateStates();
    m_valueCommands->UpdateStates();
    m_usageCommands->UpdateStates();
    UpdateEditViewActions();
    UpdateImportActions();
    UpdateListMenuActions();
}
