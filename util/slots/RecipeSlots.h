#pragma once

#include "util/RecipeLogEntry.h"
#include "util/SetAction.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractItemModel;
class QAction;
class QWidget;
class TFood;
class TFoodValues;
class TIngredient;
class TRecipe;
class TRecipeFilter;
class TRecipeGroup;
struct TSearchOptions;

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

// What the recipe types and recipe flags dialogs show and give back: the set's
// bits and the action; view-only offers only closing.
struct TRecipeSetRequest {
    std::uint8_t Bits = 0;
    TSetAction Action = TSetAction::Add;
    bool ViewOnly = false;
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

// Recipe editing (recipes/): the recipe viewer, the recipe editor and the
// recipe dialogs.
struct TRecipeSlots {
    // The recipe viewer (made when missing) on the recipe.
    // Afterwards: nothing to refresh; the viewer keeps itself up to date with the recipe.
    std::function<void(TRecipe *recipe)> ShowRecipeText;
    // The recipe viewer closes when the main list's selection is no single recipe.
    // Afterwards: nothing to refresh; RecipeTextToggle goes up with the viewer.
    std::function<void()> CloseRecipeText;
    // The recipe viewer (made for the call when missing) puts the recipe on the
    // system clipboard as RTF with its plain text; the open viewer copies its
    // recipe as a picture.
    // Afterwards: nothing to refresh; the windows follow the clipboard by themselves.
    std::function<void(TRecipe *recipe)> CopyRecipeAsRtf;
    // Afterwards: nothing to refresh; the windows follow the clipboard by themselves.
    std::function<void()> CopyRecipeAsPicture;
    // The open recipe viewer's print command.
    // Afterwards: nothing changes.
    std::function<void()> PrintRecipeText;
    // "Rezept als Text": checked while the viewer shows, however it closes;
    // triggered, it closes a shown viewer, else stays pressed until the window
    // that triggered it shows its chosen recipe. The main window's and the meal
    // plan's buttons follow it.
    // Afterwards: nothing changed; the caller connects its button to the action.
    std::function<QAction *()> RecipeTextToggle;
    // Whether a viewer is open and shown; the recipe it shows, none while no
    // viewer is open; the open viewer shows its recipe afresh, its pictures
    // completed from the file (nothing while none is open).
    // Afterwards: nothing changed.
    std::function<bool()> RecipeTextShown;
    // Afterwards: nothing changed.
    std::function<const TRecipe *()> ShownRecipeText;
    // Afterwards: nothing more to do.
    std::function<void()> UpdateRecipeText;
    // The recipe editor, the one way a recipe is changed or made. EditExisting
    // is true when the recipe was changed; CreateNew gives the recipe added to
    // the database (a copy of copyFrom when given), none on Cancel. While an
    // editor is open both bring it to the front and do nothing else.
    // Afterwards: the Save state, and the main list if the groups changed, are refreshed here; the caller shows it.
    std::function<bool(TRecipe *recipe, TRecipeGroup *presetGroup)> EditExisting;
    // Afterwards: the Save state and the recipe count are refreshed here; the caller lists and focuses the recipe.
    std::function<TRecipe *(TRecipeGroup *presetGroup, const QString &presetKind, TRecipe *copyFrom)> CreateNew;
    // The open recipe editor, each slot empty while none is open. Brought to
    // the front; the foods added as ingredient rows after its first selected
    // row (at the end without one), each asked for in the ingredient dialog
    // until one is cancelled: the number added; its ingredient tree, read only:
    // section rows (kind 0) and ingredient rows (kind 1) in tree order.
    // Afterwards: nothing to refresh.
    std::function<void()> RaiseRecipeEditor;
    // Afterwards: the editor shows and selects the new rows here; the caller raises the editor when it wants it.
    std::function<int(const std::vector<TFood *> &foods)> AddFoodsToRecipeEditor;
    // Afterwards: nothing to refresh; the tree stays the editor's.
    std::function<const QAbstractItemModel *()> RecipeEditorIngredientTree;
    // The open recipe editor, for the nutrient values dialog: runs the editor's
    // nutrient calculation of its working recipe and copies that recipe's
    // nutrient values into values. Empty while no recipe editor is open.
    // Afterwards: the editor shows its new values here; the caller shows values.
    std::function<void(TFoodValues &values)> RecalculateRecipeNutrients;
    // The recipe filter dialog on a copy of the list's filter; true on OK.
    // Afterwards: nothing changed yet; the caller applies the filter and refills its list.
    std::function<bool(TRecipeFilter &filter)> EditListFilter;
    // The filter dialog edits the filter; the caller keeps what it holds
    // afterwards whatever the answer. True on OK. The dialog belongs to the
    // opener (the meal plan's generation), else to the main window.
    // Afterwards: nothing changed yet; the caller runs the generator or the proposals.
    std::function<bool(TRecipeFilter &filter, TRecipeFilterRun &run, QWidget *opener)> RunRecipeFilterDialog;
    // The search dialog in search or replace mode: fills the options and, in
    // search mode, whether the hits are listed. True on OK.
    // Afterwards: nothing changed yet; the caller searches and shows the hits.
    std::function<bool(bool replaceMode, TSearchOptions &options, bool &listStyle)> AskSearch;
    // The recipe log, shown modally.
    // Afterwards: nothing to refresh; the log keeps its own file and changes no recipe.
    std::function<void()> ShowRecipeLog;
    // The energy calculator's ingredient dialog (recipes/), shown modally on the
    // opener. Without a food the user chooses one, which food then gives (none
    // without a choice); with a food the dialog edits the ingredient's amount and
    // unit, the unit staying when none is chosen. True on OK.
    // Afterwards: the caller shows the ingredient and computes its totals again.
    std::function<bool(TIngredient &ingredient, TFood *&food, QWidget *opener)> AskCalculatorIngredient;
    // The recipe-pick dialog on every recipe of the database; the chosen one, none on Cancel.
    // Afterwards: nothing changed; the caller uses the recipe.
    std::function<TRecipe *(QWidget *opener)> PickRecipe;
    // The dialogs of the main window's recipe commands, shown modally on the opener;
    // each true on OK (the group dialog is EditRecipeGroup among the food windows' slots).
    // Afterwards: nothing changed yet; the caller applies the types to its recipes and refreshes its list.
    std::function<bool(TRecipeSetRequest &request, QWidget *opener)> EditRecipeTypes;
    // Afterwards: nothing changed yet; the caller applies the properties to its recipes and refreshes its list.
    std::function<bool(TRecipeSetRequest &request, QWidget *opener)> EditRecipeFlags;
    // The recipe properties dialog in its determining mode: the properties to
    // derive from the ingredients (TRecipeFlags bits); true on OK.
    // Afterwards: nothing changed yet; the caller derives the properties and refreshes its list.
    std::function<bool(std::uint8_t &flags, QWidget *opener)> DetermineRecipeFlags;
    // The usage-dates dialog, shown modally on the opener; true on OK.
    // Afterwards: nothing changed yet; the caller sets the dates, the log and its view of the recipe.
    std::function<bool(TUsageDatesRequest &request, QWidget *opener)> AskUsageDates;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TRecipeSlots &RecipeSlots();

// Whether a recipe viewer is open and shown.
inline bool RecipeViewerShown()
{
    return RecipeSlots().RecipeTextShown && RecipeSlots().RecipeTextShown();
}
