/*
 * Turns calendar selections and meal plans into diet entries, and moves recipes' last-used days
 * according to entries. SelectionDayRange widens month and year rows to their first and last days
 * and puts the earlier day first. LayMealPlan sorts the plan and shifts each item by its distance
 * from the plan's first date. MoveUsageDates uses IsNewRecipeUse to pick entries whose link is
 * absent from the loaded ID list and that are dated today or earlier.
 */
#include "diet/DietEntryRules.h"

#include "diet/DietCalendarRows.h"
#include "diet/IntakeArithmetic.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "store/RecipeRoutines.h"
#include "util/DateRoutines.h"
#include "util/Settings.h"

#include <cmath>
#include <utility>

namespace {

int firstDayOf(const TDietRow &row)
{
    const int day = row.Day();
    // A day row, or any row that is not a date row, stands for its own day; a month image means
    // the month's first day, and any other date row the first day of its year.
    if (!row.IsDateRow() || row.IsDay())
        return day;
    if (row.Data.ImageIndex == DietRow::MonthImage)
        return int(FirstDayOfMonth(YearOfDate(day), MonthOfDate(day)));
    return int(FirstDayOfYear(day));
}

int lastDayOf(const TDietRow &row)
{
    const int day = row.Day();
    // Same choice as firstDayOf, but the month's or year's last day, truncated to a whole day
    // number.
    if (!row.IsDateRow() || row.IsDay())
        return day;
    if (row.Data.ImageIndex == DietRow::MonthImage)
        return int(std::trunc(LastDayOfMonth(YearOfDate(day), MonthOfDate(day))));
    return int(std::trunc(LastDayOfYear(day)));
}

} // namespace

TDayRange SelectionDayRange(const TDietRow *first, const TDietRow *last, int today)
{
    if (!first || !last)
        return {today, today};
    // Example: in a tree sorted downwards, the first row is the day of 10 June and the last is the
    // March row, giving {10 June, 31 March}; End lies before Start, so the range becomes {1 March,
    // 10 June}.
    TDayRange range{firstDayOf(*first), lastDayOf(*last)};
    // A tree sorted downwards lists the later rows first.
    if (range.End < range.Start)
        range = {firstDayOf(*last), lastDayOf(*first)};
    return range;
}

std::vector<TDietEntry *> LayMealPlan(TMenuList &plan, int startDay, const QString &person, TDietList &entries)
{
    std::vector<TDietEntry *> added;
    // Offsets are taken from the first date of the plan, which is sorted here. Example: items
    // dated 100 and 102 with startDay 500 give entries on days 500 and 502.
    plan.SortByDate();
    const int firstDay = plan.FirstDate();
    for (int i = 0; i < plan.Count(); ++i) {
        const TMenuListItem *item = plan.Items(i);
        const TRecipe *recipe = item->Recipe();
        // An item without a recipe, or whose recipe has an energy of 0 or less, adds no entry and
        // is left out of the returned list.
        if (!recipe || recipe->CaloricValue() <= 0)
            continue;
        TDietEntry *entry = entries.Add();
        entry->SetDate(startDay + (item->Date() - firstDay));
        entry->SetDescription(RecipeListName(*recipe, recipe->MainGroupName(), ExportSettings));
        entry->SetEnergy(RoundedEnergy(recipe->CaloricValue()));
        entry->SetKind(TDietEntryKind::Recipe);
        entry->SetLinkID(recipe->ID());
        entry->SetPersonName(person);
        added.push_back(entry);
    }
    return added;
}

bool IsNewRecipeUse(bool isRecipe, TItemID linkID, int day, const TIDList &loaded, int today)
{
    // Example with today 200: a recipe entry on day 200 whose link ID is not in loaded counts as a
    // use; the same entry on day 201 does not, nor does any entry whose ID is in loaded.
    return isRecipe && day <= today && loaded.IndexOf(linkID) < 0;
}

int MoveUsageDates(const TDietList &entries, const TIDList &loaded, TRecipeList &recipes, int today)
{
    int moved = 0;
    // The bracket spans the whole loop, so the recipe list announces its changes once however many
    // recipes move.
    TUpdateBracket bracket(recipes);
    for (int i = 0; i < entries.Count(); ++i) {
        const TDietEntry *entry = entries.Items(i);
        if (!IsNewRecipeUse(entry->Kind() == TDietEntryKind::Recipe, entry->LinkID(), entry->Date(), loaded, today))
            continue;
        TRecipe *recipe = recipes.FindByID(entry->LinkID());
        // Dates only move forward: a last-used day on or after the entry's day is kept, and a link
        // ID the list does not hold is skipped.
        if (recipe && entry->Date() > DateTimeValue::dayNumber(recipe->LastUsed())) {
            recipe->SetLastUsed(entry->Date());
            ++moved;
        }
    }
    return moved;
}
