#pragma once

#include "util/MenuEntries.h"
#include "util/RecipeLogEntry.h"

#include <QColor>
#include <QString>

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QAction;
class QTextCursor;
class QTextDocument;
class QWidget;
class TFood;
class TDealer;
class TFoodList;
class TFoodValues;
class TIngredient;
class TIngredientList;
class TRecipe;
class TRecipeFilter;
class TRecipeGroup;
class TFoodGroup;
class TScaleUnit;
struct TSearchOptions;
struct TShoppingItem;

// What the data module needs of the windows. Each window registers its services
// in WindowServices() while it exists and removes them when it goes; a slot
// without services means the window does not exist, and the data module skips it.

// The main window's sub-menus whose items the data module rebuilds after a
// database was opened.
enum class TAttributeMenu { RecipeGroup, ListGroup, RecipeOrigin, ListOrigin };

class TMainWindowServices {
public:
    virtual ~TMainWindowServices();

    // Save button on while the recipe database or the food table is modified;
    // caption and status bar refreshed.
    virtual void UpdateModifiedState() = 0;
    virtual void UpdateCaption() = 0;
    // Status panel 0: RecipeCountText of the shown and all recipes.
    virtual void ShowRecipeCount() = 0;
    virtual void FillRecipeList(bool keepFocus) = 0;
    virtual void UpdateListColumns() = 0;
    virtual void FillFilterLists() = 0;
    // Takes the filter pane's controls into the recipe filter and applies it.
    virtual void ComboFiltGroupChange() = 0;
    // Off switches the recipe list from search results back to the filter.
    virtual void SetSearchMode(bool searchMode) = 0;
    [[nodiscard]] virtual bool SearchMode() const = 0;

    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetProgressMax(int max) = 0;
    virtual void SetProgressPosition(int position) = 0;
    [[nodiscard]] virtual int ProgressPosition() const = 0;
    virtual void SetStatusText(int panel, const QString &text) = 0;
    [[nodiscard]] virtual QString StatusText(int panel) const = 0;
    virtual void RepaintStatusBar() = 0;

    virtual void SetSearchEnabled(bool enabled) = 0;
    virtual void SetReplaceEnabled(bool enabled) = 0;
    virtual void SetPasteEnabled(bool enabled) = 0;

    // Replaces the items of a group or origin sub-menu by the entries; the
    // window connects its own click handler to them.
    virtual void SetAttributeMenu(TAttributeMenu which, const TMenuEntries &entries) = 0;
};

class TRecipeViewerServices {
public:
    virtual ~TRecipeViewerServices();

    virtual void ShowRecipe(TRecipe *recipe) = 0;
    // Refreshes the view, first completing the shown recipe's pictures from the file.
    virtual void UpdateView() = 0;
    [[nodiscard]] virtual const TRecipe *ShownRecipe() const = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
    // The recipe is about to be deleted, every recipe when none is given: the
    // viewer lets go of it.
    virtual void ForgetRecipe(const TRecipe *recipe) = 0;
};

// The recipe editor and the food editor: only their paste buttons are set from outside.
class TEditorServices {
public:
    virtual ~TEditorServices();

    virtual void SetPasteEnabled(bool enabled) = 0;
};

// One row of the units-replacement dialog: the replacement offered for a unit.
struct TUnitsReplaceEntry {
    bool Checked = false;
    // The new unit text; "[keine]" for none.
    QString NewUnit;
    double NewAmount = 0.0;
    // The amount of the ingredient the row was offered for.
    double OldAmount = 0.0;
};

// The units-replacement dialog, made for one run and shown modally.
class TUnitsReplaceDialog {
public:
    virtual ~TUnitsReplaceDialog();

    virtual void SetRecipeText(const QString &text) = 0;
    [[nodiscard]] virtual int RowCount() const = 0;
    // A row offering a replacement for the ingredient's unit (field code 45 for the
    // unit); the matching scale unit may be none.
    virtual TUnitsReplaceEntry *AddEntry(const QString &ingredientName, const QString &unitText, int fieldCode,
                                         const TScaleUnit *scaleUnit, double amount) = 0;
    // The last ticked row whose unit is unitText, or none.
    [[nodiscard]] virtual const TUnitsReplaceEntry *FindEntryByUnit(const QString &unitText) const = 0;
    // True when the user confirmed with OK.
    virtual bool Execute() = 0;
};

class TFoodTableServices {
public:
    virtual ~TFoodTableServices();

    virtual void UpdateModifiedState() = 0;
    virtual void UpdateCaption() = 0;
    virtual void BuildDynamicMenus() = 0;
    virtual void UpdateDealerImages() = 0;
    // "Alle" and the list's groups; with images the group pictures are rebuilt too.
    virtual void FillGroupCombo(const TFoodList &foods, bool images) = 0;
    virtual void ComboGroupsChange() = 0;
    virtual void RepaintFoodTree() = 0;
    virtual void SetStatusText(int panel, const QString &text) = 0;
    virtual void RepaintStatusBar() = 0;
    virtual void SetPasteEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
};

class TDietCalendarServices {
public:
    virtual ~TDietCalendarServices();

    virtual void SetSaveEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool SaveEnabled() const = 0;
    virtual void SetStatusText(int panel, const QString &text) = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
    // Whether the program clipboard holds something the calendar can paste.
    virtual void SetCanPaste(bool canPaste) = 0;
};

// What the meal-plan and the shopping-list windows share.
class TListWindowServices {
public:
    virtual ~TListWindowServices();

    virtual void UpdateCaption() = 0;
    virtual void SetCanPaste(bool canPaste) = 0;
    virtual void SetSaveEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool SaveEnabled() const = 0;
    virtual void SetStatusText(int panel, const QString &text) = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
};

class TMealPlanServices : public TListWindowServices {
public:
    // The plan's tree: day rows (kind 4, the day's text in column 0) with their
    // menu rows (kind 1, the entry's identifier as ID), walked in tree order.
    [[nodiscard]] virtual const QAbstractItemModel *MenuTree() const = 0;
};

class TShoppingListServices : public TListWindowServices {
public:
    virtual void FillList(const TIngredientList &items) = 0;
    virtual void RepaintItems() = 0;
    // The main list's current recipe changed; "Aktuelles Rezept" adds that one.
    virtual void MainRecipeChanged() {}
};

// Asks for the user name and password of a proxy; false when cancelled.
using TProxyCredentialsPrompt = std::function<bool(const QString &title, QString &userName, QString &password)>;
using TUnitsReplaceDialogFactory = std::function<std::unique_ptr<TUnitsReplaceDialog>()>;

struct TWindowServices {
    TMainWindowServices *MainWindow = nullptr;
    TRecipeViewerServices *RecipeViewer = nullptr;
    TEditorServices *RecipeEditor = nullptr;
    TFoodTableServices *FoodTable = nullptr;
    TEditorServices *FoodEditor = nullptr;
    TDietCalendarServices *DietCalendar = nullptr;
    TMealPlanServices *MealPlan = nullptr;
    TShoppingListServices *ShoppingList = nullptr;
    TProxyCredentialsPrompt AskProxyCredentials;
    TUnitsReplaceDialogFactory CreateUnitsReplaceDialog;
};

[[nodiscard]] TWindowServices &WindowServices();

// One tip of the tips window as the tips document lists it.
struct TTipRow {
    QString Group;
    QString Name;
    double ID = 0.0;
};

// What a caller hands the nutrient values dialog.
struct TFoodValuesRequest {
    // Shown, and after OK replaced by the edited values.
    TFoodValues *Values = nullptr;
    // "Rezept:", "Lebensmittel:" or "Liste:".
    QString Description;
    QString DatasetName;
    // The colour of the dataset's group; invalid for the label's own colour.
    QColor DatasetColor;
    std::uint16_t NumPortions = 0;
    double WeightPerPortion = 0;
    bool ViewOnly = false;
    // The recipe editor offers its calculation when all units are known.
    bool CalculateVisible = false;
    bool CalculateEnabled = false;
};

// What a caller hands the allergens dialog; sets are their 16 bits.
struct TAllergensRequest {
    // 0 the allergens of recipes, 1 those to derive from recipe ingredients, 2 those of foods.
    std::uint8_t Mode = 0;
    bool ViewOnly = false;
    // Ticked when shown; after OK the ticked set.
    std::uint16_t Allergens = 0;
    // 0 add, 1 remove, 2 replace; after OK the chosen one.
    int Action = 0;
};

// The meal and course of a meal-plan entry (model/MenuListItem.h, model/RecipeTypes.h).
enum class TMeal : std::uint8_t;
enum class TRecipeType : std::uint8_t;

// What the menu dialog proposes and gives back when a recipe goes into the meal plan.
struct TMenuEntryChoice {
    // A day number; the meal-plan window's target day where it has one.
    std::int32_t Day = -50000;
    TMeal Meal{};
    TRecipeType Course{};
};

// The recipe filter dialog as the database commands run it: in its meal-plan
// mode for the menu-plan generator, else for recipe proposals.
struct TRecipeFilterRun {
    bool ProposalMode = false;
    // Day numbers; the first is proposed, both are the dialog's after OK.
    std::int32_t FirstDay = 0;
    std::int32_t LastDay = 0;
    // Bit m for meal m, bit c for course c (model/MenuListItem.h, model/RecipeTypes.h).
    std::uint8_t Meals = 0;
    std::uint8_t Courses = 0;
    // Proposals: "Duplikate erlauben" and "Maximale Anzahl der Rezeptvorschläge".
    bool AllowDuplicates = false;
    int AdviceCount = 0;
};

// One row of the user-field dialog: a caption and the slot (0 to 5) whose values
// the field takes, or NewUserField for a field added in the dialog. Row q of the
// layout becomes user-field slot q; there are at most six rows.
inline constexpr int NewUserField = 255;
struct TUserFieldEntry {
    QString Caption;
    int Source = NewUserField;
    bool operator==(const TUserFieldEntry &) const = default;
};
using TUserFieldLayout = std::vector<TUserFieldEntry>;

// What the recipe editor hands the group list in pick mode and gets back.
struct TRecipeGroupPick {
    // The recipe's name, shown above the list.
    QString DatasetName;
    // The position of the recipe's main group, whose row cannot be ticked; -1 for none.
    int MainGroup = -1;
    // Positions in the database's group list: the ticked rows, after OK those the user left ticked.
    std::vector<int> Checked;
};

// The main window's toggle buttons that other windows press and release; the
// food table's and the diet calendar's follow those windows' own toggles.
enum class TMainViewButton { Recipe };

// What the recipe types and recipe flags dialogs show and give back: the set's
// bits and the action (0 add, 1 remove, 2 replace); view-only offers only closing.
struct TRecipeSetRequest {
    std::uint8_t Bits = 0;
    int Action = 0;
    bool ViewOnly = false;
};

// The print dialog's choices; the last-used box shows only when offered.
struct TPrintRequest {
    int Copies = 1;
    bool OfferLastUsed = false;
    bool SetLastUsed = false;
    // "Ohne Bild drucken", whose choice stays in the print settings.
    bool OfferExcludeImage = false;
    bool ExcludeImage = false;
    // "Nur markierte Rezepte" with the count of the recipes to print.
    bool OfferSelectedOnly = false;
    bool SelectedOnly = false;
    int MarkedCount = 0;
    int AllCount = 0;
};

// What the usage-dates dialog shows and gives back: in history mode the
// recipe's days of the recipe log, else one date; the portions booked off the
// stock; Date is 0 after the date was deleted.
struct TUsageDatesRequest {
    bool HistoryMode = false;
    TUsageDates Dates;
    double Date = 0;
    int NumPortions = 0;
};

// What the recipe-list dialog prints: the list itself, one page per recipe, or a book.
enum class TRecipeListOutput { List, SinglePages, RecipeBook };

// The recipe-list dialog in print mode on the main list's recipes: it offers
// "Nur markierte Rezepte" when more than one is marked and gives back the choices.
struct TRecipeListPrint {
    std::vector<TRecipe *> Marked;
    std::vector<TRecipe *> Listed;
    // In: ticked when offered; after OK: the marked recipes only.
    bool SelectedOnly = false;
    TRecipeListOutput Output = TRecipeListOutput::List;
    // From the print options, for single pages.
    bool ExcludeImage = false;
};

// The export dialog on one recipe or on a list: the main list's recipes, or
// the meal plan's when its collector is set; the list's recipes are in the
// data module's result list.
struct TRecipeExportRequest {
    bool ListMode = false;
    // The meal plan's recipes: the marked ones or all of them; the count.
    std::function<int(std::vector<TRecipe *> &list, bool selectedOnly)> CollectPlanned;
    // One recipe, and the group whose row it was chosen under (may be none).
    TRecipe *Recipe = nullptr;
    TRecipeGroup *Group = nullptr;
    int Total = 0;
    int Marked = 0;
    bool Grouped = false;
};

// The import dialog on a recipe file, or on the new exchange files with the
// text above its options.
struct TRecipeImportRequest {
    bool ExchangeMode = false;
    // The file proposed in the source field.
    QString FileName;
    // Local files; those from the exchange server lie in a folder that lives
    // as long as the call.
    QStringList Files;
    QString SourceText;
};

// What the windows of one folder offer the windows of the others, by the
// folder that provides them. Each provider fills its own slots through a scope
// (util/WindowSlotScope.h) that empties them when the provider goes; an empty
// slot means the command is not available, and the command that needs it is
// disabled.

// The main window (app/) and the windows it owns: the start, the tips and the
// file information.
struct TMainWindowSlots {
    // Fills the list with the main list's recipes (the marked ones or all, marked
    // group and kind rows standing for their recipes), each once; the count.
    std::function<int(std::vector<TRecipe *> &list, bool selectedOnly, bool groupOnly)> CollectRecipes;
    std::function<void(const TRecipe *recipe)> FocusRecipe;
    std::function<TRecipe *()> GetFocusedRecipe;
    // The group and kind of the first marked row, the defaults of new recipes.
    std::function<TRecipeGroup *()> CurrentGroup;
    std::function<QString()> CurrentKind;
    // The main list's options "Rezepte gruppiert anzeigen" and "Rezepte nur in
    // ihrer Hauptgruppe auflisten", which the recipe-list documents follow.
    std::function<bool()> RecipeListGrouped;
    std::function<bool()> RecipeListMainGroupsOnly;
    std::function<void(QStringList &list)> ReadRecentEMails;
    std::function<void(QStringList &list, const QString &address)> AddRecentEMail;
    // The marked recipes into the shopping list or the meal plan; called by
    // another window, without the closing question.
    std::function<void()> AddMarkedToShoppingList;
    std::function<void()> AddMarkedToMealPlan;
    std::function<void(const QString &page)> ShowSettingsDialog;
    // The import from the exchange folder.
    std::function<void()> ImportFromExchangeFolder;
    // The other windows press and release the main window's view buttons.
    std::function<void(TMainViewButton button, bool down)> SetMainViewButton;
    // The start: the splash window and its end, and the update check (asked by
    // the user or automatic).
    std::function<void()> ShowSplash;
    std::function<void()> StartupFinished;
    std::function<void(bool asked)> CheckForUpdate;
    // The tips window (app/), made, shown modally and freed.
    std::function<void()> ShowTipsAndTricks;
    // The open tips window's tips in tree order; none while no tips window exists.
    std::function<std::vector<TTipRow>()> TipRows;
    // The open tips window copies the body of a tip to the cursor: with replace
    // the cursor's document is emptied first and the cursor ends at its start,
    // without, the body goes in at the cursor, which ends at the document's end.
    std::function<void(bool replace, QTextCursor &target, double id)> CopyTipText;
    // The file information of the food table alone, and the energy converter,
    // shown modally on the opener.
    std::function<void(QWidget *opener)> ShowFoodFileInfo;
    std::function<void(QWidget *opener)> ShowEnergyConverter;
};

// Recipe editing (recipes/): the recipe viewer, the recipe editor and the
// recipe dialogs.
struct TRecipeSlots {
    std::function<void(TRecipe *recipe)> ShowRecipeText;
    // The recipe viewer closes when the main list's selection is no single recipe.
    std::function<void()> CloseRecipeText;
    // The recipe viewer (made for the call when missing) puts the recipe on the
    // system clipboard as RTF with its plain text; the open viewer copies its
    // recipe as a picture.
    std::function<void(TRecipe *recipe)> CopyRecipeAsRtf;
    std::function<void()> CopyRecipeAsPicture;
    // The open recipe viewer's print command.
    std::function<void()> PrintRecipeText;
    // The recipe editor, the one way a recipe is changed or made. EditExisting
    // is true when the recipe was changed; CreateNew gives the recipe added to
    // the database (a copy of copyFrom when given), none on Cancel. While an
    // editor is open both bring it to the front and do nothing else.
    std::function<bool(TRecipe *recipe, TRecipeGroup *presetGroup)> EditExisting;
    std::function<TRecipe *(TRecipeGroup *presetGroup, const QString &presetKind, TRecipe *copyFrom)> CreateNew;
    // The open recipe editor, each slot empty while none is open. Brought to
    // the front; the foods added as ingredient rows after its first selected
    // row (at the end without one), each asked for in the ingredient dialog
    // until one is cancelled: the number added; its ingredient tree, read only:
    // section rows (kind 0) and ingredient rows (kind 1) in tree order.
    std::function<void()> RaiseRecipeEditor;
    std::function<int(const std::vector<TFood *> &foods)> AddFoodsToRecipeEditor;
    std::function<const QAbstractItemModel *()> RecipeEditorIngredientTree;
    // The open recipe editor, for the nutrient values dialog: runs the editor's
    // nutrient calculation of its working recipe and copies that recipe's
    // nutrient values into values. Empty while no recipe editor is open.
    std::function<void(TFoodValues &values)> RecalculateRecipeNutrients;
    // The recipe filter dialog on a copy of the list's filter; true on OK.
    std::function<bool(TRecipeFilter &filter)> EditListFilter;
    // The filter dialog edits the filter; the caller keeps what it holds
    // afterwards whatever the answer. True on OK.
    std::function<bool(TRecipeFilter &filter, TRecipeFilterRun &run)> RunRecipeFilterDialog;
    // The search dialog in search or replace mode: fills the options and, in
    // search mode, whether the hits are listed. True on OK.
    std::function<bool(bool replaceMode, TSearchOptions &options, bool &listStyle)> AskSearch;
    // The recipe log, shown modally.
    std::function<void()> ShowRecipeLog;
    // The energy calculator's ingredient dialog (recipes/), shown modally on the
    // opener. Without a food the user chooses one, which food then gives (none
    // without a choice); with a food the dialog edits the ingredient's amount and
    // unit, the unit staying when none is chosen. True on OK.
    std::function<bool(TIngredient &ingredient, TFood *&food, QWidget *opener)> AskCalculatorIngredient;
    // The recipe-pick dialog on every recipe of the database; the chosen one, none on Cancel.
    std::function<TRecipe *(QWidget *opener)> PickRecipe;
    // The dialogs of the main window's recipe commands, shown modally on the opener;
    // each true on OK (the group dialog is EditRecipeGroup among the food windows' slots).
    std::function<bool(TRecipeSetRequest &request, QWidget *opener)> EditRecipeTypes;
    std::function<bool(TRecipeSetRequest &request, QWidget *opener)> EditRecipeFlags;
    // The recipe properties dialog in its determining mode: the properties to
    // derive from the ingredients (TRecipeFlags bits); true on OK.
    std::function<bool(std::uint8_t &flags, QWidget *opener)> DetermineRecipeFlags;
    // The usage-dates dialog, shown modally on the opener; true on OK.
    std::function<bool(TUsageDatesRequest &request, QWidget *opener)> AskUsageDates;
};

// The food table and the master data (foods/): foods, groups, dealers, origins,
// units and user fields.
struct TFoodSlots {
    std::function<void()> ShowFoodTable;
    // The food table's own checkable show-or-close command, checked while the
    // window is shown; the other windows' food-table buttons follow it.
    std::function<QAction *()> FoodTableToggle;
    // The list of used-up food stocks ("Leere Vorräte").
    std::function<void()> ShowEmptyStocks;
    // The food table window's grouping box, for the settings dialog: its state,
    // and setting it, which applies the grouping and the program-wide food column
    // visibilities (the view is rebuilt while the window is shown).
    std::function<bool()> FoodTableGrouped;
    std::function<void(bool grouped)> SetFoodTableGrouped;
    // The food table window lists the data module's result list in its
    // search-result mode (emptied and refilled while shown, else shown).
    std::function<void()> ShowFoodSearchResult;
    // The foods marked in the food table window (marked group rows standing for
    // their foods), each once; the count. Empty while no food table window exists.
    std::function<int(std::vector<TFood *> &foods)> CollectMarkedFoods;
    // The food table for the recipe editor's ingredient rows: shows one food
    // alone as its search result.
    std::function<void(TFood &food)> ShowFoodInFoodTable;
    // The food table window (foods/) shown with the foods that keep a stock:
    // its filter reset to that one criterion and active, the list refilled
    // keeping the focus and every row expanded.
    std::function<void()> ShowFoodStocks;
    // The nutrient values dialog, shown modally on the opener; true after OK.
    std::function<bool(const TFoodValuesRequest &request, QWidget *opener)> ShowFoodValues;
    // The food dialogs, shown modally on the opener.
    // The allergens dialog; true after OK (a view-only dialog gives false).
    std::function<bool(TAllergensRequest &request, QWidget *opener)> EditAllergens;
    // One food of the food table for a recipe (its name, and its main group's
    // colour when valid): the food's position, -1 on Cancel or without a choice.
    std::function<int(const QString &recipeName, const QColor &color, QWidget *opener)> ChooseFood;
    // The foods whose stock is used up, ticked in a check list: the shopping
    // list's form confirms with OK, the other ("Leere Lebensmittel-Vorräte")
    // with "&Einkaufsliste". Gives the number of listed foods (nothing shows
    // without any); the positions of the ticked foods only once confirmed.
    std::function<int(bool shoppingListForm, std::vector<int> &ticked, QWidget *opener)> ChooseEmptyStockFoods;
    // The energy calculator, shown modally.
    std::function<void()> ShowEnergyCalculator;
    // The take-over box (foods/) for the lists of the other folders, shown
    // modally on the opener: kind is the box's number (5 persons, 6 consumption
    // presets). On OK the chosen file and the kind's overwrite option; false on Cancel.
    std::function<bool(int kind, QString &fileName, bool &overwrite, QWidget *opener)> AskTakeOverFile;
    // The origins' editing dialog.
    std::function<void()> EditOrigins;
    // The user-field dialog on the current layout; true on OK with the new one.
    std::function<bool(TUserFieldLayout &layout)> EditUserFields;
    // The unit table, shown modally (the two unit-origin boxes in and out).
    std::function<void(bool &europe, bool &usa)> ShowUnitTable;
    // The recipe-group dialogs (foods/), each shown modally on the opener.
    // The group list in edit mode; true when the groups were changed (the
    // caller then rebuilds what shows groups).
    std::function<bool(QWidget *opener)> EditRecipeGroups;
    // The group list as a check list of a recipe's groups; true on OK.
    std::function<bool(TRecipeGroupPick &pick, QWidget *opener)> PickRecipeGroups;
    // The group editor on an existing group, which takes the edited values on OK;
    // true on OK (a changed symbol asks the caller to rebuild the group images).
    std::function<bool(TRecipeGroup &group, QWidget *opener)> EditRecipeGroup;
    // The group editor on a new group, added to the database's groups on OK;
    // none on Cancel or when the groups are full.
    std::function<TRecipeGroup *(QWidget *opener)> AddRecipeGroup;
    // The food editor on a food; true on OK.
    std::function<bool(TFood &food, QWidget *opener)> EditFood;
    // The dealer dialogs (foods/), each shown modally on the opener.
    // The dealer list, which changes the dealers in place; true when it changed
    // them. Callers refill their dealer lists whatever the result.
    std::function<bool(QWidget *opener)> EditDealers;
    // The dealer editor on an existing dealer, which takes the edited values on OK; true on OK.
    std::function<bool(TDealer &dealer, QWidget *opener)> EditDealer;
    // The food-group dialogs (foods/), each shown modally on the opener: the
    // group list in edit mode, true when the groups were changed (the caller
    // then rebuilds what shows groups); the editor on an existing group, true
    // on OK; the editor on a new group, added to the food groups on OK (none on
    // Cancel or when the groups are full).
    std::function<bool(QWidget *opener)> EditFoodGroups;
    std::function<bool(TFoodGroup &group, QWidget *opener)> EditFoodGroup;
    std::function<TFoodGroup *(QWidget *opener)> AddFoodGroup;
};

// The meal plan and the shopping list (plans/).
struct TPlanSlots {
    // Opens the meal-plan window, loading the file when it exists.
    std::function<void(const QString &fileName)> OpenMealPlan;
    // The meal-plan window, each doing nothing while it is closed, and its menu
    // dialog. Refills the window from the data module's plan; its "new"
    // command, which asks about its own unsaved changes.
    std::function<void()> FillMealPlan;
    std::function<void()> NewMealPlan;
    std::function<void()> UpdateMealPlanCaption;
    // The day new menus take by default; -50000 for none.
    std::function<std::int32_t()> MealPlanTargetDay;
    // The meal-plan window's "Rezept als Text" toggle, pressed and released by the recipe viewer.
    std::function<void(bool down)> SetMealPlanRecipeButton;
    // Asks for the day, meal and course of the recipe, which stays fixed: the
    // day and the course (as the preferred one) are proposed, the meal the
    // dialog's own. False when cancelled.
    std::function<bool(QWidget *opener, TRecipe *recipe, TMenuEntryChoice &choice)> AskMenuEntry;
    // The shopping-list window, and its "new" command while it exists.
    std::function<void()> ShowShoppingList;
    std::function<void()> NewShoppingList;
    // The shopping-list window: the printable text of the open window's list
    // (only ticked items when asked, with prices when asked); empty lines while
    // it is closed.
    std::function<void(QStringList &lines, bool onlyMarked, bool withPrices)> ShoppingListText;
    // The shopping favourites (plans/), shown modally on the opener with the
    // favourites of the file and the added ones; closing saves them all.
    std::function<void(const std::vector<TShoppingItem> &added, QWidget *opener)> ShowFavorites;
};

// The diet calendar and the persons (diet/).
struct TDietSlots {
    // Opens the diet calendar named by the setting Dietlist_FileName.
    std::function<void()> ShowDietCalendar;
    // The diet calendar's checkable open-or-close command, checked while the
    // calendar is open; the main window's calendar button follows it.
    std::function<QAction *()> DietCalendarToggle;
    // The diet calendar's save command.
    std::function<void()> SaveDietCalendar;
    // The open calendar's "new" and "open" commands, which ask about its own
    // unsaved changes; each runs only while the calendar exists.
    std::function<void()> NewDietCalendar;
    std::function<void()> OpenDietCalendar;
    // The persons' editing dialog, shown modally on the opener; true when it
    // changed the persons.
    std::function<bool(QWidget *opener)> EditPersons;
    // The persons dialog in its choosing mode; person is the chosen one, may be empty.
    std::function<bool(QString &person, QWidget *opener)> ChoosePerson;
};

// The documents (plans/): printing, export and import dialogs and the document
// builders.
struct TDocumentSlots {
    // The document builders, used unshown with the
    // export settings as they stand: the scale-unit table and the open tips
    // window's tips, each replacing the target's content.
    std::function<void(QTextDocument &target)> BuildUnitTableDocument;
    std::function<void(QTextDocument &target)> BuildTipsDocument;
    // The document dialog on all tips of the open tips window, shown modally on the opener.
    std::function<void(QWidget *opener)> ShowTipsDocument;
    // Printing one recipe: the export-document dialog puts its preview into document,
    // then the print dialog asks for the copies.
    std::function<bool(TRecipe *recipe, QTextDocument &document, QWidget *opener)> ExportRecipeDocument;
    std::function<bool(TPrintRequest &request, QWidget *opener)> AskPrint;
    // The document dialog (plans/), shown modally on the opener: one recipe
    // under its group (or none), and the scale-unit table.
    std::function<void(TRecipe *recipe, const TRecipeGroup *group, QWidget *opener)> ShowRecipeDocument;
    std::function<void(QWidget *opener)> ShowUnitTableDocument;
    // The recipe-list dialog in print mode (true on OK), and the document it then
    // builds for the choices, the print options' included; false when the build
    // was cancelled, and nothing is to be printed.
    std::function<bool(TRecipeListPrint &job, QWidget *opener)> AskRecipeListPrint;
    std::function<bool(const TRecipeListPrint &job, QTextDocument &document)> BuildRecipeListDocument;
    // The export dialog, shown modally.
    std::function<void(const TRecipeExportRequest &request, QWidget *opener)> ExportRecipes;
    // The import dialog, which takes the recipes into the import buffer and the
    // database; true on OK.
    std::function<bool(TRecipeImportRequest &request, QWidget *opener)> ImportRecipes;
    // The import selection dialog on the data module's import buffer, which
    // takes the ticked recipes into the database; false on Cancel. singleName
    // gets the ticked recipe's name when the buffer offered exactly one.
    std::function<bool(QString &singleName)> SelectImportedRecipes;
    // Importing a recipe from marked text: the dialog on a text file, or on the
    // system clipboard's text when the name is empty; the recipe it added to the
    // database, none on Cancel.
    std::function<TRecipe *(const QString &fileName)> ImportRecipeFromText;
    // The same on the clipboard's text for the recipe editor: the recipe belongs
    // to no list and goes to the caller.
    std::function<std::unique_ptr<TRecipe>(QWidget *opener)> ImportRecipeTextForEditor;
};

// All providers' slots.
struct TWindowSlots {
    TMainWindowSlots Main;
    TRecipeSlots Recipes;
    TFoodSlots Foods;
    TPlanSlots Plans;
    TDietSlots Diet;
    TDocumentSlots Documents;
};

[[nodiscard]] TWindowSlots &WindowSlots();

// Texts the windows show for their state.

// "<title> - <file name>" ("[unbenannt]" without a file) and " *" while modified.
[[nodiscard]] QString MainWindowCaption(const QString &applicationTitle, const QString &databaseFile, bool modified);
// "Lebensmitteltabelle - " and the database's file name with the extension ".leb".
[[nodiscard]] QString FoodTableCaption(const QString &databaseFile, bool modified);
[[nodiscard]] QString MealPlanCaption(const QString &mealPlanFile, bool modified);
[[nodiscard]] QString ShoppingListCaption(const QString &shoppingListFile, bool modified);
// "<shown> von <total> Rezepten".
[[nodiscard]] QString RecipeCountText(int shown, int total);
// "Fehler beim Schreiben der Datei "<file>"." and the reading counterpart.
[[nodiscard]] QString WriteErrorText(const QString &fileName);
[[nodiscard]] QString ReadErrorText(const QString &fileName);
// The title of the proxy credentials prompt.
[[nodiscard]] QString ProxyCredentialsTitle(const QString &host);
