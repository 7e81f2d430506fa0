/*
 * Builds a gtest fixture that fills a fresh TData with three recipe groups, two origins, a food in
 * stock, three persons, a side dish and a fully described soup, and opens editor dialogs on copies
 * of recipes. SetUp installs the data globally, replaces each cross-window slot with a recorder
 * that appends to slotCalls, deletes the per-user settings file and clears the recipe list's
 * modified flag. TearDown empties the slots before it unsets the data. Helpers add foods, write
 * editor settings keys and make solid-color pictures.
 */
#pragma once

#include "StoreTestSupport.h"
#include "TestSlots.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "platform/DateTimeValue.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeEditCommands.h"
#include "recipes/RecipeIngredientCommands.h"
#include "recipes/RecipePictureCommands.h"
#include "recipes/RecipeStepCommands.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A small recipe database: three groups, two origins, a food in stock, the
// soup "Linsensuppe" with every description field set and a link to the side
// dish "Brot|hell" (a name with the old separator in it).
struct RecipeEditorFixture : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    // Declared after prompts, so it is constructed from an already built object and destroyed
    // before it, since members are built in declaration order.
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    // Pointers into the lists of data; they are null until SetUp assigns them.
    TRecipeGroup *soups = nullptr;
    TRecipeGroup *quick = nullptr;
    TRecipeGroup *sweets = nullptr;
    TOrigin *italy = nullptr;
    TFood *lentils = nullptr;
    TRecipe *bread = nullptr;
    TRecipe *soup = nullptr;

    static QImage Picture(Qt::GlobalColor color)
    {
        // Every picture is 40 by 30 and one flat color, so two pictures differ only in color.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(color);
        return picture;
    }

    // The calls the editor made into other windows' slots, as "Slot(argument)".
    QStringList slotCalls;

    // Every slot of another window records its call instead of opening a window.
    void RecordSlots()
    {
        // A null recipe is logged as "-", so a call without a recipe still leaves an entry in
        // slotCalls.
        const auto recipeName = [](const TRecipe *recipe) { return recipe ? recipe->Name() : QStringLiteral("-"); };
        TestSlots().Fill(RecipeSlots().ShowRecipeText, [this, recipeName](TRecipe *recipe) {
            slotCalls << QStringLiteral("ShowRecipeText(%1)").arg(recipeName(recipe));
        });
        TestSlots().Fill(MainWindowSlots().FocusRecipe, [this, recipeName](const TRecipe *recipe) {
            slotCalls << QStringLiteral("FocusRecipe(%1)").arg(recipeName(recipe));
        });
        TestSlots().Fill(PlanSlots().ShowShoppingList, [this] { slotCalls << QStringLiteral("ShowShoppingList()"); });
        // The windows' toggles, which live with the application.
        for (auto *toggle : {&FoodSlots().FoodTableToggle, &PlanSlots().ShoppingListToggle}) {
            // The loop only sees slot addresses, so the logged name is chosen by comparing the
            // address.
            const QString name = toggle == &FoodSlots().FoodTableToggle ? QStringLiteral("FoodTableToggle()")
                                                                         : QStringLiteral("ShoppingListToggle()");
            auto *action = new QAction(qApp);
            action->setCheckable(true);
            QObject::connect(action, &QAction::triggered, [this, name] { slotCalls << name; });
            TestSlots().Fill(*toggle, [action] { return action; });
        }
        TestSlots().Fill(PlanSlots().OpenMealPlan, [this](const QString &file) {
            slotCalls << QStringLiteral("OpenMealPlan(%1)").arg(file);
        });
        TestSlots().Fill(DietSlots().ShowDietCalendar, [this] { slotCalls << QStringLiteral("ShowDietCalendar()"); });
        TestSlots().Fill(MainWindowSlots().ShowSettingsDialog, [this](const QString &page) {
            slotCalls << QStringLiteral("ShowSettingsDialog(%1)").arg(page);
        });
    }

    void SetUp() override
    {
        // The data is installed first in SetUp and unset last in TearDown.
        SetData(&data);
        RecordSlots();
        // Deletes settings written by an earlier test, so editor keys cannot carry over between
        // tests.
        QFile::remove(UserSettingsFile());
        // On failure ASSERT_TRUE returns from SetUp, which leaves the group, food and recipe
        // pointers null.
        ASSERT_TRUE(data.LoadScaleUnits());
        soups = data.RecipeGroups().Add();
        soups->SetName(QStringLiteral("Suppen"));
        quick = data.RecipeGroups().Add();
        quick->SetName(QStringLiteral("Schnell"));
        sweets = data.RecipeGroups().Add();
        sweets->SetName(QStringLiteral("Süßes"));
        // An origin that no recipe uses, added before the one kept in italy.
        data.Origins().Add()->SetName(QStringLiteral("Frankreich"));
        italy = data.Origins().Add();
        italy->SetName(QStringLiteral("Italien"));
        lentils = data.Foods().Add();
        lentils->SetName(QStringLiteral("Linsen"));
        lentils->SetCharacter(TSubstanceCharacter::chSolid);
        lentils->SetStock(1000);
        // Only user field 0 gets a caption; the soup also fills field 1, which has none.
        data.Recipes().SetUserFieldCaption(0, QStringLiteral("Saison"));
        for (const QString &name : {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Carla")})
            data.PersonList().Add()->SetName(name);

        // The side dish is added before the soup, so the soup's part can refer to it.
        bread = data.Recipes().Add();
        bread->SetName(QStringLiteral("Brot|hell"));
        soup = data.Recipes().Add();
        FillSoup(*soup);
        // Clears the modified flag after setup, so a check on it sees only the changes a test
        // makes.
        data.Recipes().SetModified(false);
    }
    void TearDown() override
    {
        // The recorders capture this, so they are emptied before the fixture goes away.
        TestSlots().Empty();
        SetData(nullptr);
    }

    void FillSoup(TRecipe &recipe)
    {
        recipe.SetName(QStringLiteral("Linsensuppe"));
        // The groups are added in the reverse of the order SetUp created them.
        recipe.AddGroup(quick);
        recipe.AddGroup(soups);
        // Group kinds are keyed by group name and match the names set in SetUp.
        recipe.AddGroupKind(QStringLiteral("Schnell"), QStringLiteral("Eintopf"));
        recipe.AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Hülsenfrüchte"));
        recipe.SetRating(7);
        recipe.SetSkill(2);
        recipe.SetPortions(3);
        recipe.SetWeightPerPortion(200);
        recipe.SetCostPerPortion(1.5);
        recipe.SetCaloricValue(800);
        recipe.SetOrigin(italy);
        recipe.SetAlcoholContent(0.5);
        recipe.SetSource(QStringLiteral("Oma Erna"));
        TRecipePart *part = recipe.AddPart();
        // The part both refers to bread and carries its name as title, with its "|" character.
        part->SetRecipe(bread);
        part->SetTitle(bread->Name());
        recipe.SetUser(QStringLiteral("Anna"));
        recipe.SetTypes({TRecipeType::rtMainCourse, TRecipeType::rtStarter});
        recipe.SetFlags({TRecipeFlag::rfVegan, TRecipeFlag::rfLowFat});
        recipe.SetAllergens({TAllergen::alCrustacean, TAllergen::alSulfite});
        recipe.SetPortionCategory(2);
        recipe.SetPublic(false);
        recipe.SetPreparationTime(1800);
        recipe.SetCookingTime(2700);
        recipe.SetPersons(QStringLiteral("Anna, Ben"));
        recipe.SetLastUsed(DateTimeValue::fromDate(QDate(2024, 3, 5)) + 0.75);
        recipe.SetLink(QStringLiteral("https://rezepte.example/linsen"));
        recipe.SetComment(QStringLiteral("Mit Essig abschmecken."));
        // Two pictures of different colors, red then blue, so their order can be told apart.
        recipe.AddPicture(Picture(Qt::red));
        recipe.AddPicture(Picture(Qt::blue));
        recipe.SetUserField(0, QStringLiteral("Winter"));
        recipe.SetUserField(1, QStringLiteral("ohne Überschrift"));
        TIngredient *ingredient = recipe.AddIngredient();
        // The food has a stock of 1000, and the ingredient uses 300 of it in "Gramm".
        ingredient->SetFood(*lentils);
        ingredient->SetUnit(QStringLiteral("Gramm"));
        ingredient->SetAmount(300);
        recipe.AddOperation()->SetText(QStringLiteral("Linsen weich kochen."));
    }

    // The editor on a working copy of the recipe (none: a new one), shown.
    std::unique_ptr<TRecEditDlg> OpenEditor(const TRecipe *recipe, TRecipeGroup *presetGroup = nullptr,
                                            const QString &presetKind = QString())
    {
        // The dialog gets the whole database and no parent window.
        auto editor = std::make_unique<TRecEditDlg>(data, nullptr);
        if (recipe)
            editor->Recipe().CopyFrom(*recipe, false);
        // Both presets are set on every call, including a null group and an empty kind, and both
        // are set before show().
        editor->SetPresetGroup(presetGroup);
        editor->SetPresetKind(presetKind);
        editor->show();
        return editor;
    }

    // A solid food of the food table with a price per kilogram and kJ per 100 g.
    TFood *Food(const QString &name, double costPerKilogram = 0, double energy = 0)
    {
        // Appended to the food list of data; cost and energy both default to 0.
        TFood *food = data.Foods().Add();
        food->SetName(name);
        food->SetCharacter(TSubstanceCharacter::chSolid);
        food->SetCostPerUnit(costPerKilogram);
        food->SetCaloricValue(energy);
        return food;
    }

    // The per-user settings file with one key of the editor's section.
    static void WriteEditorKey(const QString &key, const QString &value)
    {
        TIniList ini;
        (void)ini.LoadFromFile(UserSettingsFile());
        // Creates the settings folder, which may not exist yet, before the file is saved.
        QDir().mkpath(QFileInfo(UserSettingsFile()).path());
        ini.WriteString(QStringLiteral("RecEditDlg"), key, value);
        // In a void helper ASSERT_TRUE returns only from this helper; the calling test continues
        // unless it checks for a fatal failure.
        ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    }
};
