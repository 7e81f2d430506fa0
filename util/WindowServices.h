#pragma once

#include "util/MenuEntries.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class TDietEntry;
class TFoodList;
class TIngredientList;
class TRecipe;
class TScaleUnit;

// What the data module needs of the windows. Each window registers its services
// in WindowServices() while it exists and removes them when it goes; a slot
// without services means the window does not exist, and the data module skips it.
// A window reaches a window of another folder through the function slots
// (util/WindowSlots.h), never through these.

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
    // viewer lets go of it, and closes when every recipe goes.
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
    // Another database replaces the open one: the dialogs working on its foods end.
    virtual void EndDialogs() = 0;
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
    // The program wrote entries into a calendar file (the automatic entries of
    // a database save). A calendar holding that file takes those it lacks, as
    // read with the file: its modified state stays as it was.
    virtual void TakeEntriesWrittenTo(const QString &fileName, const std::vector<const TDietEntry *> &entries) = 0;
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
    // The plan's tree: day rows (TMenuNodeKind::Day, the day's text in column 0)
    // with their menu rows (TMenuNodeKind::Entry, the entry's identifier as ID),
    // walked in tree order (util/MealPlanRows.h).
    [[nodiscard]] virtual const QAbstractItemModel *MenuTree() const = 0;
};

class TShoppingListServices : public TListWindowServices {
public:
    virtual void FillList(const TIngredientList &items) = 0;
    virtual void RepaintItems() = 0;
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
// Why a read of a file that is not damaged stopped: memory ran short.
[[nodiscard]] QString ReadOutOfMemorySentence();
// A read's error message, followed by that sentence where the read stopped for want of memory.
[[nodiscard]] QString ReadStoppedText(const QString &errorText, bool outOfMemory);
// The title of the proxy credentials prompt.
[[nodiscard]] QString ProxyCredentialsTitle(const QString &host);
