/*
 * Runs the recipe commands that book marked recipes as cooked, edit their usage history, put them
 * on the meal plan, and send their ingredients to the shopping list. Each case builds foods and
 * recipes through the marked-recipes scope, marks them, and triggers a command by its action name
 * or by a main-window slot. Dialogs are replaced through TestSlots with stubs that record what
 * they were offered and answer for the user, and prompts are answered before the command runs.
 * Results are read back from stocks, last-used dates, the usage log, the menu list and the
 * shopping list. Cases that write a log get a database name in a fresh folder, and TearDown
 * removes that log file.
 */
#include "MarkedRecipesScope.h"

#include "TestSlots.h"

#include "model/Dealer.h"
#include "model/FoodGroup.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "platform/DateTimeValue.h"
#include "store/DatabaseFileNames.h"
#include "util/Settings.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct RecipeUsageCommandsTest : TMarkedRecipesScope {
    // The date value is cast to a 32-bit integer, the whole day number that the tests compare
    // against.
    [[nodiscard]] static std::int32_t day(int month, int dayOfMonth)
    {
        return std::int32_t(DateTimeValue::fromDate(QDate(2026, month, dayOfMonth)));
    }
    // Results of booking for today are compared against this day number.
    [[nodiscard]] static std::int32_t today() { return day(12, 12); }
    // A recipe of the food, cooked on 1 and 5 December by the log of a database in a fresh folder.
    TRecipe *loggedRecipe(const TFood &linked)
    {
        // A fresh folder per call keeps the log files of separate cases apart.
        Settings.Current_FileName =
            TestEnvironment::makeTempFolder(QStringLiteral("usage")) + QStringLiteral("/db.rez");
        Settings.LogRecipes = true;
        TRecipe *logged = recipe(QStringLiteral("Brot"), {&linked});
        // Each usage date pairs the text the dialog shows with its day number, and the call must
        // report success.
        EXPECT_TRUE(data.SetRecipeUsageDates(
            *logged, {{QStringLiteral("01.12.2026"), day(12, 1)}, {QStringLiteral("05.12.2026"), day(12, 5)}}));
        // The last-used value is set to the later of the two logged days.
        logged->SetLastUsed(day(12, 5));
        return logged;
    }
    void TearDown() override
    {
        // Only a case that set a database name has a log beside it to remove; the base TearDown
        // runs afterwards.
        if (!Settings.Current_FileName.isEmpty())
            QFile::remove(DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".log")));
        TMarkedRecipesScope::TearDown();
    }
    // Foods with 100 g in stock each; a recipe of four portions uses 500 g.
    TFood *stocked(const QString &name, double grams)
    {
        TFood *item = food(name);
        item->SetStock(grams);
        return item;
    }
};

TEST_F(RecipeUsageCommandsTest, TodayBooksAllRecipesAndListsUsedUpFoodsOnce)
{
    for (const bool warnings : {true, false}) {
        // The trace names the pass when an expectation fails.
        SCOPED_TRACE(warnings);
        prompts.Clear();
        Settings.ManageFoodStocks = true;
        Settings.EmptyStockWarnings = warnings;
        std::vector<TRecipe *> recipes;
        std::vector<TFood *> foods;
        for (int i = 0; i < 5; ++i) {
            // The flag is part of every name, so the second pass builds new foods and recipes
            // beside those of the first pass.
            foods.push_back(stocked(QStringLiteral("Zutat %1 %2").arg(warnings).arg(i), 100));
            recipes.push_back(recipe(QStringLiteral("Rezept %1 %2").arg(warnings).arg(i), {foods.back()}));
        }
        mark(recipes);
        run("mItemRezZubHeute");
        for (int i = 0; i < 5; ++i) {
            // Each recipe uses up its own food, leaving a stock of 0.
            EXPECT_EQ(foods[i]->Stock(), 0) << i;
            EXPECT_EQ(DateTimeValue::dayNumber(recipes[i]->LastUsed()), today()) << i;
        }
        EXPECT_EQ(Settings.EmptyStockWarnings, warnings) << "the setting is restored";
        if (!warnings) {
            // With warnings off, no prompt is shown at all.
            EXPECT_TRUE(prompts.Asked().isEmpty());
            continue;
        }
        // Five emptied foods produce a single warning that names all of them, not one warning per
        // food.
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().front().Kind, TMsgKind::Warning);
        for (const TFood *used : foods)
            EXPECT_TRUE(prompts.Asked().front().Text.contains(used->Name())) << used->Name().toStdString();
    }
}

TEST_F(RecipeUsageCommandsTest, TheSameDateChosenTwiceBooksTheStockOnce)
{
    Settings.LogRecipes = false;
    TFood *flour = food(QStringLiteral("Mehl"));
    TRecipe *bread = recipe(QStringLiteral("Brot"), {flour});
    bread->SetLastUsed(day(12, 1));
    Settings.ManageFoodStocks = true;
    flour->SetStock(2000);
    // Copies of each request as the dialog received it, taken before the stub changes it.
    std::vector<TUsageDatesRequest> requests;
    // The stub answers the tenth and 2 portions, and returns true as if the user confirmed.
    TestSlots().Fill(RecipeSlots().AskUsageDates, [&requests](TUsageDatesRequest &request, QWidget *) {
        requests.push_back(request);
        request.Date = day(12, 10);
        request.NumPortions = 2;
        return true;
    });
    mark({bread});
    // Run twice: the second run is offered the day chosen by the first and is answered with that
    // same day again.
    run("mItemRezZubHistorie");
    run("mItemRezZubHistorie");
    ASSERT_EQ(requests.size(), 2U);
    // With logging off, the dialog is not in history mode, and it offers the recipe's last-used
    // day and 4 portions.
    EXPECT_FALSE(requests[0].HistoryMode);
    EXPECT_EQ(requests[0].Date, day(12, 1));
    EXPECT_EQ(requests[0].NumPortions, 4);
    EXPECT_EQ(requests[1].Date, day(12, 10));
    // Four portions use 500 g, so two portions take 250 g, and 2000 - 250 = 1750. Choosing the
    // same day a second time books nothing more.
    EXPECT_DOUBLE_EQ(flour->Stock(), 1750) << "two of four portions, booked once";
    EXPECT_EQ(bread->LastUsed(), day(12, 10));
    // Without logging, the command is labelled for choosing a date.
    EXPECT_EQ(action("mItemRezZubHistorie")->text(), QStringLiteral("&Datum auswählen.."));
}

// The day a recipe was cooked, confirmed as the dialog offered it, changes
// nothing: the recipe keeps its time of day and the database stays unchanged.
TEST_F(RecipeUsageCommandsTest, TheOfferedDayConfirmedChangesNothing)
{
    Settings.LogRecipes = false;
    TRecipe *bread = recipe(QStringLiteral("Brot"), {food(QStringLiteral("Mehl"))});
    // Three quarters of a day past midnight, so the last-used value carries a time of day.
    const double evening = day(12, 1) + 0.75;
    bread->SetLastUsed(evening);
    // Cleared first so that the check below sees only changes made by the command.
    data.SetRecipesModified(false);
    // The stub confirms the request untouched.
    TestSlots().Fill(RecipeSlots().AskUsageDates, [](TUsageDatesRequest &, QWidget *) { return true; });
    mark({bread});
    run("mItemRezZubHistorie");
    EXPECT_EQ(bread->LastUsed(), evening);
    EXPECT_FALSE(data.RecipeDBModified());
}

TEST_F(RecipeUsageCommandsTest, AnEmptiedHistoryClearsTheDateAndTheLogLines)
{
    TFood *flour = food(QStringLiteral("Mehl"));
    TRecipe *bread = loggedRecipe(*flour);
    TUsageDatesRequest shown;
    TestSlots().Fill(RecipeSlots().AskUsageDates, [&shown](TUsageDatesRequest &request, QWidget *) {
        // The request is copied before clearing, to check what the dialog was offered.
        shown = request;
        request.Dates.clear();
        return true;
    });
    mark({bread});
    // With logging on, the command is labelled as a history.
    EXPECT_EQ(action("mItemRezZubHistorie")->text(), QStringLiteral("&Historie.."));
    run("mItemRezZubHistorie");
    EXPECT_TRUE(shown.HistoryMode);
    ASSERT_EQ(shown.Dates.size(), 2U);
    EXPECT_EQ(shown.Dates.back().Text, QStringLiteral("05.12.2026"));
    // An empty history leaves no last-used day, given as 0, and no logged dates for the recipe.
    EXPECT_EQ(bread->LastUsed(), 0);
    TUsageDates dates;
    EXPECT_EQ(data.GetRecipeUsageDates(dates, bread->ID()), 0);
}

TEST_F(RecipeUsageCommandsTest, DeletingTheLastDayOfTheHistoryBooksNothing)
{
    TFood *flour = food(QStringLiteral("Mehl"));
    TRecipe *bread = loggedRecipe(*flour);
    Settings.ManageFoodStocks = true;
    flour->SetStock(2000);
    TestSlots().Fill(RecipeSlots().AskUsageDates, [](TUsageDatesRequest &request, QWidget *) {
        // Drops the later of the two logged days.
        request.Dates.pop_back();
        return true;
    });
    mark({bread});
    run("mItemRezZubHistorie");
    // The last-used day falls back to the remaining earlier day, and removing a day books no
    // stock.
    EXPECT_EQ(bread->LastUsed(), day(12, 1));
    EXPECT_DOUBLE_EQ(flour->Stock(), 2000);
}

TEST_F(RecipeUsageCommandsTest, SeveralRecipesGoOnTheDaysAfterThePlanAsLunch)
{
    std::vector<TRecipe *> recipes;
    for (int i = 0; i < 3; ++i)
        recipes.push_back(recipe(QStringLiteral("Rezept %1").arg(i), {}));
    // Stands in for the plan entry dialog, answering false.
    TestSlots().Fill(PlanSlots().AskMenuEntry, [](QWidget *, TRecipe *, TMenuEntryChoice &) { return false; });
    mark(recipes);
    // Answers no to the question whether to show the plan.
    prompts.Answer(TModalResult::mrNo);
    run("mItemRezSpeiseplan");
    const TMenuList &plan = data.MenuList();
    ASSERT_EQ(plan.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.Items(i)->Recipe(), recipes[i]);
        // Recipe i lands on today + 1 + i, one recipe per day.
        EXPECT_EQ(plan.Items(i)->Date(), today() + 1 + i);
        EXPECT_EQ(plan.Items(i)->Meal(), TMeal::Lunch);
        EXPECT_EQ(plan.Items(i)->Course(), TRecipeType::rtMainCourse);
    }
    EXPECT_EQ(asked(), QStringList{QStringLiteral("Die markierten Rezepte wurden zum Speiseplan hinzugefügt. Soll der "
                                                  "Speiseplan jetzt angezeigt werden?")});
}

TEST_F(RecipeUsageCommandsTest, ARecipeDroppedOnThePlanTakesItsDayWithoutQuestion)
{
    TRecipe *soup = recipe(QStringLiteral("Suppe"), {});
    soup->SetTypes({TRecipeType::rtStarter});
    TMenuEntryChoice proposed;
    // The plan reports the day the recipe was dropped on.
    TestSlots().Fill(PlanSlots().MealPlanTargetDay, [] { return day(12, 24); });
    TestSlots().Fill(PlanSlots().AskMenuEntry, [&proposed](QWidget *, TRecipe *, TMenuEntryChoice &choice) {
        proposed = choice;
        // The stub records the proposal and changes only the meal, to supper.
        choice.Meal = TMeal::Supper;
        return true;
    });
    int opened = 0;
    TestSlots().Fill(PlanSlots().OpenMealPlan, [&opened](const QString &) { ++opened; });
    mark({soup});
    MainWindowSlots().AddMarkedToMealPlan();
    EXPECT_EQ(proposed.Day, day(12, 24));
    // The proposed course follows the recipe's starter type.
    EXPECT_EQ(proposed.Course, TRecipeType::rtStarter);
    ASSERT_EQ(data.MenuList().Count(), 1);
    EXPECT_EQ(data.MenuList().Items(0)->Date(), day(12, 24));
    EXPECT_EQ(data.MenuList().Items(0)->Meal(), TMeal::Supper);
    // A single recipe goes through the entry dialog with no follow-up question, and the plan is
    // opened once.
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(opened, 1);
}

TEST_F(RecipeUsageCommandsTest, IngredientsOnTheShoppingListAreMerged)
{
    TFood *flour = food(QStringLiteral("Mehl"));
    TDealer *mill = data.Dealers().AddNamed(QStringLiteral("Mühle"));
    flour->SetDealer(mill);
    TFoodGroup *baking = data.FoodGroups().Add();
    baking->SetName(QStringLiteral("Backzutaten"));
    flour->SetGroup(baking);
    // An entry of 100 Gramm Mehl is already on the list before the command runs.
    TIngredient *listed = data.ShoppingList().Add(100, QStringLiteral("Gramm"), QStringLiteral("Mehl"), QString(),
                                                  QString());
    TRecipe *bread = recipe(QStringLiteral("Brot"), {flour});
    int shown = 0;
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&shown] { ++shown; });
    mark({bread});
    // Answering yes to showing the list makes the stub count one showing.
    prompts.Answer(TModalResult::mrYes);
    run("mItemRezEinkaufsliste");
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    // The 100 g already listed plus 500 g for the recipe's four portions give 600 in the single
    // entry.
    EXPECT_DOUBLE_EQ(listed->Amount(), 600);
    // The merged entry takes its dealer and group from the food.
    EXPECT_EQ(listed->Dealer(), QStringLiteral("Mühle"));
    EXPECT_EQ(listed->Group(), QStringLiteral("Backzutaten"));
    EXPECT_EQ(asked(), QStringList{QStringLiteral("Die Zutaten der markierten Rezepte wurden zur Einkaufsliste "
                                                  "hinzugefügt. Soll die Einkaufsliste jetzt angezeigt werden?")});
    EXPECT_EQ(shown, 1);
}

} // namespace
