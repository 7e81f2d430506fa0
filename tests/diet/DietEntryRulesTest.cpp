/*
 * Tests the diet entry rules as free functions over plain model lists, without a window. The rules
 * covered are the day range a tree selection covers, laying a stored meal plan onto the calendar
 * from a chosen day, and moving recipes' last used dates forward to their past uses. Each test
 * builds its own recipe, plan and entry lists, so entries and recipes are joined only through
 * recipe IDs.
 */
#include "diet/DietCalendarRows.h"
#include "diet/DietEntryRules.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

namespace {

// Turns a calendar date into the whole day number that entries, rows and ranges compare with.
int entryDay(int year, int month, int day)
{
    return int(DateTimeValue::fromDate(QDate(year, month, day)));
}

// Two days of March and one of June 2025 with an entry on 5 March.
struct SelectionRows {
    // Owns every row. The row pointers below stay valid only as long as this object lives.
    TDietCalendarRows rows;
    TDietRow *march5;
    TDietRow *march6;
    TDietRow *june2;
    TDietRow *entry;
    // Looked up only after the days are added, as the month and year rows the range cases below
    // expect to find.
    TDietRow *month;
    TDietRow *year;

    SelectionRows()
        : march5(rows.AddDayNode(entryDay(2025, 3, 5), 0, false))
        , march6(rows.AddDayNode(entryDay(2025, 3, 6), 0, false))
        , june2(rows.AddDayNode(entryDay(2025, 6, 2), 0, false))
        , entry(rows.AddTextRow(entryDay(2025, 3, 5), QStringLiteral("Laufen"), 0, -400))
        , month(rows.FindDateNode(202503, DietRow::MonthImage))
        , year(rows.FindDateNode(2025, DietRow::YearImage))
    {
    }
};

} // namespace

TEST(DietEntryRulesTest, SelectionGivesTheDaysOfItsRows)
{
    SelectionRows s;
    const int today = entryDay(2025, 7, 1);
    struct Case {
        const char *what;
        TDietRow *first;
        TDietRow *last;
        int start;
        int end;
    };
    // An empty selection gives today at both ends, a month or year row widens to its first and
    // last day, and an entry row gives its own day. When the first selected row is the later one,
    // as in a tree sorted downwards, the range still starts at the earlier day.
    const Case cases[] = {
        {"nothing selected", nullptr, nullptr, today, today},
        {"a day", s.march5, s.march5, entryDay(2025, 3, 5), entryDay(2025, 3, 5)},
        {"a month", s.month, s.month, entryDay(2025, 3, 1), entryDay(2025, 3, 31)},
        {"a year", s.year, s.year, entryDay(2025, 1, 1), entryDay(2025, 12, 31)},
        {"an entry", s.entry, s.entry, entryDay(2025, 3, 5), entryDay(2025, 3, 5)},
        {"two days", s.march5, s.june2, entryDay(2025, 3, 5), entryDay(2025, 6, 2)},
        {"a tree sorted downwards", s.june2, s.march6, entryDay(2025, 3, 6), entryDay(2025, 6, 2)},
    };
    for (const Case &c : cases) {
        const TDayRange range = SelectionDayRange(c.first, c.last, today);
        EXPECT_EQ(range.Start, c.start) << c.what;
        EXPECT_EQ(range.End, c.end) << c.what;
    }
}

TEST(DietEntryRulesTest, AMealPlanIsLaidFromTheChosenDay)
{
    TRecipeList recipes;
    TRecipe *stew = recipes.Add();
    stew->SetName(QStringLiteral("Eintopf"));
    // The fraction is dropped: each entry laid from this recipe carries an energy of 2000, as
    // checked below.
    stew->SetCaloricValue(2000.5);
    TRecipe *water = recipes.Add();
    water->SetName(QStringLiteral("Wasser"));
    TMenuList plan;
    plan.SetRecipes(&recipes);
    plan.Add(stew, entryDay(2025, 6, 4), TMeal::Lunch, TRecipeType::rtMainCourse);
    plan.Add(water, entryDay(2025, 6, 3), TMeal::Lunch, TRecipeType::rtDrink);
    // The plan covers 2 to 4 June. Laid from 10 March, the stew on 2 June lands on 10 March, and
    // the one on 4 June, two days after the plan's first day, lands on 12 March.
    plan.Add(stew, entryDay(2025, 6, 2), TMeal::Lunch, TRecipeType::rtMainCourse);

    TDietList entries;
    // Entries are added to the given list and also returned, in the order of the plan's days.
    const std::vector<TDietEntry *> added = LayMealPlan(plan, entryDay(2025, 3, 10), QStringLiteral("Anna"), entries);
    // The drink has no energy and makes no entry; the third day follows from the plan's first.
    ASSERT_EQ(added.size(), 2U);
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(added[0]->Date(), entryDay(2025, 3, 10));
    EXPECT_EQ(added[1]->Date(), entryDay(2025, 3, 12));
    for (const TDietEntry *entry : added) {
        EXPECT_EQ(entry->Kind(), TDietEntryKind::Recipe);
        EXPECT_EQ(entry->Amount(), 0);
        EXPECT_EQ(entry->Energy(), 2000);
        EXPECT_EQ(entry->LinkID(), stew->ID());
        EXPECT_EQ(entry->Description(), QStringLiteral("Eintopf"));
        EXPECT_EQ(entry->PersonName(), QStringLiteral("Anna"));
    }
}

TEST(DietEntryRulesTest, UsageDatesMoveForwardToPastUsesOnly)
{
    const int today = entryDay(2025, 3, 10);
    TRecipeList recipes;
    const auto recipe = [&recipes](const char *name, int lastUsed) {
        TRecipe *added = recipes.Add();
        added->SetName(QString::fromUtf8(name));
        added->SetLastUsed(lastUsed);
        return added;
    };
    TRecipe *soup = recipe("Suppe", entryDay(2025, 3, 1));
    TRecipe *cake = recipe("Kuchen", entryDay(2025, 3, 9));
    TRecipe *planned = recipe("Braten", entryDay(2025, 3, 1));
    TRecipe *loaded = recipe("Salat", entryDay(2025, 3, 1));
    // Clearing the flag first lets the check below show that moving dates marks the recipe list as
    // modified.
    recipes.SetModified(false);
    TDietList entries;
    const auto use = [&entries](const TRecipe *of, int day) {
        TDietEntry *entry = entries.Add();
        entry->SetKind(TDietEntryKind::Recipe);
        entry->SetLinkID(of->ID());
        entry->SetDate(day);
    };
    use(soup, entryDay(2025, 3, 4));
    use(soup, entryDay(2025, 3, 7));
    use(soup, entryDay(2025, 3, 5));
    use(cake, entryDay(2025, 3, 8));
    use(planned, entryDay(2025, 3, 11));
    use(loaded, entryDay(2025, 3, 8));
    // Recipes in this ID list are passed over by both rules below.
    TIDList loadedIDs;
    loadedIDs.Add(loaded->ID());

    // A use counts as new only when the first flag is true, the day is not after today and the
    // recipe is not among the loaded IDs.
    EXPECT_TRUE(IsNewRecipeUse(true, soup->ID(), today, loadedIDs, today));
    EXPECT_FALSE(IsNewRecipeUse(true, soup->ID(), today + 1, loadedIDs, today));
    EXPECT_FALSE(IsNewRecipeUse(true, loaded->ID(), today, loadedIDs, today));
    EXPECT_FALSE(IsNewRecipeUse(false, soup->ID(), today, loadedIDs, today));

    // Only soup's date changes, from 1 March to its latest past use among 4, 7 and 5 March. Cake's
    // 8 March use lies before its 9 March date, the 11 March use lies after today, and salad is a
    // loaded ID. The call returns 2.
    EXPECT_EQ(MoveUsageDates(entries, loadedIDs, recipes, today), 2);
    EXPECT_EQ(DateTimeValue::dayNumber(soup->LastUsed()), entryDay(2025, 3, 7));
    EXPECT_EQ(DateTimeValue::dayNumber(cake->LastUsed()), entryDay(2025, 3, 9)) << "never backwards";
    EXPECT_EQ(DateTimeValue::dayNumber(planned->LastUsed()), entryDay(2025, 3, 1)) << "a plan is no use";
    EXPECT_EQ(DateTimeValue::dayNumber(loaded->LastUsed()), entryDay(2025, 3, 1));
    EXPECT_TRUE(recipes.Modified());
    // Moved once, they stay.
    EXPECT_EQ(MoveUsageDates(entries, loadedIDs, recipes, today), 0);
}
