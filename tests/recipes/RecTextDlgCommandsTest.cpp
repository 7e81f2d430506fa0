/*
 * Tests the commands of the recipe viewer's popup menu, plus their keyboard shortcuts. The
 * commands are marking a recipe as made today, editing its usage history, booking food stock, and
 * filling the shopping list and the meal plan. Each test shows the fixture's soup recipe with
 * `Show`, then triggers one action through the fixture's `Trigger`. Dialogs are replaced by
 * lambdas installed with `TestSlots().Fill`, and message boxes by answers queued on `prompts`.
 * Results are read back from `data` and from the slot calls the dialog records in `slotCalls`.
 */
#include "ControlLookup.h"
#include "RecTextDlgFixture.h"

#include "TestSlots.h"

#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "platform/Clock.h"
#include "util/RecipeLogEntry.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QSpinBox>

#include <functional>
#include <QTest>

namespace {

using RecTextDlgCommandsTest = RecTextDlgFixture;

// The date as the day number used by `LastUsed()`, so that it compares directly with
// `dayNumber(...)` of a recipe.
std::int32_t Today()
{
    return DateTimeValue::dayNumber(Clock::today());
}

// Both the stored recipe and the copy the viewer shows are checked, so an update that reaches only
// one of them fails.
TEST_F(RecTextDlgCommandsTest, TodaySetsTheDateOnRecipeAndCopy)
{
    Show(potatoSoup);
    Trigger(TRecTextAction::MItemZubHeute);
    EXPECT_EQ(DateTimeValue::dayNumber(potatoSoup->LastUsed()), Today());
    EXPECT_EQ(DateTimeValue::dayNumber(viewer->ViewRecipe().LastUsed()), Today());
}

// `Name` labels a failing case in the output. `Cleared` means the expected last-used day is 0.
struct HistoryCase {
    const char *Name;
    // Days relative to the recipe's last-used day, as the dialog gives them back.
    std::vector<int> Returned;
    bool Cleared;
};

// With `LogRecipes` on, the command opens the dialog in history mode, and the recipe keeps the
// later of its old day and the last returned day. Worked with lastDay = today - 10: returning
// nothing clears the date to 0; returning {-5} keeps lastDay, because max(0, -5) is 0; returning
// {-5, 0, 3} gives lastDay + 3. The expected value reads `Returned.back()`, so each case lists its
// latest date last.
TEST_F(RecTextDlgCommandsTest, HistoryMovesTheLastUsedDateOnlyForward)
{
    Settings.LogRecipes = true;
    const std::int32_t lastDay = Today() - 10;
    const HistoryCase cases[] = {
        {"every date deleted", {}, true},
        {"only the latest deleted", {-5}, false},
        {"a later date added", {-5, 0, 3}, false},
    };
    Show(potatoSoup);
    for (const HistoryCase &c : cases) {
        // Reset before every case, because the previous case has already moved or cleared the
        // date.
        potatoSoup->SetLastUsed(lastDay);
        TestSlots().Fill(RecipeSlots().AskUsageDates, [&c, lastDay](TUsageDatesRequest &request, QWidget *) {
            EXPECT_TRUE(request.HistoryMode);
            // The stub replaces whatever dates the dialog passed in, so the command sees exactly
            // the case's list.
            request.Dates.clear();
            for (const int offset : c.Returned)
                request.Dates.push_back(TUsageDate{QString(), lastDay + offset});
            return true;
        });
        Trigger(TRecTextAction::MItemZubHistorie);
        const std::int32_t expected = c.Cleared ? 0 : lastDay + std::max(0, c.Returned.empty() ? 0 : c.Returned.back());
        EXPECT_EQ(DateTimeValue::dayNumber(potatoSoup->LastUsed()), expected) << c.Name;
        EXPECT_EQ(DateTimeValue::dayNumber(viewer->ViewRecipe().LastUsed()), expected) << c.Name;
    }
}

// With `LogRecipes` off, the same command asks for one date and a portion count instead of a
// history. Worked: the recipe has 500 g of potatoes for 4 portions and 2000 g in stock. The stub
// picks 2 portions, so 500 * 2 / 4 = 250 g is booked once and 1750 g is left. `EmptyStockWarnings`
// is off so that no warning prompt interrupts the booking.
TEST_F(RecTextDlgCommandsTest, ChosenDateBooksTheStockOnceForTheDialogsPortions)
{
    potatoSoup->SetLastUsed(Today() - 3);
    Settings.LogRecipes = false;
    Settings.ManageFoodStocks = true;
    Settings.EmptyStockWarnings = false;
    TFood *potatoes = Food(QStringLiteral("Kartoffeln"));
    potatoes->SetStock(2000);
    potatoSoup->GetIngredient(0)->SetFood(*potatoes);
    Show(potatoSoup);
    TestSlots().Fill(RecipeSlots().AskUsageDates, [](TUsageDatesRequest &request, QWidget *) {
        EXPECT_FALSE(request.HistoryMode);
        // The dialog is offered the viewer's portion count, which here is still the recipe's 4.
        EXPECT_EQ(request.NumPortions, 4);
        request.Date = Today() - 1;
        request.NumPortions = 2;
        return true;
    });
    Trigger(TRecTextAction::MItemZubHistorie);
    EXPECT_EQ(DateTimeValue::dayNumber(potatoSoup->LastUsed()), Today() - 1);
    EXPECT_DOUBLE_EQ(potatoes->Stock(), 1750);
}

TEST_F(RecTextDlgCommandsTest, ShoppingListTakesTheShownAmounts)
{
    Show(potatoSoup);
    // At 2 of the recipe's 4 portions, the list gets 500 / 2 = 250 for the potatoes and 2 / 2 = 1
    // for the onions. These are the amounts shown, not the stored ones. The queued `mrNo` declines
    // the question about opening the list, which is why `ShowShoppingList()` must not be recorded.
    ControlNamed<QSpinBox>(*viewer, "seNumPortions").setValue(2);
    prompts.Answer(TModalResult::mrNo);
    Trigger(TRecTextAction::MItemEinkaufsliste);
    ASSERT_EQ(data.ShoppingList().Count(), 2);
    EXPECT_EQ(data.ShoppingList().Items(0)->Name(), QStringLiteral("Kartoffeln"));
    EXPECT_DOUBLE_EQ(data.ShoppingList().Items(0)->Amount(), 250);
    EXPECT_DOUBLE_EQ(data.ShoppingList().Items(1)->Amount(), 1);
    EXPECT_TRUE(prompts.Asked().last().Text.startsWith(QStringLiteral("Die Zutaten der markierten Rezepte")));
    EXPECT_FALSE(slotCalls.contains(QStringLiteral("ShowShoppingList()")));
}

TEST_F(RecTextDlgCommandsTest, MealPlanProposesTomorrowOnAnEmptyPlan)
{
    // Stays 0 unless the stub runs, so a command that never asks also fails the check on tomorrow.
    std::int32_t proposed = 0;
    TestSlots().Fill(PlanSlots().AskMenuEntry, [&proposed](QWidget *, TRecipe *, TMenuEntryChoice &choice) {
        proposed = choice.Day;
        choice.Meal = TMeal::Supper;
        choice.Course = TRecipeType::rtDessert;
        return true;
    });
    Show(potatoSoup);
    prompts.Answer(TModalResult::mrYes);
    Trigger(TRecTextAction::MItemSpeiseplan);
    // With no entries in the plan, the day offered is the day after today.
    EXPECT_EQ(proposed, Today() + 1);
    ASSERT_EQ(data.MenuList().Count(), 1);
    const TMenuListItem &entry = *data.MenuList().Items(0);
    EXPECT_EQ(entry.Meal(), TMeal::Supper);
    EXPECT_EQ(entry.Course(), TRecipeType::rtDessert);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Die markierten Rezepte wurden zum Speiseplan hinzugefügt. Soll der Speiseplan jetzt "
                             "angezeigt werden?"));
    // The `mrYes` queued above accepts the question whether to show the plan, which leads to this
    // slot call.
    EXPECT_TRUE(slotCalls.contains(QStringLiteral("OpenMealPlan()")));
}

} // namespace

TEST_F(RecTextDlgCommandsTest, ShortcutsWorkWithoutOpeningTheMenu)
{
    TestSlots().Fill(PlanSlots().AskMenuEntry, [](QWidget *, TRecipe *, TMenuEntryChoice &choice) {
        choice.Meal = TMeal::Supper;
        return true;
    });
    struct ShortcutCase {
        Qt::Key Key;
        std::function<int()> Count;
    };
    const ShortcutCase cases[] = {
        {Qt::Key_F5, [this] { return data.ShoppingList().Count(); }},
        {Qt::Key_F6, [this] { return data.MenuList().Count(); }},
    };
    Show(potatoSoup);
    // Key shortcuts reach the text view only once its window is active. Without this wait the key
    // clicks below could be dropped and the counts stay 0.
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    for (const ShortcutCase &c : cases) {
        // Both commands end with a question; `mrNo` answers it without opening the list or the
        // plan.
        prompts.Answer(TModalResult::mrNo);
        // The keys go straight to the text view, without `Trigger`, so the popup menu is never
        // built for this press.
        QTest::keyClick(&ControlNamed<TRecipeTextView>(*viewer, "reRecipe"), c.Key);
        EXPECT_GT(c.Count(), 0) << c.Key;
    }
}
