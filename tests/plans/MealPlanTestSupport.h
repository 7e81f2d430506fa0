/*
 * Gives each meal plan test its own data module, with default settings, no user settings file and
 * a scripted prompt service, plus helpers that add recipes and plan entries to it. SetUp installs
 * the data module, and TearDown empties the test slots and detaches the module again, so entries
 * added through the helpers live for one test only.
 */
#pragma once

#include "StoreTestSupport.h"
#include "TestSlots.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/PlanSlots.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>

// A data module of its own with a scripted prompt service and no settings file.
struct MealPlanTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;

    void SetUp() override
    {
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        SetData(&data);
    }
    void TearDown() override
    {
        TestSlots().Empty();
        SetData(nullptr);
    }

    static std::int32_t day(int year, int month, int dayOfMonth)
    {
        // Plan dates count days from 30.12.1899, so day(1900, 1, 1) is 2.
        return std::int32_t(QDate(1899, 12, 30).daysTo(QDate(year, month, dayOfMonth)));
    }
    TRecipe *addRecipe(const QString &name, double costPerPortion = 0.0, double kilojoules = 0.0)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        recipe->SetCostPerPortion(costPerPortion);
        recipe->SetCaloricValue(kilojoules);
        return recipe;
    }
    TMenuListItem *addEntry(const TRecipe *recipe, std::int32_t date, TMeal meal,
                            TRecipeType course = TRecipeType::rtMainCourse)
    {
        return data.MenuList().Add(recipe, date, meal, course);
    }
};
