/*
 * Lists every slot of the window-slot bundle under the name "provider.name", each with a test of
 * whether the slot is filled, and checks at compile time that the list is complete. The
 * static_asserts compare each provider struct's size with the number of table lines under its
 * prefix times the size of one std::function, so a slot added without its line fails the build.
 * WindowSlotTable hands the array out as a read-only span.
 */
#include "util/WindowSlotTable.h"

#include "util/WindowSlots.h"

#include <array>
#include <string_view>

namespace {

// The two names are stringized into adjacent literals that join to one, such as
// "Main.CollectRecipes". The lambda captures nothing and turns the slot's std::function into bool,
// which is true while a callable is stored. A line naming a slot that does not exist already fails
// to compile here; the size checks below catch the other direction, a slot without a line.
#define KULINARO_SLOT(provider, name)                                                                                  \
    TWindowSlotEntry                                                                                                   \
    {                                                                                                                  \
#provider "." #name, [](const TWindowSlots &filled) { return bool(filled.provider.name); }                     \
    }

// The element type and count are deduced from the initializers. Lines are grouped by provider,
// though the count below goes by name prefix and does not rely on the order.
constexpr std::array windowSlotTable{
    KULINARO_SLOT(Main, CollectRecipes),
    KULINARO_SLOT(Main, FocusRecipe),
    KULINARO_SLOT(Main, GetFocusedRecipe),
    KULINARO_SLOT(Main, CurrentGroup),
    KULINARO_SLOT(Main, CurrentKind),
    KULINARO_SLOT(Main, RecipeListGrouped),
    KULINARO_SLOT(Main, RecipeListMainGroupsOnly),
    KULINARO_SLOT(Main, ReadRecentEMails),
    KULINARO_SLOT(Main, AddRecentEMail),
    KULINARO_SLOT(Main, AddMarkedToShoppingList),
    KULINARO_SLOT(Main, AddMarkedToMealPlan),
    KULINARO_SLOT(Main, ShowSettingsDialog),
    KULINARO_SLOT(Main, ImportFromExchangeFolder),
    KULINARO_SLOT(Main, ShowSplash),
    KULINARO_SLOT(Main, StartupFinished),
    KULINARO_SLOT(Main, CheckForUpdate),
    KULINARO_SLOT(Main, ShowTipsAndTricks),
    KULINARO_SLOT(Main, TipRows),
    KULINARO_SLOT(Main, CopyTipText),
    KULINARO_SLOT(Main, ShowFoodFileInfo),
    KULINARO_SLOT(Main, ShowEnergyConverter),
    KULINARO_SLOT(Main, UpdateModifiedState),
    KULINARO_SLOT(Main, FillRecipeList),
    KULINARO_SLOT(Main, FillFilterLists),
    KULINARO_SLOT(Main, ShowRecipeSearchResult),
    KULINARO_SLOT(Recipes, ShowRecipeText),
    KULINARO_SLOT(Recipes, CloseRecipeText),
    KULINARO_SLOT(Recipes, CopyRecipeAsRtf),
    KULINARO_SLOT(Recipes, CopyRecipeAsPicture),
    KULINARO_SLOT(Recipes, PrintRecipeText),
    KULINARO_SLOT(Recipes, RecipeTextToggle),
    KULINARO_SLOT(Recipes, RecipeTextShown),
    KULINARO_SLOT(Recipes, ShownRecipeText),
    KULINARO_SLOT(Recipes, UpdateRecipeText),
    KULINARO_SLOT(Recipes, EditExisting),
    KULINARO_SLOT(Recipes, CreateNew),
    KULINARO_SLOT(Recipes, RaiseRecipeEditor),
    KULINARO_SLOT(Recipes, AddFoodsToRecipeEditor),
    KULINARO_SLOT(Recipes, RecipeEditorIngredientTree),
    KULINARO_SLOT(Recipes, RecalculateRecipeNutrients),
    KULINARO_SLOT(Recipes, EditListFilter),
    KULINARO_SLOT(Recipes, RunRecipeFilterDialog),
    KULINARO_SLOT(Recipes, AskSearch),
    KULINARO_SLOT(Recipes, ShowRecipeLog),
    KULINARO_SLOT(Recipes, AskCalculatorIngredient),
    KULINARO_SLOT(Recipes, PickRecipe),
    KULINARO_SLOT(Recipes, EditRecipeTypes),
    KULINARO_SLOT(Recipes, EditRecipeFlags),
    KULINARO_SLOT(Recipes, DetermineRecipeFlags),
    KULINARO_SLOT(Recipes, AskUsageDates),
    KULINARO_SLOT(Foods, FoodTableToggle),
    KULINARO_SLOT(Foods, ShowEmptyStocks),
    KULINARO_SLOT(Foods, FoodTableGrouped),
    KULINARO_SLOT(Foods, SetFoodTableGrouped),
    KULINARO_SLOT(Foods, ShowFoodSearchResult),
    KULINARO_SLOT(Foods, CollectMarkedFoods),
    KULINARO_SLOT(Foods, ShowFoodInFoodTable),
    KULINARO_SLOT(Foods, ShowFoodStocks),
    KULINARO_SLOT(Foods, RepaintFoodTable),
    KULINARO_SLOT(Foods, ShowFoodValues),
    KULINARO_SLOT(Foods, EditAllergens),
    KULINARO_SLOT(Foods, ChooseFood),
    KULINARO_SLOT(Foods, ChooseEmptyStockFoods),
    KULINARO_SLOT(Foods, ShowEnergyCalculator),
    KULINARO_SLOT(Foods, AskTakeOverFile),
    KULINARO_SLOT(Foods, EditOrigins),
    KULINARO_SLOT(Foods, EditUserFields),
    KULINARO_SLOT(Foods, ShowUnitTable),
    KULINARO_SLOT(Foods, EditRecipeGroups),
    KULINARO_SLOT(Foods, PickRecipeGroups),
    KULINARO_SLOT(Foods, EditRecipeGroup),
    KULINARO_SLOT(Foods, AddRecipeGroup),
    KULINARO_SLOT(Foods, EditFood),
    KULINARO_SLOT(Foods, EditDealers),
    KULINARO_SLOT(Foods, EditDealer),
    KULINARO_SLOT(Foods, EditFoodGroups),
    KULINARO_SLOT(Foods, EditFoodGroup),
    KULINARO_SLOT(Foods, AddFoodGroup),
    KULINARO_SLOT(Plans, OpenMealPlan),
    KULINARO_SLOT(Plans, FillMealPlan),
    KULINARO_SLOT(Plans, NewMealPlan),
    KULINARO_SLOT(Plans, UpdateMealPlanCaption),
    KULINARO_SLOT(Plans, MealPlanTargetDay),
    KULINARO_SLOT(Plans, AskMenuEntry),
    KULINARO_SLOT(Plans, ShowShoppingList),
    KULINARO_SLOT(Plans, NewShoppingList),
    KULINARO_SLOT(Plans, ShoppingListText),
    KULINARO_SLOT(Plans, ShowFavorites),
    KULINARO_SLOT(Plans, MealPlanToggle),
    KULINARO_SLOT(Plans, ShoppingListToggle),
    KULINARO_SLOT(Plans, FillShoppingList),
    KULINARO_SLOT(Plans, MainRecipeChanged),
    KULINARO_SLOT(Diet, ShowDietCalendar),
    KULINARO_SLOT(Diet, DietCalendarToggle),
    KULINARO_SLOT(Diet, SaveDietCalendar),
    KULINARO_SLOT(Diet, NewDietCalendar),
    KULINARO_SLOT(Diet, OpenDietCalendar),
    KULINARO_SLOT(Diet, EditPersons),
    KULINARO_SLOT(Diet, ChoosePerson),
    KULINARO_SLOT(Diet, ShowDietCalendarModally),
    KULINARO_SLOT(Diet, DietCalendarModified),
    KULINARO_SLOT(Diet, LeaveDietCalendarUnsaved),
    KULINARO_SLOT(Documents, BuildUnitTableDocument),
    KULINARO_SLOT(Documents, BuildTipsDocument),
    KULINARO_SLOT(Documents, ShowTipsDocument),
    KULINARO_SLOT(Documents, ExportRecipeDocument),
    KULINARO_SLOT(Documents, AskPrint),
    KULINARO_SLOT(Documents, ShowRecipeDocument),
    KULINARO_SLOT(Documents, ShowUnitTableDocument),
    KULINARO_SLOT(Documents, AskRecipeListPrint),
    KULINARO_SLOT(Documents, BuildRecipeListDocument),
    KULINARO_SLOT(Documents, ExportRecipes),
    KULINARO_SLOT(Documents, ImportRecipes),
    KULINARO_SLOT(Documents, SelectImportedRecipes),
    KULINARO_SLOT(Documents, ImportRecipeFromText),
    KULINARO_SLOT(Documents, ImportRecipeTextForEditor),
};

#undef KULINARO_SLOT

// Every slot is a std::function, all of one size: a slot missing from the table
// shows as a size difference of its provider.
constexpr bool everySlotListed(std::size_t providerSize, std::string_view provider)
{
    // Evaluated at compile time, since the static_asserts call it.
    std::size_t listed = 0;
    for (const TWindowSlotEntry &entry : windowSlotTable) {
        const std::string_view name(entry.Name);
        // The prefix must be followed by a dot, so a provider whose name only begins with
        // another's is not counted for it. For "Diet.EditPersons" and "Diet": the name starts with
        // "Diet", is longer than 4 characters, and character 4 is '.', so it counts.
        if (name.starts_with(provider) && name.size() > provider.size() && name[provider.size()] == '.')
            ++listed;
    }
    // For "Diet" the table has 10 lines, so the check holds only when TDietSlots is exactly 10
    // std::function objects in size.
    return providerSize == listed * sizeof(std::function<void()>);
}

// Each provider is checked on its own, so a failing build names the provider that lacks a line.
static_assert(everySlotListed(sizeof(TMainWindowSlots), "Main"), "every main window slot needs its line in the table");
static_assert(everySlotListed(sizeof(TRecipeSlots), "Recipes"), "every recipe slot needs its line in the table");
static_assert(everySlotListed(sizeof(TFoodSlots), "Foods"), "every food slot needs its line in the table");
static_assert(everySlotListed(sizeof(TPlanSlots), "Plans"), "every plan slot needs its line in the table");
static_assert(everySlotListed(sizeof(TDietSlots), "Diet"), "every diet slot needs its line in the table");
static_assert(everySlotListed(sizeof(TDocumentSlots), "Documents"), "every document slot needs its line in the table");
// The bundle holds the providers and nothing else.
static_assert(sizeof(TWindowSlots) == windowSlotTable.size() * sizeof(std::function<void()>),
              "every slot of TWindowSlots belongs to a provider and needs its line in the table");

} // namespace

// The span views the namespace-scope constexpr array, so it stays valid for the whole run; its
// entries come in table order.
std::span<const TWindowSlotEntry> WindowSlotTable()
{
    return windowSlotTable;
}
