/*
 * Tests that the menu plan generator fills each day of a range with one recipe per requested
 * course the meal has, takes recipes only from those passing the criteria filter without repeating
 * one, and warns once when it runs short. The fixture owns a fresh TData, an empty TRecipeFilter
 * as criteria and a scripted prompt service that records every message. A fixed random seed makes
 * each plan reproducible. Helpers add numbered recipes of one type, generate lunch from Monday to
 * Monday + 6, and read the menu list back as IDs, per-course counts and a warning count.
 */
#include "StoreTestSupport.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Day number of the first day; GenerateWeek spans it and the six days after, seven days in all.
constexpr std::int32_t Monday = 46000;
constexpr auto Main = TRecipeType::rtMainCourse;
constexpr auto Dessert = TRecipeType::rtDessert;
// Exact text of the one warning Warnings counts; any other prompt text is ignored.
const QString NotFilled = QStringLiteral(
    "Auf Basis der Filterkriterien konnte der Speiseplan nicht an allen Tagen mit den gewünschten Menüs bestückt werden.");

// Lunch has a main course and a dessert; the program's random numbers are fixed.
struct MenuPlanGenerator : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    // Installs prompts as the prompt service for the fixture's lifetime, so messages raised during
    // generation are recorded in prompts.
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    TRecipeFilter criteria;

    void SetUp() override
    {
        Settings.Courses[2] = 3;
        // Seed 7 fixes the sequence the generator draws from, which makes a plan comparable
        // between two runs.
        Clock::seedRandom(7);
    }
    // Reseeds from the current time so that later tests don't inherit the fixed sequence.
    void TearDown() override { Clock::seedRandom(std::uint32_t(std::time(nullptr))); }

    // Adds count recipes named "name 0" up to "name count-1", each with the single type, and
    // returns the last one, or nullptr when count is 0; the side-dish test uses count 1 to get its
    // one recipe back.
    TRecipe *AddRecipes(int count, TRecipeType type, const QString &name)
    {
        TRecipe *last = nullptr;
        for (int i = 0; i < count; ++i) {
            last = data.Recipes().Add();
            last->SetName(QStringLiteral("%1 %2").arg(name).arg(i));
            last->SetTypes({type});
        }
        return last;
    }
    void GenerateWeek(TRecipeTypes courses) { data.GenerateMenuPlan(criteria, Monday, Monday + 6, {TMeal::Lunch}, courses); }

    // Counts only warnings with the NotFilled text, so a run that warned once per day would give 7
    // instead of 1.
    [[nodiscard]] int Warnings() const
    {
        int count = 0;
        for (const TPromptRecord &record : prompts.Asked())
            count += record.Kind == TMsgKind::Warning && record.Text == NotFilled ? 1 : 0;
        return count;
    }
    [[nodiscard]] QList<TItemID> PlannedRecipes() const
    {
        QList<TItemID> ids;
        for (int i = 0; i < data.MenuList().Count(); ++i)
            ids << data.MenuList().Items(i)->RecipeID();
        return ids;
    }
    [[nodiscard]] int CountOf(TRecipeType course) const
    {
        int count = 0;
        for (int i = 0; i < data.MenuList().Count(); ++i) {
            const TMenuListItem &entry = *data.MenuList().Items(i);
            // Besides counting, checks that every planned recipe carries the type of the course it
            // was planned for.
            EXPECT_TRUE(entry.Recipe()->Types().contains(entry.Course()));
            count += entry.Course() == course ? 1 : 0;
        }
        return count;
    }
};

// 7 days × 2 courses = 14 entries; 14 distinct IDs means no recipe appears twice in the week, and
// 7 mains leave 7 desserts.
TEST_F(MenuPlanGenerator, AWeekOfTwoCoursesTakesFourteenDifferentRecipes)
{
    AddRecipes(20, Main, QStringLiteral("Hauptgericht"));
    AddRecipes(20, Dessert, QStringLiteral("Nachtisch"));
    GenerateWeek({Main, Dessert});
    ASSERT_EQ(data.MenuList().Count(), 14);
    const QList<TItemID> planned = PlannedRecipes();
    EXPECT_EQ(QSet<TItemID>(planned.begin(), planned.end()).size(), 14);
    EXPECT_EQ(CountOf(Main), 7);
    for (int i = 0; i < data.MenuList().Count(); ++i) {
        const TMenuListItem &entry = *data.MenuList().Items(i);
        EXPECT_EQ(entry.Meal(), TMeal::Lunch);
        EXPECT_GE(entry.Date(), Monday);
        EXPECT_LE(entry.Date(), Monday + 6);
    }
    EXPECT_EQ(Warnings(), 0);

    // The same seed gives the same plan.
    data.MenuList().Clear();
    // The list is cleared first because PlannedRecipes reads the whole list; reseeding with 7
    // restarts the sequence from the same point.
    Clock::seedRandom(7);
    GenerateWeek({Main, Dessert});
    EXPECT_EQ(PlannedRecipes(), planned);
}

// With only 3 mains for 7 days no main repeats, so 4 days get a dessert alone; the shortfall still
// gives a single warning for the whole run.
TEST_F(MenuPlanGenerator, TooFewMainCoursesLeaveLaterDaysWithoutOneAndWarnOnce)
{
    AddRecipes(3, Main, QStringLiteral("Hauptgericht"));
    AddRecipes(20, Dessert, QStringLiteral("Nachtisch"));
    GenerateWeek({Main, Dessert});
    EXPECT_EQ(CountOf(Main), 3);
    EXPECT_EQ(CountOf(Dessert), 7);
    EXPECT_EQ(Warnings(), 1);
}

// The starter is not one of lunch's courses, so only the 7 mains are planned; an end day before
// the start day adds nothing and raises no warning.
TEST_F(MenuPlanGenerator, CoursesTheMealDoesNotHaveAndEmptyRangesAddNothing)
{
    AddRecipes(20, Main, QStringLiteral("Hauptgericht"));
    AddRecipes(20, TRecipeType::rtStarter, QStringLiteral("Vorspeise"));
    GenerateWeek({Main, TRecipeType::rtStarter});
    EXPECT_EQ(data.MenuList().Count(), 7);
    EXPECT_EQ(CountOf(Main), 7);

    data.GenerateMenuPlan(criteria, Monday, Monday - 1, {TMeal::Lunch}, {Main});
    EXPECT_EQ(data.MenuList().Count(), 7);
    EXPECT_EQ(Warnings(), 0);
}

// The generator filters with criteria, not with the recipe list's own filter: that filter keeps
// its name, its empty types and its filtered view, and its OnFilter handler never fires.
TEST_F(MenuPlanGenerator, TheRecipeListKeepsItsFilterAndView)
{
    AddRecipes(10, Main, QStringLiteral("Suppe"));
    AddRecipes(10, Main, QStringLiteral("Braten"));
    TRecipeFilter &filter = *data.Recipes().Filter();
    filter.SetName(QStringLiteral("Suppe"));
    filter.SetActive(true);
    const std::vector<TRecipe *> shown = data.Recipes().FilteredRecipes();
    ASSERT_EQ(shown.size(), 10u);
    int filterEvents = 0;
    data.Recipes().SetOnFilter(TRecipeList::NotifyEvent([&filterEvents](TRecipeList &) { ++filterEvents; }));

    criteria.SetName(QStringLiteral("Braten"));
    GenerateWeek({Main});
    EXPECT_EQ(data.MenuList().Count(), 7);
    for (int i = 0; i < data.MenuList().Count(); ++i)
        EXPECT_TRUE(data.MenuList().Items(i)->RecipeName().startsWith(QStringLiteral("Braten")));
    EXPECT_EQ(data.Recipes().FilteredRecipes(), shown);
    EXPECT_EQ(filter.Name(), QStringLiteral("Suppe"));
    EXPECT_TRUE(filter.Types().isEmpty());
    EXPECT_EQ(filterEvents, 0);
}

// For one day the supplement "Reis" admits only recipes with a part titled that way, and
// foExcludeFlags turns the pork flag into an exclusion, so of the seven mains only withRice
// qualifies; the second entry is the dessert.
TEST_F(MenuPlanGenerator, SideDishAndExcludedFlagsApplyOnlyAsMeant)
{
    AddRecipes(5, Main, QStringLiteral("Curry"));
    TRecipe *withRice = AddRecipes(1, Main, QStringLiteral("Reispfanne"));
    withRice->AddPart()->SetTitle(QStringLiteral("Reis"));
    TRecipe *pork = AddRecipes(1, Main, QStringLiteral("Schnitzel"));
    pork->AddPart()->SetTitle(QStringLiteral("Reis"));
    pork->SetFlags({TRecipeFlag::rfPork});
    AddRecipes(3, Dessert, QStringLiteral("Pudding"));
    criteria.SetSupplement(QStringLiteral("Reis"));
    criteria.SetFlags({TRecipeFlag::rfPork});
    criteria.SetOptions({TFilterOption::foExcludeFlags});

    data.GenerateMenuPlan(criteria, Monday, Monday, {TMeal::Lunch}, {Main, Dessert});
    ASSERT_EQ(data.MenuList().Count(), 2);
    EXPECT_EQ(data.MenuList().Items(0)->RecipeID(), withRice->ID());
    EXPECT_EQ(data.MenuList().Items(1)->Course(), Dessert);
}

}
