#include "StoreTestSupport.h"

#include "model/Food.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/FoodList.h"
#include "model/MenuList.h"
#include "model/IngredientList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QString sampleFile(const char *extension)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../sample/Beispiel.") + QString::fromLatin1(extension);
}

} // namespace

TEST(SampleDatabase, FoodsMealPlanAndShoppingListRead)
{
    SettingsGuard guard;
    TData data;
    ASSERT_EQ(data.LoadFoodTable(sampleFile("leb"), data.Foods(), false), TFileResult::Success);
    EXPECT_GE(data.Foods().Count(), 100);
    int withValues = 0;
    for (int i = 0; i < data.Foods().Count(); ++i)
        withValues += data.Foods().Items(i)->CaloricValue() > 0 && data.Foods().Items(i)->CostPerUnit() > 0;
    EXPECT_GE(withValues, 100);
    EXPECT_EQ(data.MenuList().LoadFromFile(sampleFile("men")), TFileResult::Success);
    EXPECT_GE(data.MenuList().Count(), 7);
    EXPECT_EQ(data.ShoppingList().LoadFromFile(sampleFile("shp")), TFileResult::Success);
    EXPECT_GE(data.ShoppingList().Count(), 5);
}

TEST(SampleDatabase, RecipesHaveComputedValues)
{
    SettingsGuard guard;
    TData data;
    SetData(&data);
    ASSERT_EQ(data.OpenDatabase(sampleFile("rez"), data.Recipes(), false, true), TFileResult::Success);
    TRecipeList &recipes = data.Recipes();
    EXPECT_GE(recipes.Count(), 30);
    EXPECT_GE(data.RecipeGroups().Count(), 6);
    EXPECT_GE(data.Foods().Count(), 100) << "the food table beside the database";
    for (int i = 0; i < recipes.Count(); ++i) {
        const TRecipe &recipe = *recipes.Items(i);
        EXPECT_GT(recipe.CaloricValue(), 0) << recipe.Name().toStdString();
        EXPECT_GT(recipe.CostPerPortion(), 0) << recipe.Name().toStdString();
        EXPECT_TRUE(recipe.Values().HasAnyValue()) << recipe.Name().toStdString();
        EXPECT_GE(recipe.GroupCount(), 1);
        for (int n = 0; n < recipe.IngredientCount(); ++n)
            EXPECT_NE(recipe.GetIngredient(n)->Food(), nullptr) << recipe.Name().toStdString();
    }
    SetData(nullptr);
}
