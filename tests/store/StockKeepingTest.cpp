/*
 * Tests how cooking a recipe books its ingredients out of the food stocks, and how the stock list
 * and its warnings follow. Each test starts from the fixture's cake, with stock keeping and
 * empty-stock warnings switched on. Setting a recipe's last-used date is what books the amounts.
 * Prompts are caught by a scripted prompt service and window repaints by recorded windows, so the
 * tests read both back instead of showing anything. The settings guard puts the changed settings
 * back after each test.
 */
#include "RecordingWindows.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <gtest/gtest.h>

namespace {

// Head of the warning text; the names of the used-up foods follow it.
const QString UsedUp = QStringLiteral("Folgende Vorräte sind aufgebraucht:\n\n");

// A cake of one portion that takes 250 g flour and 100 g sugar, with 200 g
// flour and 1 kg sugar in stock.
struct StockKeeping : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    RecordingWindows windows;
    TData data;
    TFood *flour = nullptr;
    TFood *sugar = nullptr;
    TRecipe *cake = nullptr;

    void SetUp() override
    {
        Settings.ManageFoodStocks = true;
        Settings.EmptyStockWarnings = true;
        ASSERT_TRUE(data.LoadScaleUnits());
        flour = AddFood(QStringLiteral("Mehl"), 200);
        sugar = AddFood(QStringLiteral("Zucker"), 1000);
        cake = data.Recipes().Add();
        cake->SetName(QStringLiteral("Kuchen"));
        cake->SetPortions(1);
        AddIngredient(*flour, 250);
        AddIngredient(*sugar, 100);
    }
    void TearDown() override { windows.UnregisterAll(); }

    TFood *AddFood(const QString &name, double stock)
    {
        TFood *food = data.Foods().Add();
        food->SetName(name);
        food->SetCharacter(TSubstanceCharacter::chSolid);
        food->SetStock(stock);
        return food;
    }
    void AddIngredient(const TFood &food, double grams)
    {
        TIngredient *ingredient = cake->AddIngredient();
        ingredient->SetFood(food);
        ingredient->SetUnit(QStringLiteral("Gramm"));
        ingredient->SetAmount(grams);
    }
    QStringList StockNames() const
    {
        QStringList names;
        for (int i = 0; i < data.StockList().Count(); ++i)
            names << data.StockList().Items(i)->Name();
        return names;
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            texts << record.Text;
        return texts;
    }
};

}

TEST_F(StockKeeping, CookingThatUsesUpAFoodWarnsOnce)
{
    windows.Register({RecordingWindows::Main, RecordingWindows::FoodTable});
    // Booking 250 g flour against 200 g in stock leaves 0, not -50, and sugar drops from 1000 to
    // 900, so only the flour joins the stock list and the warning.
    cake->SetLastUsed(45000.5);
    EXPECT_EQ(flour->Stock(), 0);
    EXPECT_EQ(sugar->Stock(), 900);
    EXPECT_EQ(StockNames(), QStringList{QStringLiteral("Mehl")});
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().at(0).Kind, TMsgKind::Warning);
    EXPECT_EQ(prompts.Asked().at(0).Text, UsedUp + QStringLiteral("Mehl"));
    EXPECT_TRUE(windows.Calls.contains(QStringLiteral("Main.RepaintStatusBar")));
    EXPECT_TRUE(windows.Calls.contains(QStringLiteral("FoodTable.RepaintFoodTree")));

    // The flour stays used up and is no news: the sugar alone changes.
    cake->SetLastUsed(45001.5);
    // Cooking again takes another 100 g sugar, from 900 to 800; the flour is already listed, so it
    // raises no second prompt.
    EXPECT_EQ(sugar->Stock(), 800);
    EXPECT_EQ(prompts.Asked().size(), 1);
    // Asking for the warning directly shows the same used-up text again.
    data.ShowEmptyStockWarning(false);
    EXPECT_EQ(Messages().last(), UsedUp + QStringLiteral("Mehl"));
}

TEST_F(StockKeeping, ClearingTheLastUsedDateBooksNothing)
{
    // With stock keeping off, a date books nothing; clearing the date to 0 with stock keeping back
    // on must not book either, nor prompt.
    Settings.ManageFoodStocks = false;
    cake->SetLastUsed(45000.5);
    EXPECT_EQ(flour->Stock(), 200);
    Settings.ManageFoodStocks = true;
    cake->SetLastUsed(0);
    EXPECT_EQ(flour->Stock(), 200);
    EXPECT_EQ(sugar->Stock(), 1000);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(StockKeeping, StockListFollowsTheFoodsOnlyWhileStockIsKept)
{
    flour->SetStock(0);
    // A stock of 0 puts the food on the stock list at once.
    EXPECT_EQ(StockNames(), QStringList{QStringLiteral("Mehl")});
    // A food that arrives used up, as an import brings it.
    TFood *imported = data.ImpFoods().Add();
    imported->SetName(QStringLiteral("Salz"));
    imported->SetStock(0);
    imported->SetID(NewID(10));
    // The copy joins the list through its stock of 0 as it is added, after the flour.
    TFood *salt = data.Foods().AddCopy(*imported);
    EXPECT_EQ(StockNames(), (QStringList{QStringLiteral("Mehl"), QStringLiteral("Salz")}));
    // Restocking takes the flour off the list again.
    flour->SetStock(500);
    EXPECT_EQ(StockNames(), QStringList{QStringLiteral("Salz")});

    // With stock keeping off, changes of stock leave the list as it was: the sugar at 0 is not
    // added and the salt at 100 stays.
    Settings.ManageFoodStocks = false;
    sugar->SetStock(0);
    salt->SetStock(100);
    EXPECT_EQ(StockNames(), QStringList{QStringLiteral("Salz")});
}

TEST_F(StockKeeping, LoadingTheFoodTableListsEveryLowFoodWithoutWarning)
{
    windows.Register({RecordingWindows::Main});
    flour->SetStock(0);
    // The sugar counts as low through a minimum above its 1000 g; the rice, with 500 g and no
    // minimum set, stays off the list.
    sugar->SetMinStock(2000);
    AddFood(QStringLiteral("Reis"), 500);
    const QString fileName = TestEnvironment::makeTempFolder(QStringLiteral("stock")) + QStringLiteral("/Vorrat.leb");
    ASSERT_EQ(data.Foods().SaveToFile(fileName), TFileResult::Success);

    TData other;
    // Only calls made while the second data set loads are counted.
    windows.Calls.clear();
    // Loading into a second data set builds its stock list from the file: flour, used up, and
    // sugar, below its minimum, in table order, with one status bar repaint.
    ASSERT_EQ(other.LoadFoodTable(fileName, other.Foods(), true), TFileResult::Success);
    EXPECT_EQ(other.StockList().Count(), 2);
    EXPECT_EQ(other.StockList().Items(0)->Name(), QStringLiteral("Mehl"));
    EXPECT_EQ(other.StockList().Items(1)->Name(), QStringLiteral("Zucker"));
    EXPECT_EQ(windows.CallsOf(QStringLiteral("Main.RepaintStatusBar")).size(), 1);
    // Neither the load nor asking this data set for the warning with true brings up a prompt.
    other.ShowEmptyStockWarning(true);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}
