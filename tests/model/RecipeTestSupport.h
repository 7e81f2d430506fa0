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
    static inline const QDateTime FixedTime{QDate(2024, 3, 12), QTime(12, 0)};

    void SetUp() override
    {
        Clock::setTimeSource([] { return FixedTime; });
        ASSERT_EQ(units.ImportFromCSV(TestEnvironment::dataFile(QStringLiteral("recipes/units.csv")), 1),
                  TFileResult::Success);
        recipes.SetScaleUnits(&units);
        recipes.SetFoodList(&foods);
        recipes.SetGroups(&groups);
        recipes.SetOrigins(&origins);
    }
    void TearDown() override { Clock::setTimeSource({}); }

    static void setClock(const QDateTime &time)
    {
        Clock::setTimeSource([time] { return time; });
    }

    TFood *food(const QString &name, double kilojoules = 0, TSubstanceCharacter character = TSubstanceCharacter::chSolid)
    {
        TFood *item = foods.Add();
        item->SetName(name);
        item->SetCaloricValue(kilojoules);
        item->SetCharacter(character);
        return item;
    }

    static TIngredient *ingredient(TRecipe &recipe, const TFood &linked, double amount, const QString &unit = {})
    {
        TIngredient *item = recipe.AddIngredient();
        item->SetFood(linked);
        item->SetAmount(amount);
        item->SetUnit(unit);
        return item;
    }

    TScaleUnitList units;
    TFoodList foods;
    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
};
