/*
 * Tests how the data module passes changes in its lists to the application's windows.
 * RecordingWindows records each window call as text such as "Main.UpdateModifiedState" in Calls.
 * Tests register some or all windows, change lists through the module, and compare the recorded
 * calls, their order and the module's modified flags. Other tests check that deleting foods or
 * recipes unlinks ingredients, purges result lists and makes the viewer forget recipes, also
 * inside update brackets and while the module is destroyed.
 */
#include "RecordingWindows.h"
#include "StoreTestSupport.h"

#include "model/Dealer.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/ResultList.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh module and a recorder; windows receive calls only after they are
// registered.
struct DataHandlers : ::testing::Test {
    TData data;
    RecordingWindows windows;

    // Unregisters every window so no registration outlives this test's module.
    void TearDown() override { windows.UnregisterAll(); }
};

}

TEST_F(DataHandlers, ModifiedStatesRefreshTheWindowsOnlyWhenTheyChange)
{
    windows.RegisterAll();
    // Setting the same state twice refreshes once, because only a change of the state is passed
    // on.
    data.SetRecipesModified(true);
    data.SetRecipesModified(true);
    EXPECT_EQ(windows.Calls, QStringList{QStringLiteral("Main.UpdateModifiedState")});
    EXPECT_TRUE(data.RecipeDBModified());

    windows.Calls.clear();
    // Food changes refresh the main window and the food table as a pair: true, true, false gives
    // two pairs, for the first true and for false.
    data.SetFoodsModified(true);
    data.SetFoodsModified(true);
    data.SetFoodsModified(false);
    EXPECT_EQ(windows.Calls, (QStringList{QStringLiteral("Main.UpdateModifiedState"),
                                          QStringLiteral("FoodTable.UpdateModifiedState"),
                                          QStringLiteral("Main.UpdateModifiedState"),
                                          QStringLiteral("FoodTable.UpdateModifiedState")}));
}

TEST_F(DataHandlers, ListsReportTheirModifiedStateThroughTheModule)
{
    windows.Register({RecordingWindows::Main});
    // Adding to a list marks the module modified without any SetModified call, and clearing the
    // list's own flag clears the module's.
    data.Recipes().Add();
    EXPECT_TRUE(data.RecipeDBModified());
    data.Foods().Add();
    EXPECT_TRUE(data.FoodTableModified());
    data.Foods().SetModified(false);
    EXPECT_FALSE(data.FoodTableModified());
}

// A file's state set from outside reaches the lists saved in it, so that the
// first change after it, also of the scale units, marks the file again.
TEST_F(DataHandlers, TheFirstChangeAfterTheFileWasMarkedUnchangedMarksItAgain)
{
    windows.Register({RecordingWindows::Main});
    data.Recipes().Clear();
    data.Foods().Clear();
    // Marking the files unchanged also clears the lists' own flags, so the next Add counts as a
    // change again.
    data.SetRecipesModified(false);
    data.SetFoodsModified(false);
    EXPECT_FALSE(data.Recipes().Modified());
    EXPECT_FALSE(data.Foods().Modified());

    data.Recipes().Add();
    EXPECT_TRUE(data.RecipeDBModified());
    data.Foods().Add();
    EXPECT_TRUE(data.FoodTableModified());

    data.SetRecipesModified(false);
    // A new scale unit marks the recipe file, and marking that file unchanged clears the scale
    // units' flag; marking it changed reaches the recipe list.
    data.ScaleUnits().Add(QStringLiteral("Messerspitze"), QStringLiteral("Messerspitzen"));
    EXPECT_TRUE(data.RecipeDBModified());
    data.SetRecipesModified(false);
    EXPECT_FALSE(data.ScaleUnits().Modified());
    data.SetRecipesModified(true);
    EXPECT_TRUE(data.Recipes().Modified());
}

TEST_F(DataHandlers, ShortUnitNamesRefreshViewerAndShoppingListOnce)
{
    SettingsGuard settings;
    windows.RegisterAll();
    // Flipping the setting refreshes the viewer and then the shopping list once each; setting the
    // value already held calls nothing.
    data.SetShortUnitNames(!Settings.ShowShortUnitNames);
    EXPECT_EQ(windows.Calls, (QStringList{QStringLiteral("Viewer.UpdateView"), QStringLiteral("ShoppingList.FillList")}));

    windows.Calls.clear();
    data.SetShortUnitNames(Settings.ShowShortUnitNames);
    EXPECT_TRUE(windows.Calls.isEmpty());
}

TEST_F(DataHandlers, TheImportPlanRefreshesTheSaveButtonFromTheOpenPlan)
{
    windows.Register({RecordingWindows::MealPlan});
    // A change to the import plan disables the save button and updates the caption, while a change
    // to the open plan enables the button.
    data.ImpMenuList().Add(nullptr, 45000, TMeal::Lunch, TRecipeType::rtMainCourse);
    ASSERT_TRUE(data.ImpMenuList().Modified());
    EXPECT_EQ(windows.Calls, (QStringList{QStringLiteral("MealPlan.SetSaveEnabled(false)"),
                                          QStringLiteral("MealPlan.UpdateCaption")}));

    windows.Calls.clear();
    data.MenuList().Add(nullptr, 45000, TMeal::Lunch, TRecipeType::rtMainCourse);
    EXPECT_EQ(windows.CallsOf(QStringLiteral("MealPlan.SetSaveEnabled")),
              QStringList{QStringLiteral("MealPlan.SetSaveEnabled(true)")});
}

TEST_F(DataHandlers, TheFirstRecipeEnablesSearchAndReplace)
{
    windows.Register({RecordingWindows::Main});
    data.Recipes().Add();
    // The first recipe's first two Set calls enable search and then replace, and ingredients count
    // as changed.
    EXPECT_EQ(windows.CallsOf(QStringLiteral("Main.Set")).mid(0, 2),
              (QStringList{QStringLiteral("Main.SetSearchEnabled(true)"), QStringLiteral("Main.SetReplaceEnabled(true)")}));
    EXPECT_TRUE(windows.Calls.contains(QStringLiteral("Main.ShowRecipeCount")));
    EXPECT_TRUE(data.IngredientsChanged());

    windows.Calls.clear();
    data.Recipes().Delete(0);
    // Deleting a recipe refills the main list and shows the count again.
    EXPECT_TRUE(windows.Calls.contains(QStringLiteral("Main.FillRecipeList(true)")));
    EXPECT_TRUE(windows.Calls.contains(QStringLiteral("Main.ShowRecipeCount")));
}

TEST_F(DataHandlers, TheViewerShowsItsRecipeAgainOnlyWhenThatRecipeChanged)
{
    windows.Register({RecordingWindows::Viewer});
    TRecipe *shown = data.Recipes().Add();
    TRecipe *other = data.Recipes().Add();
    windows.SetShownRecipe(shown);
    windows.Calls.clear();

    // Only a change to the shown recipe makes the viewer show it again, and only while the viewer
    // is visible: after hiding, the count stays at 1.
    data.Recipes().ItemChanged(other);
    EXPECT_TRUE(windows.Calls.isEmpty());
    data.Recipes().ItemChanged(shown);
    EXPECT_EQ(windows.Calls, QStringList{QStringLiteral("Viewer.ShowRecipe")});
    windows.SetVisible(false);
    data.Recipes().ItemChanged(shown);
    EXPECT_EQ(windows.Calls.size(), 1);
}

TEST_F(DataHandlers, OnlyRegisteredWindowsAreServed)
{
    // With only the main window registered, changes to every list may record main window calls and
    // nothing else.
    windows.Register({RecordingWindows::Main});
    data.SetFoodsModified(true);
    data.DietList().Add();
    data.MenuList().Add(nullptr, 45000, TMeal::Lunch, TRecipeType::rtMainCourse);
    data.ShoppingList().Add();
    data.Dealers().AddNamed(QStringLiteral("Markt"));
    data.ProgramClipboard().AddFood(*data.Foods().Add());
    for (const QString &call : windows.Calls)
        EXPECT_TRUE(call.startsWith(QStringLiteral("Main."))) << call.toStdString();
}

TEST_F(DataHandlers, NoWindowIsServedWhileTheModuleIsFreed)
{
    // The module is filled first and the windows are registered afterwards, so the reset alone
    // must record no calls at all.
    auto module = std::make_unique<TData>();
    TRecipe *recipe = module->Recipes().Add();
    module->ProgramClipboard().AddRecipeItem(recipe, TClipboardKind::Recipe, NoID);
    module->Foods().Add();
    module->ShoppingList().Add();
    module->DietList().Add();
    module->MenuList().Add(recipe, 45000, TMeal::Lunch, TRecipeType::rtMainCourse);
    module->Dealers().AddNamed(QStringLiteral("Markt"));
    windows.RegisterAll();
    windows.Calls.clear();
    module.reset();
    EXPECT_TRUE(windows.Calls.isEmpty()) << windows.Calls.join(QLatin1Char(' ')).toStdString();
}

TEST(DataModuleFoods, DeletingAFoodUnlinksItsIngredientsAndKeepsTheirText)
{
    SettingsGuard settings;
    // The test runs with stock keeping off and on; the stock copy is removed only when it is on.
    for (const bool stockKeeping : {false, true}) {
        Settings.ManageFoodStocks = stockKeeping;
        TData data;
        TFood *food = data.Foods().Add();
        food->SetName(QStringLiteral("Mehl"));
        data.StockList().AddCopy(*food);
        for (int i = 0; i < 2; ++i) {
            TIngredient *ingredient = data.Recipes().Add()->AddIngredient();
            ingredient->SetFood(*food);
            ingredient->SetAmount(250 + i);
            ingredient->SetUnit(QStringLiteral("g"));
            ASSERT_TRUE(SameID(ingredient->LinkID(), food->ID()));
        }
        // The result list holds the food, so the deletion must remove it there too.
        data.ResultList().Add(food);

        // Each ingredient loses its link but keeps its name, amount and unit.
        data.Foods().Delete(0);
        for (int r = 0; r < 2; ++r) {
            const TIngredient *ingredient = data.Recipes().Items(r)->GetIngredient(0);
            EXPECT_EQ(ingredient->LinkID(), NoID);
            EXPECT_EQ(ingredient->Name(), QStringLiteral("Mehl"));
            EXPECT_EQ(ingredient->Amount(), 250 + r);
            EXPECT_EQ(ingredient->Unit(), QStringLiteral("g"));
        }
        EXPECT_TRUE(data.ResultList().IsEmpty());
        EXPECT_EQ(data.StockList().Count(), stockKeeping ? 0 : 1) << "stock keeping " << stockKeeping;
    }
}

TEST_F(DataHandlers, ADeletedRecipeLeavesTheResults)
{
    TRecipe *found = data.Recipes().Add();
    TRecipe *kept = data.Recipes().Add();
    data.ResultList().Add(found);
    data.ResultList().Add(kept);
    data.ResultList().Add(data.Foods().Add());

    // Deleting one recipe leaves only the other recipe in the results; clearing the recipes leaves
    // the food, and clearing the foods empties the list.
    data.Recipes().Delete(data.Recipes().IndexOf(found));
    EXPECT_EQ(data.ResultList().Recipes(), std::vector<TRecipe *>{kept});
    data.Recipes().Clear();
    EXPECT_EQ(data.ResultList().Count(), 1);
    data.Foods().Clear();
    EXPECT_TRUE(data.ResultList().IsEmpty());
}

// Commands delete marked recipes inside an update bracket; a search result kept
// their addresses and the refilled list read freed recipes.
TEST_F(DataHandlers, RecipesDeletedInsideAnUpdateBracketLeaveTheResults)
{
    // Deletions inside a TUpdateBracket must still purge the result list by the time the bracket
    // closes.
    TRecipe *found = data.Recipes().Add();
    TRecipe *kept = data.Recipes().Add();
    data.ResultList().Add(found);
    data.ResultList().Add(kept);
    {
        TUpdateBracket<TRecipeList> bracket(data.Recipes());
        found->Delete();
    }
    EXPECT_EQ(data.ResultList().Recipes(), std::vector<TRecipe *>{kept});
    {
        TUpdateBracket<TRecipeList> bracket(data.Recipes());
        data.Recipes().Clear();
    }
    EXPECT_TRUE(data.ResultList().IsEmpty());
}

// The viewer kept showing a recipe deleted that way.
TEST_F(DataHandlers, RecipesDeletedInsideAnUpdateBracketAreForgottenByTheViewer)
{
    TRecipe *shown = data.Recipes().Add();
    TRecipe *other = data.Recipes().Add();
    // A third recipe stays, so the later Clear has something left to remove.
    data.Recipes().Add();
    windows.RegisterAll();
    windows.SetShownRecipe(shown);
    {
        TUpdateBracket<TRecipeList> bracket(data.Recipes());
        other->Delete();
        shown->Delete();
    }
    // Deleting the unshown recipe gives a plain ForgetRecipe and deleting the shown one gives
    // ForgetRecipe(shown); a Clear gives a single ForgetRecipe(all).
    EXPECT_EQ(windows.Calls.filter(QStringLiteral("Viewer.ForgetRecipe")),
              (QStringList{QStringLiteral("Viewer.ForgetRecipe"), QStringLiteral("Viewer.ForgetRecipe(shown)")}));
    windows.Calls.clear();
    {
        TUpdateBracket<TRecipeList> bracket(data.Recipes());
        data.Recipes().Clear();
    }
    EXPECT_EQ(windows.Calls.filter(QStringLiteral("Viewer.ForgetRecipe")),
              QStringList{QStringLiteral("Viewer.ForgetRecipe(all)")});
}

TEST_F(DataHandlers, DealerChangesRefillTheLogosAndRepaintTheVisibleWindows)
{
    windows.RegisterAll();
    data.Dealers().AddNamed(QStringLiteral("Markt"));
    data.Dealers().AddNamed(QStringLiteral("Hofladen"));
    // Each dealer added refills the logo list, and visible windows repaint.
    EXPECT_EQ(data.ILDealers().size(), 2);
    EXPECT_TRUE(windows.Calls.contains(QStringLiteral("FoodTable.RepaintFoodTree")));
    EXPECT_TRUE(windows.Calls.contains(QStringLiteral("ShoppingList.RepaintItems")));

    windows.Calls.clear();
    // With the windows hidden, deleting a dealer rebuilds the menus and dealer images but repaints
    // nothing.
    windows.SetVisible(false);
    data.Dealers().Delete(0);
    EXPECT_EQ(data.ILDealers().size(), 1);
    EXPECT_EQ(windows.Calls, (QStringList{QStringLiteral("FoodTable.BuildDynamicMenus"),
                                          QStringLiteral("FoodTable.UpdateDealerImages")}));
}

TEST_F(DataHandlers, DiaryAndShoppingListEnableTheirSaveButtons)
{
    windows.Register({RecordingWindows::DietCalendar, RecordingWindows::ShoppingList});
    data.DietList().Add();
    data.DietList().Add();
    // Two additions to the diary enable its save button only once.
    EXPECT_EQ(windows.CallsOf(QStringLiteral("DietCalendar")),
              QStringList{QStringLiteral("DietCalendar.SetSaveEnabled(true)")});
    data.ShoppingList().Add();
    EXPECT_EQ(windows.CallsOf(QStringLiteral("ShoppingList")).mid(0, 2),
              (QStringList{QStringLiteral("ShoppingList.SetSaveEnabled(true)"),
                           QStringLiteral("ShoppingList.UpdateCaption")}));
}

TEST_F(DataHandlers, FilterAndProgressReachTheMainWindow)
{
    windows.Register({RecordingWindows::Main});
    // Progress values reach the main window unchanged, and activating the filter refills the
    // recipe list.
    data.Recipes().Progress(40);
    data.Foods().Progress(70);
    data.Recipes().Filter()->SetActive(true);
    EXPECT_EQ(windows.Calls, (QStringList{QStringLiteral("Main.SetProgressPosition(40)"),
                                          QStringLiteral("Main.SetProgressPosition(70)"),
                                          QStringLiteral("Main.FillRecipeList(true)")}));
}

TEST_F(DataHandlers, IngredientChangesCountOnlyWhileTheRecipeEditorExists)
{
    TRecipe *recipe = nullptr;
    {
        // The recipe is added with events off, so its addition records nothing.
        TEventsOff silent(data.Recipes());
        recipe = data.Recipes().Add();
    }
    recipe->AddIngredient();
    // With no recipe editor registered, adding an ingredient is not counted as a change.
    EXPECT_FALSE(data.IngredientsChanged());
    windows.Register({RecordingWindows::RecipeEditor});
    recipe->AddIngredient();
    EXPECT_TRUE(data.IngredientsChanged());
}
