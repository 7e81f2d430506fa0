#pragma once

#include "app/MainActions.h"
#include "app/MainSettings.h"
#include "model/FileResult.h"
#include "util/WindowServices.h"
#include "util/WindowSlotScope.h"
#include "util/slots/MainSlots.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolBar;
class TData;
class TFileList;
class TFilterPane;
class TRecipe;
class TRecipeGroup;
class TRecipeCommands;
class TRecipeUsageCommands;
class TRecipeValueCommands;
class TRecipeListView;
class TRecipePreview;
class TStatusPanel;
struct TSearchOptions;

// The main window: the recipe list with its filter pane, the program's menus and
// toolbar, the start-up work of its first activation and the questions before
// the program ends. It reads both settings files when it is made and writes
// them when it closes.
class TRecMainForm : public QMainWindow, public TMainWindowServices {
    Q_OBJECT
public:
    // arguments: the command line without the program name.
    TRecMainForm(TData &data, const QStringList &arguments, QWidget *parent = nullptr);
    ~TRecMainForm() override;

    [[nodiscard]] TRecipeListView &RecipeList() const { return *VTRecipes; }
    [[nodiscard]] const QStringList &RecentDatabases() const { return m_recentDatabases; }
    [[nodiscard]] const TRecipeListLayout &Layout() const { return m_layout; }
    // Where the updater is looked for; tests point it elsewhere.
    void SetUpdaterFile(const QString &fileName);
    [[nodiscard]] QString UpdaterFile() const { return m_updaterFile; }
    // An executable updater lies where it is looked for.
    [[nodiscard]] bool UpdaterAvailable() const;
    // The start-up work is done.
    [[nodiscard]] bool Started() const { return m_started; }

    // The recipe list (see TMainWindowServices).
    void UpdateModifiedState() override;
    void UpdateCaption() override;
    void ShowRecipeCount() override;
    void FillRecipeList(bool keepFocus) override;
    void UpdateListColumns() override;
    void FillFilterLists() override;
    void ComboFiltGroupChange() override;
    void SetSearchMode(bool searchMode) override;
    [[nodiscard]] bool SearchMode() const override;
    // Shows the result list: refilled in search mode, else by switching to it.
    void ShowSearchResult();
    void SetProgressVisible(bool visible) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    [[nodiscard]] int ProgressPosition() const override;
    void SetStatusText(int panel, const QString &text) override;
    [[nodiscard]] QString StatusText(int panel) const override;
    void RepaintStatusBar() override;
    void SetSearchEnabled(bool enabled) override;
    void SetReplaceEnabled(bool enabled) override;
    void SetPasteEnabled(bool enabled) override;
    void SetAttributeMenu(TAttributeMenu which, const TMenuEntries &entries) override;

    // The grouping check boxes changed: applies them and refills the list.
    void CBGroupedListChange();
    // The filter pane (see TFilterPane).
    void ResetFilter();
    void CheckFilterOrigin();
    // Fills a sort menu with one radio item per shown column.
    void BuildSortMenu(QMenu *menu);
    // Enabled and checked states of every command from the window's state.
    void UpdateActions();
    // A command of the window or of one of its command groups.
    [[nodiscard]] QAction *Action(TMainAction id) const { return m_actions[id]; }
    // Makes the command of that id on the window; the command groups make theirs through it.
    QAction *MakeCommand(TMainAction id, const TActionLook &look);
    // A menu of the window; the command groups add theirs through AddMenu.
    [[nodiscard]] QMenu *Menu(TMainMenu id) const { return m_menus[id]; }
    QMenu *AddMenu(TMainMenu id, QMenu *menu);

    // Commands.
    // The settings dialog on a page (none: every page), applied to the list on OK.
    void ShowSettingsDialog(const QString &page);
    void MItemPrgEinstellungenClick();
    void MItemDatSpeichernClick();
    // The database menu (RecMainFormDatabase.cpp).
    void MItemDatNeuRezeptdateiClick();
    void MItemDatNeuSpeiseplanClick();
    void MItemDatNeuEinkaufslisteClick();
    void MItemDatNeuErnaehrungskalenderClick();
    void MItemDatOefRezeptdateiClick();
    void MItemDatOefSpeiseplanClick();
    void MItemDatOefEinkaufslisteClick();
    void MItemDatOefErnaehrungskalenderClick();
    // An entry of "Erneut öffnen": the database named by its hint.
    void MItemDatNeuOeffnenClick(const QString &fileName);
    void MItemDatSpeichernAlsClick();
    void MItemDatErstSpeiseplanClick();
    void MItemDatErstRezeptvorschlaegeClick();
    void MItemDatRezeptgruppenClick();
    void MItemDatLaenderClick();
    void MItemDatPersonenClick();
    void MItemDatBenutzerfelderClick();
    void MItemDatZubereitungsdatenClick();
    void MItemDatEigenschaftenClick();
    void MItemDatWiederherstellenClick();
    void MItemAnsRezeptfilterClick();
    void MItemPrgUpdateClick();
    void MItemHlfInfoClick();
    void MItemLstFilterClick();
    void MItemLstFilterZuruecksetzenClick();
    // The list menu (RecMainFormListMenu.cpp).
    void MItemLstNeuGruppeClick();
    void MItemLstNeuGattungClick();
    void MItemLstDruckenClick();
    void MItemLstExportierenClick();
    // ingredient: the position of the focused recipe's ingredient.
    void MItemLstAehnlicheClick(int ingredient);
    void MItemLstNamNurNameClick(bool withKind);
    void MItemLstSpaltenpositionenClick();
    // level 0 opens every row, 1 the group rows only, 2 none.
    void MItemLstDatAlleClick(int level);
    void MItemLstAusAllesClick(bool recipesOnly);
    // The recipe import and export commands (RecMainFormImport.cpp); asked: the
    // user chose the command, else it runs after the start without a word. The
    // creation-date import is offered in developer mode only.
    void MItemRezImportierenClick();
    void MItemRezImpRezeptdateiClick();
    void MItemRezImpTextdateiClick();
    void MItemRezImpAustauschordnerClick(bool asked);
    void MItemRezImpErstellungsdatenClick();
    void MItemRezExportierenClick();
    // The edit menu (RecMainFormEdit.cpp); cut is copy with cut marks.
    void MItemBeaKopRezeptClick(bool cut);
    void MItemBeaKopTextRTFClick();
    void MItemBeaKopTextRezKonvClick();
    void MItemBeaKopRezeptAlsBildClick();
    void MItemBeaEinProgrammClick();
    void MItemBeaEinWindowsClick();
    void MItemBeaSuchenClick();
    void MItemBeaWeitersuchenClick();
    void MItemBeaErsetzenClick();
    // The view and help menus (RecMainFormView.cpp); toggle: the command came
    // from its button or menu item, else the window is shown or refreshed.
    void MItemAnsRezeptClick(bool toggle);
    void MItemAnsLebensmitteltabelleClick();
    void MItemAnsEinkaufslisteClick(bool toggle);
    void MItemAnsSpeiseplanClick(bool toggle);
    void MItemAnsErnaehrungsKalenderClick(bool toggle);
    void MItemAnsLogbuchClick();
    void MItemAnsEinheitentabelleClick();

Q_SIGNALS:
    // The user closed the window and agreed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The controls; tests find them by their object names.
    QToolBar *Toolbar;
    QWidget *PanelLeft;
    TFilterPane *FilterPane;
    QCheckBox *CBGroupedList;
    QCheckBox *CBGroupByKind;
    QCheckBox *CBMainGroupsOnly;
    TRecipePreview *PanelPreview;
    QSplitter *Splitter;
    TRecipeListView *VTRecipes;
    QProgressBar *ProgressBar;

    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
    void CreateLeftPane();
    void CreateStatusBar();
    QAction *addCommand(TMainAction id, const TActionLook &look, QMenu *menu, std::function<void()> command);
    QAction *addWindowToggle(TMainAction id, const TActionLook &look, QMenu *menu, std::function<void()> &slot);
    void registerSlots();

    // Working in the recipe list (RecMainFormList.cpp).
    void CreateListCommands();
    void CreateEditCommands();
    void CreateViewCommands();
    void UpdateEditViewActions();
    void CreateListMenuCommands();
    void UpdateListMenuActions();
    void buildSimilarMenu(QMenu &menu);
    // "Ähnliche Rezepte" of the menu and the popup, for the first selected row.
    void updateSimilarMenus();
    void CreateImportCommands();
    void UpdateImportActions();
    // The exchange files that are new, local copies in folder; false when none.
    bool collectNewExchangeFiles(bool asked, const QString &folder, QStringList &files);
    // Fetches the listed server files into folder within the caps of one run,
    // with a progress box whose Abbruch stops the transfer.
    bool downloadExchangeFiles(bool asked, const QString &server, const TFileList &list, const QString &folder,
                               QStringList &files);
    // Whether an import read or took over any recipe.
    [[nodiscard]] bool importBroughtRecipes() const;
    // After an import into the database: the imported recipes as search results.
    void showImportedRecipes();
    // After recipes came in from text (a file or the clipboard): the whole
    // list, the recipe to focus (if any) current.
    void showRecipesFromText(const TRecipe *focus);
    void ConnectListInteraction();
    // The commands' states follow the list's current row, the clipboard and the database.
    void ConnectStateSources();
    // The commands, the preview and the recipe viewer follow the list's selection.
    void VTRecipesFocusChanged();
    void updateListCommandStates();
    void MenuListePopup();
    void updateStatusPanels();
    [[nodiscard]] bool emptyStocksShown() const;
    void triggerIfEnabled(TMainAction id);
    // Asks for a search or a replacement and makes it the data module's new
    // search; false on Cancel.
    bool askNewSearch(bool replace, TSearchOptions &options, bool &listStyle);

    void readSettings();
    void writeSettings();
    void applyLayout();
    void takeLayout();
    void rebuildRecentMenu();
    void addColumnCommands(QMenu *list);

    void FormShow();
    void FormActivate();
    void askForScaleUnits();
    bool FormCloseQuery();
    void closeOtherWindows();

    // The database steps, kept apart so they follow the data module's file routines.
    TFileResult openDatabase(const QString &fileName);
    [[nodiscard]] TFileResult saveDatabase(const QString &fileName);
    void CreateDatabaseMenu(QMenu *database);
    void UpdateDatabaseActions();
    // Asks about unsaved changes of the database; false when the command stops.
    bool askToSaveDatabase();
    void openDatabaseFile(const QString &fileName);
    // The start's open of a database; false, the user told, when it could not be read.
    bool openDatabaseAtStart(const QString &fileName);
    // The database closed, no file named; the food table emptied on request.
    void startEmptyDatabase(bool emptyFoodTable);
    bool saveDatabaseAs(const QString &fileName);
    // After the groups, origins or persons changed.
    void refreshMasterData();

    TData &m_data;
    QStringList m_arguments;
    TRecipeListLayout m_layout;
    // How the settings files read at start; one that could not be read is not written at the end.
    TReadState m_machineSettingsRead = TReadState::Missing;
    TReadState m_userSettingsRead = TReadState::Missing;
    QStringList m_recentDatabases;
    QString m_commandLineDatabase;
    QString m_commandLineMealPlan;
    QString m_commandLineShoppingList;
    QString m_commandLineDietCalendar;
    QString m_updaterFile;
    bool m_shown = false;
    bool m_started = false;
    bool m_closing = false;
    // Units imported at this start that their own file did not take wait for
    // the database file: the database opened at the start keeps them and
    // counts as changed.
    bool m_importedUnitsAwaitDatabase = false;
    int m_displayedCount = 0;
    // While a command changes several things that each fill the list anew, the
    // fills wait and the list is filled once at its end.
    struct THeldFill {
        bool Holding = false;
        bool Asked = false;
        bool KeepFocus = true;
    } m_heldFill;
    std::vector<QLabel *> m_panels;
    TMainActions m_actions;
    TMainMenus m_menus;
    std::map<TAttributeMenu, QMenu *> m_attributeMenus;
    QMenu *m_recentMenu = nullptr;
    QAction *m_importSeparator = nullptr;
    QMenu *m_sortMenu = nullptr;
    QMenu *m_listSortMenu = nullptr;
    QMenu *m_listPopup = nullptr;
    // The search's remembered hit.
    TRecipe *m_foundRecipe = nullptr;
    TRecipeCommands *m_recipeCommands = nullptr;
    TRecipeValueCommands *m_valueCommands = nullptr;
    TRecipeUsageCommands *m_usageCommands = nullptr;
    // Every command is made; before, the list's signals find no states to update.
    bool m_commandsMade = false;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
