#include "util/WindowSlotTable.h"

#include "util/WindowServices.h"

#include <array>

namespace {

#define KULINARO_SLOT(name) TWindowSlotEntry{#name, [](const TWindowSlots &filled) { return bool(filled.name); }}

constexpr std::array windowSlotTable{
    KULINARO_SLOT(CollectRecipes),
    KULINARO_SLOT(FocusRecipe),
    KULINARO_SLOT(GetFocusedRecipe),
    KULINARO_SLOT(CurrentGroup),
    KULINARO_SLOT(CurrentKind),
    KULINARO_SLOT(RecipeListGrouped),
    KULINARO_SLOT(RecipeListMainGroupsOnly),
    KULINARO_SLOT(ReadRecentEMails),
    KULINARO_SLOT(AddRecentEMail),
    KULINARO_SLOT(AddMarkedToShoppingList),
    KULINARO_SLOT(AddMarkedToMealPlan),
    KULINARO_SLOT(ShowSettingsDialog),
    KULINARO_SLOT(ShowRecipeText),
    KULINARO_SLOT(ShowShoppingList),
    KULINARO_SLOT(OpenMealPlan),
    KULINARO_SLOT(ShowFoodTable),
    KULINARO_SLOT(ShowDietCalendar),
    KULINARO_SLOT(SaveDietCalendar),
    KULINARO_SLOT(ShowSplash),
    KULINARO_SLOT(StartupFinished),
    KULINARO_SLOT(CheckForUpdate),
    KULINARO_SLOT(ImportFromExchangeFolder),
    KULINARO_SLOT(ShowTipsAndTricks),
    KULINARO_SLOT(TipRows),
    KULINARO_SLOT(CopyTipText),
    KULINARO_SLOT(ShowTipsDocument),
    KULINARO_SLOT(RecalculateRecipeNutrients),
    KULINARO_SLOT(ShowFoodValues),
    KULINARO_SLOT(FillMealPlan),
    KULINARO_SLOT(UpdateMealPlanCaption),
    KULINARO_SLOT(MealPlanTargetDay),
    KULINARO_SLOT(AskMenuEntry),
    KULINARO_SLOT(EditListFilter),
    KULINARO_SLOT(ImportRecipeFromText),
    KULINARO_SLOT(ImportRecipeTextForEditor),
    KULINARO_SLOT(EditExisting),
    KULINARO_SLOT(CreateNew),
    KULINARO_SLOT(EditAllergens),
    KULINARO_SLOT(ChooseFood),
    KULINARO_SLOT(ChooseEmptyStockFoods),
    KULINARO_SLOT(ShoppingListText),
    KULINARO_SLOT(RunRecipeFilterDialog),
    KULINARO_SLOT(EditOrigins),
    KULINARO_SLOT(EditPersons),
    KULINARO_SLOT(EditUserFields),
    KULINARO_SLOT(RaiseRecipeEditor),
    KULINARO_SLOT(AddFoodsToRecipeEditor),
    KULINARO_SLOT(RecipeEditorIngredientTree),
    KULINARO_SLOT(SetRecipeEditorFoodTableButton),
    KULINARO_SLOT(NewMealPlan),
    KULINARO_SLOT(NewShoppingList),
    KULINARO_SLOT(NewDietCalendar),
    KULINARO_SLOT(OpenDietCalendar),
    KULINARO_SLOT(ShowFoodFileInfo),
    KULINARO_SLOT(ShowEnergyConverter),
    KULINARO_SLOT(CloseRecipeText),
    KULINARO_SLOT(ShowEmptyStocks),
    KULINARO_SLOT(FoodTableGrouped),
    KULINARO_SLOT(SetFoodTableGrouped),
    KULINARO_SLOT(EditRecipeGroups),
    KULINARO_SLOT(PickRecipeGroups),
    KULINARO_SLOT(EditRecipeGroup),
    KULINARO_SLOT(AddRecipeGroup),
    KULINARO_SLOT(BuildUnitTableDocument),
    KULINARO_SLOT(BuildTipsDocument),
    KULINARO_SLOT(CopyRecipeAsRtf),
    KULINARO_SLOT(CopyRecipeAsPicture),
    KULINARO_SLOT(SelectImportedRecipes),
    KULINARO_SLOT(AskSearch),
    KULINARO_SLOT(ShowRecipeLog),
    KULINARO_SLOT(ShowEnergyCalculator),
    KULINARO_SLOT(AskCalculatorIngredient),
    KULINARO_SLOT(PickRecipe),
    KULINARO_SLOT(ShowUnitTable),
    KULINARO_SLOT(SetMainViewButton),
    KULINARO_SLOT(SetMealPlanRecipeButton),
    KULINARO_SLOT(EditRecipeTypes),
    KULINARO_SLOT(EditRecipeFlags),
    KULINARO_SLOT(ChoosePerson),
    KULINARO_SLOT(PrintRecipeText),
    KULINARO_SLOT(ExportRecipeDocument),
    KULINARO_SLOT(AskPrint),
    KULINARO_SLOT(AskTakeOverFile),
    KULINARO_SLOT(ShowRecipeDocument),
    KULINARO_SLOT(ShowUnitTableDocument),
    KULINARO_SLOT(DetermineRecipeFlags),
    KULINARO_SLOT(AskUsageDates),
    KULINARO_SLOT(ShowFoodSearchResult),
    KULINARO_SLOT(CollectMarkedFoods),
    KULINARO_SLOT(AskRecipeListPrint),
    KULINARO_SLOT(BuildRecipeListDocument),
    KULINARO_SLOT(ExportRecipes),
    KULINARO_SLOT(ImportRecipes),
    KULINARO_SLOT(ShowFoodInFoodTable),
    KULINARO_SLOT(EditFood),
    KULINARO_SLOT(EditDealers),
    KULINARO_SLOT(EditDealer),
    KULINARO_SLOT(EditFoodGroups),
    KULINARO_SLOT(EditFoodGroup),
    KULINARO_SLOT(AddFoodGroup),
    KULINARO_SLOT(ShowFavorites),
    KULINARO_SLOT(ShowFoodStocks),
};

#undef KULINARO_SLOT

// Every slot is a std::function, all of one size: a slot missing from the table
// shows as a size difference.
static_assert(sizeof(TWindowSlots) == windowSlotTable.size() * sizeof(std::function<void()>),
              "every slot of TWindowSlots needs its line in the table");

} // namespace

std::span<const TWindowSlotEntry> WindowSlotTable()
{
    return windowSlotTable;
}
