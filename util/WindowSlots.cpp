/*
 * Hands out the program's one slot table, made on first use, and each provider's part of it by
 * reference.
 */
#include "WindowSlots.h"

TWindowSlots &WindowSlots()
{
    // A function-local static, built at the first call and shared by every accessor below.
    static TWindowSlots windowSlots;
    return windowSlots;
}

TMainWindowSlots &MainWindowSlots()
{
    return WindowSlots().Main;
}

TRecipeSlots &RecipeSlots()
{
    return WindowSlots().Recipes;
}

TFoodSlots &FoodSlots()
{
    return WindowSlots().Foods;
}

TPlanSlots &PlanSlots()
{
    return WindowSlots().Plans;
}

TDietSlots &DietSlots()
{
    return WindowSlots().Diet;
}

TDocumentSlots &DocumentSlots()
{
    return WindowSlots().Documents;
}
