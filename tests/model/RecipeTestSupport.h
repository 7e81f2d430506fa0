/*
 * Gives recipe tests a recipe list wired to the fixture's own scale units, foods, recipe groups
 * and origins, with the clock pinned so that stored times come out the same on every run. SetUp
 * must run first: it fixes the time source, imports the units table and hands the recipe list
 * pointers to the four other tables. TearDown gives the clock back. Helpers add named foods and
 * ingredients, and fillEveryField puts a value into each recipe field it lists.
 */
#pragma once

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include "OldRecipeRecord.h"
#include "TestEnvironment.h"

#include <QDateTime>

#include <gtest/gtest.h>

// A recipe database with its food table and kitchen units, on a fixed clock.
class RecipeKitchen : public ::testing::Test
{
protected:
    // Static, so the time-source lambda in SetUp can return it without capturing anything.
    static inline const QDateTime FixedTime{QDate(2024, 3, 12), QTime(12, 0)};

    void SetUp() override
    {
        Clock::setTimeSource([] { return FixedTime; });
        // The 1 skips the table's single heading line. A failed ASSERT ends SetUp, and Google Test
        // then skips the test body, so no test runs without units.
        ASSERT_EQ(units.ImportFromCSV(TestEnvironment::dataFile(QStringLiteral("recipes/units.csv")), 1),
                  TFileResult::Success);
        // The list keeps these addresses. The four tables are declared before recipes, so they are
        // built before it and destroyed after it.
        recipes.SetScaleUnits(&units);
        recipes.SetFoodList(&foods);
        recipes.SetGroups(&groups);
        recipes.SetOrigins(&origins);
    }
    // An empty function restores the normal time source, so tests outside this fixture do not see
    // FixedTime.
    void TearDown() override { Clock::setTimeSource({}); }

    // For a test that needs a time other than FixedTime. The lambda holds its own copy of the
    // value, and TearDown resets it like the fixed one.
    static void setClock(const QDateTime &time)
    {
        Clock::setTimeSource([time] { return time; });
    }

    // The new food belongs to foods. By default it has no energy value and counts as solid.
    TFood *food(const QString &name, double kilojoules = 0, TSubstanceCharacter character = TSubstanceCharacter::chSolid)
    {
        TFood *item = foods.Add();
        item->SetName(name);
        item->SetCaloricValue(kilojoules);
        item->SetCharacter(character);
        return item;
    }

    // Static because the ingredient goes into the given recipe, not into a fixture table. The unit
    // defaults to empty.
    static TIngredient *ingredient(TRecipe &recipe, const TFood &linked, double amount, const QString &unit = {})
    {
        TIngredient *item = recipe.AddIngredient();
        item->SetFood(linked);
        item->SetAmount(amount);
        item->SetUnit(unit);
        return item;
    }

    // Every field the record holds set to a value other than the empty one,
    // the groups' kinds as plain lines.
    static void fillEveryField(TRecipe &recipe)
    {
        recipe.SetName(QStringLiteral("Zwiebelsuppe"));
        recipe.SetComment(QStringLiteral("Mit Käse überbacken"));
        recipe.SetAlcoholContent(1.5);
        recipe.SetAllergens({TAllergen::alLactose, TAllergen::alGluten});
        recipe.SetCaloricValue(1234.5);
        recipe.SetCostPerPortion(2.75);
        recipe.SetCookingTime(2700);
        recipe.SetPreparationTime(900);
        recipe.SetFlags({TRecipeFlag::rfVegetarian});
        recipe.SetTypes({TRecipeType::rtStarter});
        recipe.SetGroupKinds({QStringLiteral("Suppen;klar"), QStringLiteral(";warm")});
        recipe.SetLastUsed(45300.5);
        recipe.SetLink(QStringLiteral("https://example.org/suppe"));
        recipe.SetPortionCategory(2);
        recipe.SetPortions(4);
        recipe.SetPersons(QStringLiteral("Anna,Bert"));
        recipe.SetPublic(false);
        recipe.SetRating(5);
        recipe.SetSkill(2);
        recipe.SetSource(QStringLiteral("Omas Heft"));
        recipe.SetUser(QStringLiteral("ich"));
        recipe.SetWeightPerPortion(350);
        // Index 0 gets "Feld 1", so each user field holds a distinct text that shows its position.
        for (int i = 0; i < TRecipeUserFields::Count; ++i)
            recipe.SetUserField(i, QStringLiteral("Feld %1").arg(i + 1));
        // Sets one nutrient through the recipe's values object, so that part of the record does
        // not stay at zero either.
        recipe.Values().SetCalcium(42);
    }

    TScaleUnitList units;
    TFoodList foods;
    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
};
