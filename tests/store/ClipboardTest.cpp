/*
 * Exercises the program clipboard held by TData: the status text and paste-enable calls it sends
 * to the registered windows, change notices on clearing, held food and values, copies of
 * ingredients and steps that outlive their recipe, lookups in entry order, and clearing the end of
 * a cut. RecordingWindows records each window call as text, which tests read back with CallsOf.
 * The fixture registers the recording windows in SetUp and unregisters them in TearDown.
 */
#include "RecordingWindows.h"

#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"

#include <gtest/gtest.h>

namespace {

struct Clipboard : ::testing::Test {
    TData data;
    RecordingWindows windows;
    // A reference into data; it is declared after data so that data is already built when it
    // binds.
    TClipboardList &clipboard = data.ProgramClipboard();

    void SetUp() override { windows.RegisterAll(); }
    void TearDown() override { windows.UnregisterAll(); }

    // Each copied recipe is a new recipe of its own.
    void copyRecipes(int count)
    {
        for (int i = 0; i < count; ++i)
            clipboard.AddRecipeItem(data.Recipes().Add(), TClipboardKind::Recipe, NoID);
    }
    // All ingredients go into one new recipe, each copied as its own entry by ID.
    TRecipe *copyIngredients(int count)
    {
        TRecipe *recipe = data.Recipes().Add();
        for (int i = 0; i < count; ++i) {
            TIngredient *ingredient = recipe->AddIngredient();
            ingredient->SetName(QStringLiteral("Zutat %1").arg(i));
            clipboard.AddRecipeItem(recipe, TClipboardKind::Ingredient, ingredient->ID());
        }
        return recipe;
    }
    QString lastStatusText() const { return windows.CallsOf(QStringLiteral("Main.SetStatusText")).last(); }
};

}

TEST_F(Clipboard, StatusTextNamesTheLastKindInTheOrderOfKinds)
{
    EXPECT_TRUE(windows.Calls.isEmpty());
    // Clearing a clipboard that is already empty sends no calls; ClipboardChange forces a report.
    clipboard.Clear();
    EXPECT_TRUE(windows.Calls.isEmpty()) << "clearing an empty clipboard reports nothing";
    data.ClipboardChange();
    EXPECT_EQ(lastStatusText(), QStringLiteral("Main.SetStatusText(2,Zwischenablage: [leer])"));

    copyRecipes(2);
    EXPECT_EQ(lastStatusText(), QStringLiteral("Main.SetStatusText(2,Zwischenablage: 2 Rezept(e))"));
    // The text counts only the newest kind: with 2 recipes and 3 ingredients held it reports 3,
    // not 5.
    copyIngredients(3);
    EXPECT_EQ(lastStatusText(), QStringLiteral("Main.SetStatusText(2,Zwischenablage: 3 Zutat(en))"));

    TRecipe *recipe = data.Recipes().Add();
    clipboard.AddRecipeItem(recipe, TClipboardKind::Operation, recipe->AddOperation()->ID());
    EXPECT_EQ(lastStatusText(), QStringLiteral("Main.SetStatusText(2,Zwischenablage: 1 Arbeitsschritt(e))"));
    clipboard.AddFood(*data.Foods().Add());
    EXPECT_EQ(lastStatusText(), QStringLiteral("Main.SetStatusText(2,Zwischenablage: 1 Lebensmittel)"));

    // The clipboard is emptied first so that the diet entry stands alone.
    data.ClearClipboard();
    clipboard.AddDietEntry(*data.DietList().Add());
    EXPECT_EQ(lastStatusText(), QStringLiteral("Main.SetStatusText(2,Zwischenablage: 1 Energiewert(e))"));
    // The other windows get the same status text as the main window.
    for (const QString window : {"FoodTable", "MealPlan", "ShoppingList", "DietCalendar"})
        EXPECT_EQ(windows.CallsOf(window + QStringLiteral(".SetStatusText")).last(),
                  window + QStringLiteral(".SetStatusText(2,Zwischenablage: 1 Energiewert(e))"));
}

TEST_F(Clipboard, EachWindowCanPasteWhatItTakes)
{
    struct Case {
        TClipboardKind kind;
        // Main, recipe editor, food table, food editor, meal plan, shopping list, diet calendar.
        QString expected;
    };
    // Each expected string holds one digit per window in the order of the list below, 1 meaning
    // paste enabled.
    const Case cases[] = {
        {TClipboardKind::Recipe, QStringLiteral("1100111")},
        {TClipboardKind::Ingredient, QStringLiteral("1100010")},
        {TClipboardKind::Operation, QStringLiteral("1100000")},
        {TClipboardKind::Food, QStringLiteral("0011011")},
        {TClipboardKind::DietEntry, QStringLiteral("0000001")},
    };
    const QStringList order{QStringLiteral("Main.SetPasteEnabled"),    QStringLiteral("RecipeEditor.SetPasteEnabled"),
                            QStringLiteral("FoodTable.SetPasteEnabled"), QStringLiteral("FoodEditor.SetPasteEnabled"),
                            QStringLiteral("MealPlan.SetCanPaste"),      QStringLiteral("ShoppingList.SetCanPaste"),
                            QStringLiteral("DietCalendar.SetCanPaste")};
    TRecipe *recipe = data.Recipes().Add();
    const TItemID ingredientID = recipe->AddIngredient()->ID();
    const TItemID stepID = recipe->AddOperation()->ID();
    for (const Case &c : cases) {
        // The calls are cleared after emptying the clipboard, so only the calls made for the new
        // entry count.
        data.ClearClipboard();
        windows.Calls.clear();
        switch (c.kind) {
        case TClipboardKind::Recipe: clipboard.AddRecipeItem(recipe, c.kind, NoID); break;
        case TClipboardKind::Ingredient: clipboard.AddRecipeItem(recipe, c.kind, ingredientID); break;
        case TClipboardKind::Operation: clipboard.AddRecipeItem(recipe, c.kind, stepID); break;
        case TClipboardKind::Food: clipboard.AddFood(*data.Foods().Add()); break;
        // The default branch handles DietEntry, the only remaining case.
        default: clipboard.AddDietEntry(*data.DietList().Add()); break;
        }
        QString states;
        for (const QString &call : order)
            states += windows.CallsOf(call).last().endsWith(QStringLiteral("(true)")) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(states, c.expected) << "kind " << int(c.kind);
    }

    windows.Calls.clear();
    // The clipboard still holds the diet entry from the last case, so clearing it sends false to
    // every window.
    data.ClearClipboard();
    for (const QString &call : order)
        EXPECT_EQ(windows.CallsOf(call).last(), call + QStringLiteral("(false)")) << "an empty clipboard pastes nothing";
    windows.Calls.clear();
    // With the windows hidden, only the main window is still told of the new entry.
    windows.SetVisible(false);
    clipboard.AddRecipeItem(recipe, TClipboardKind::Recipe, NoID);
    EXPECT_TRUE(windows.CallsOf(QStringLiteral("MealPlan")).isEmpty()) << "hidden windows are left alone";
    EXPECT_TRUE(windows.CallsOf(QStringLiteral("ShoppingList")).isEmpty());
    EXPECT_TRUE(windows.CallsOf(QStringLiteral("DietCalendar")).isEmpty());
    EXPECT_FALSE(windows.CallsOf(QStringLiteral("Main")).isEmpty());
}

TEST_F(Clipboard, ClearingReportsEachEntryAndOnceMore)
{
    copyRecipes(2);
    int changes = 0;
    // The handler counts every change notice sent from now on.
    clipboard.SetOnChange({[&changes](TClipboardList &) { ++changes; }});
    clipboard.Clear();
    // Two removed entries give two notices, and the end of clearing gives one more.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(clipboard.Count(), 0);
}

TEST_F(Clipboard, ClearingAnEmptyClipboardLetsGoOfHeldFoodAndValues)
{
    TFood *food = data.Foods().Add();
    food->SetName(QStringLiteral("Quark"));
    TFoodValues values;
    values.SetValue(12, 4.5);
    // Food and values are held apart from the entries, and Get copies them out.
    clipboard.SetFood(food);
    clipboard.SetFoodValues(&values);
    TFood pasted;
    TFoodValues pastedValues;
    ASSERT_TRUE(clipboard.GetFood(pasted));
    EXPECT_EQ(pasted.Name(), QStringLiteral("Quark"));
    ASSERT_TRUE(clipboard.GetFoodValues(pastedValues));
    EXPECT_EQ(pastedValues.GetValue(12), 4.5);

    int changes = 0;
    clipboard.SetOnChange({[&changes](TClipboardList &) { ++changes; }});
    clipboard.Clear();
    // With no entries, clearing sends no notice but still drops the held food and values.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(clipboard.GetFood(pasted));
    EXPECT_FALSE(clipboard.GetFoodValues(pastedValues));
    EXPECT_EQ(clipboard.Count(), 0) << "held food and values are no entries";
}

TEST_F(Clipboard, CopiedIngredientsOutliveTheirRecipe)
{
    TRecipe *recipe = copyIngredients(3);
    std::vector<TItemID> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(recipe->GetIngredient(i)->ID());
    // The recipe is held as well, to show that its entry is skipped once the recipe is gone.
    clipboard.AddRecipeItem(recipe, TClipboardKind::Recipe, NoID);
    data.Recipes().Delete(data.Recipes().IndexOf(recipe));

    std::vector<TIngredient *> copies;
    // The copies come back in the order they were added, with the original IDs and names.
    ASSERT_EQ(clipboard.GetIngredients(copies), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copies[std::size_t(i)]->ID(), ids[std::size_t(i)]);
        EXPECT_EQ(copies[std::size_t(i)]->Name(), QStringLiteral("Zutat %1").arg(i));
        EXPECT_EQ(clipboard.FindIngredient(ids[std::size_t(i)]), copies[std::size_t(i)]);
    }
    std::vector<TRecipe *> recipes;
    EXPECT_EQ(data.GetClipboardRecipes(recipes), 0) << "a deleted recipe is skipped";
}

TEST_F(Clipboard, CopiedStepsKeepTheirIdentifier)
{
    TRecipe *recipe = data.Recipes().Add();
    TOperation *step = recipe->AddOperation();
    step->SetText(QStringLiteral("Zwiebeln anbraten"));
    clipboard.AddRecipeItem(recipe, TClipboardKind::Operation, step->ID());
    // The ID is read before the recipes are cleared.
    const TItemID id = step->ID();
    data.Recipes().Clear();

    std::vector<TOperation *> steps;
    ASSERT_EQ(clipboard.GetOperations(steps), 1);
    EXPECT_EQ(steps[0]->Text(), QStringLiteral("Zwiebeln anbraten"));
    EXPECT_EQ(clipboard.FindOperation(id), steps[0]);
}

TEST_F(Clipboard, ResolvesTheHeldRecipesAndFoodsInEntryOrder)
{
    TRecipe *first = data.Recipes().Add();
    TRecipe *second = data.Recipes().Add();
    TFood *food = data.Foods().Add();
    // Entries are second recipe, food, first recipe; the recipes come back in that order, not in
    // list order.
    clipboard.AddRecipeItem(second, TClipboardKind::Recipe, NoID);
    clipboard.AddFood(*food);
    clipboard.AddRecipeItem(first, TClipboardKind::Recipe, NoID);

    std::vector<TRecipe *> recipes;
    EXPECT_EQ(data.GetClipboardRecipes(recipes), 2);
    EXPECT_EQ(recipes, (std::vector<TRecipe *>{second, first}));
    std::vector<TFood *> foods;
    EXPECT_EQ(data.GetClipboardFoods(foods), 1);
    EXPECT_EQ(foods.front(), food);
    // Index 3 is past the three entries.
    EXPECT_EQ(clipboard.GetItem(3), nullptr);
    std::vector<const TClipboardItem *> items;
    EXPECT_EQ(clipboard.GetItemsOfKind(items, TClipboardKind::Recipe), 2);
    EXPECT_TRUE(SameID(items[1]->OwnerID, first->ID()));

    // Deleting index 5 is ignored; deleting index 0 removes the second recipe, leaving one.
    clipboard.Delete(5);
    clipboard.Delete(0);
    EXPECT_EQ(data.GetClipboardRecipes(recipes), 1);
}

TEST_F(Clipboard, ClearingEndsACut)
{
    TRecipe *recipe = data.Recipes().Add();
    TFood *food = data.Foods().Add();
    // Both are hidden as for a cut, but only the recipe is put on the clipboard.
    recipe->SetVisible(false);
    food->SetVisible(false);
    clipboard.AddRecipeItem(recipe, TClipboardKind::Recipe, NoID);
    data.ClearClipboard();
    // Clearing shows the food again too, though it never was an entry.
    EXPECT_TRUE(recipe->Visible());
    EXPECT_TRUE(food->Visible());
}
