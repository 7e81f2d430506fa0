/*
 * Checks the sample files that lie beside the application. The food table, menu plan and shopping
 * list must read with minimum counts. Every recipe must have computed values and foods for all of
 * its ingredients. Dates and shopping rows must be read as written, and a week's menu plan must
 * generate without any prompt. Tests that open the recipe database register the data object with
 * SetData and clear it again at their end.
 */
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
#include "model/RecipeFilter.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString sampleFile(const char *extension)
{
    // All sample files share the name Beispiel in the sample folder one level above the
    // application directory, so "rez" gives ../sample/Beispiel.rez.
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
    // Opening the recipe database also brings the recipe groups and the food table beside it,
    // which the food count below expects.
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
        // Every ingredient must be linked to a food of the loaded table.
        for (int n = 0; n < recipe.IngredientCount(); ++n)
            EXPECT_NE(recipe.GetIngredient(n)->Food(), nullptr) << recipe.Name().toStdString();
    }
    SetData(nullptr);
}

TEST(SampleDatabase, DatesRowsAndTypesAsWritten)
{
    SettingsGuard guard;
    // The scripted prompt service stands in for dialogs for the scope of the test. Whatever the
    // load or the generator asks is recorded, and the test checks at the end that this record is
    // empty.
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    SetData(&data);
    ASSERT_EQ(data.OpenDatabase(sampleFile("rez"), data.Recipes(), false, true), TFileResult::Success);
    // Written "10.03.2026": the tenth of March, not the third of October.
    const TRecipe *pasta = data.Recipes().FindByName(QStringLiteral("Spaghetti Bolognese"));
    ASSERT_NE(pasta, nullptr);
    EXPECT_EQ(DateTimeValue::toDate(pasta->AdditionTime()), QDate(2026, 3, 10));

    ASSERT_EQ(data.ShoppingList().LoadFromFile(sampleFile("shp")), TFileResult::Success);
    // A row is keyed by name and unit joined with '|', so the same item in two different units
    // counts as two rows.
    QSet<QString> rows;
    for (int i = 0; i < data.ShoppingList().Count(); ++i) {
        const TIngredient &item = *data.ShoppingList().Items(i);
        const QString row = item.Name() + QLatin1Char('|') + item.Unit();
        EXPECT_FALSE(rows.contains(row)) << "twice: " << row.toStdString();
        rows.insert(row);
    }

    // The generator's defaults: lunch with a main course, here for a week.
    TRecipeFilter criteria;
    // The plan runs from monday to monday + 6, which is seven days. One lunch per day gives the 7
    // entries expected.
    const std::int32_t monday = std::int32_t(DateTimeValue::fromDate(QDate(2026, 3, 16)));
    // Clearing the plan read from the sample file leaves only generated entries to count.
    data.MenuList().Clear();
    data.GenerateMenuPlan(criteria, monday, monday + 6, {TMeal::Lunch}, {TRecipeType::rtMainCourse});
    EXPECT_EQ(data.MenuList().Count(), 7);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    SetData(nullptr);
}
