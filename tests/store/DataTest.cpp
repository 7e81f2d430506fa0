/*
 * Checks how TData ties its lists together, that it can be freed while filled, that the
 * program-wide accessor returns the object given to SetData, and how TResultList mixes recipes and
 * foods in one index sequence.
 */
#include "model/Dealer.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "model/PersonList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/ResultList.h"

#include <gtest/gtest.h>

TEST(DataModule, LinksTheOpenListsAndTheImportCopies)
{
    TData data;
    EXPECT_EQ(data.Recipes().FoodList(), &data.Foods());
    EXPECT_EQ(data.Recipes().Groups(), &data.RecipeGroups());
    EXPECT_EQ(data.Recipes().Persons(), &data.PersonList());
    EXPECT_EQ(data.ImpRecipes().Groups(), &data.ImpRecipeGroups());
    EXPECT_EQ(data.ImpRecipes().ScaleUnits(), &data.ScaleUnits());
    // The import list has no food list linked, unlike the open recipe list.
    EXPECT_EQ(data.ImpRecipes().FoodList(), nullptr);
    EXPECT_EQ(data.ShoppingList().FoodList(), &data.Foods());
    EXPECT_EQ(data.SearchResult().ItemIndex, -1);
}

TEST(DataModule, IsFreedWithFilledLists)
{
    auto data = std::make_unique<TData>();
    data->RecipeGroups().Add();
    data->Recipes().Add();
    data->PersonList().AddNamed(QStringLiteral("Anna"));
    data->ImpRecipes().Add();
    data->Dealers().AddNamed(QStringLiteral("Markt"));
    data->Foods().Add();
    data->ShoppingList().Add();
    // The clipboard entry points at a recipe of the same object, so the test passes only if
    // freeing with such cross references completes.
    data->ProgramClipboard().AddRecipeItem(data->Recipes().Items(0), TClipboardKind::Recipe, NoID);
    data.reset();
}

TEST(DataModule, IsReachedThroughTheProgramWideAccessor)
{
    TData data;
    SetData(&data);
    EXPECT_EQ(&Data(), &data);
    // Cleared so that later code does not reach this stack object through Data().
    SetData(nullptr);
}

TEST(DataModule, ResultListHoldsRecipesAndFoodsInOrder)
{
    TData data;
    TRecipe *recipe = data.Recipes().Add();
    TFood *food = data.Foods().Add();
    TResultList &results = data.ResultList();
    results.Add(food);
    results.Add(recipe);
    // Foods and recipes share one index sequence in add order: slot 0 is the food, so RecipeAt(0)
    // is null, and index 2, past the end, gives null too.
    EXPECT_EQ(results.FoodAt(0), food);
    EXPECT_EQ(results.RecipeAt(0), nullptr);
    EXPECT_EQ(results.RecipeAt(1), recipe);
    EXPECT_EQ(results.FoodAt(2), nullptr);
    EXPECT_TRUE(results.Contains(recipe));
    results.Remove(food);
    EXPECT_EQ(results.Recipes(), std::vector<TRecipe *>{recipe});
    EXPECT_TRUE(results.Foods().empty());
}
