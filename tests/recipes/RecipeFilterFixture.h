/*
 * Builds a gtest fixture whose TData holds five recipe groups, three origins, three persons, a
 * caption on user field 1 and three recipes: a plain one, and two that have named ingredients.
 * SetUp installs the data globally, deletes the per-user settings file and creates its folder.
 * TearDown empties the test slots and unsets the data. userSettings reads back the settings file.
 */
#pragma once

#include "StoreTestSupport.h"
#include "TestSlots.h"

#include "model/Ingredient.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

// A database for the filter and search dialogs: five groups, origins with a
// comma in a name, persons of whom one name lies inside another, and recipes
// with ingredients and a side dish.
struct RecipeFilterFixture : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;

    void SetUp() override
    {
        SetData(&data);
        QFile::remove(UserSettingsFile());
        // Tests that write the settings first need the folder.
        QDir().mkpath(QFileInfo(UserSettingsFile()).path());
        // The names are UTF-8 literals converted with fromUtf8 because several contain umlauts.
        for (const char *name : {"Suppen", "Salate", "Kuchen", "Aufläufe", "Getränke"})
            data.RecipeGroups().Add()->SetName(QString::fromUtf8(name));
        for (const char *name : {"Italien", "Nord, Süd", "Frankreich"})
            data.Origins().Add()->SetName(QString::fromUtf8(name));
        for (const char *name : {"Müller, Hans", "Hans", "Anna"})
            data.PersonList().Add()->SetName(QString::fromUtf8(name));
        // Only user field 1 gets a caption.
        data.Recipes().SetUserFieldCaption(1, QStringLiteral("Saison"));
        TRecipe *bread = data.Recipes().Add();
        bread->SetName(QStringLiteral("Brot"));
        // The part carries only the title "Brot" and no link to the bread recipe.
        addRecipe(QStringLiteral("Linsensuppe"), {"Linsen", "Zwiebeln", "Rotes Curry"})->AddPart()->SetTitle(
            QStringLiteral("Brot"));
        // Both recipes with ingredients list "Zwiebeln".
        addRecipe(QStringLiteral("Apfelkuchen"), {"Äpfel", "Mehl", "Zwiebeln"});
    }
    void TearDown() override
    {
        TestSlots().Empty();
        SetData(nullptr);
    }

    TRecipe *addRecipe(const QString &name, std::initializer_list<const char *> ingredients)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        for (const char *ingredient : ingredients)
            recipe->AddIngredient()->SetName(QString::fromUtf8(ingredient));
        return recipe;
    }

    static TIniList userSettings()
    {
        TIniList ini;
        (void)ini.LoadFromFile(UserSettingsFile());
        return ini;
    }
};
