#pragma once

#include "model/Identifier.h"

#include <QString>

#include <vector>

struct TDietRow;
class TDietEntry;
class TDietList;
class TMenuList;
class TRecipeList;

// How the diet calendar's commands turn choices into entries and entries into
// usage dates of recipes.

// The days a new consumption covers: from the day of the first selected row to
// that of the last, a month or year row standing for all its days, earliest
// first; today alone without a selection.
struct TDayRange {
    int Start = 0;
    int End = 0;
};
[[nodiscard]] TDayRange SelectionDayRange(const TDietRow *first, const TDietRow *last, int today);

// Lays a meal plan onto the calendar from startDay on: one intake entry for each
// entry whose recipe the database knows with an energy above 0, dated by its
// distance from the plan's first day. The plan ends sorted by date.
std::vector<TDietEntry *> LayMealPlan(TMenuList &plan, int startDay, const QString &person, TDietList &entries);

// A recipe entry the file did not hold when it was opened counts as a use only
// when it is dated today or earlier; later ones are plans.
[[nodiscard]] bool IsNewRecipeUse(bool isRecipe, TItemID linkID, int day, const TIDList &loaded, int today);
// Moves the last-used day of the recipes of such entries forward to the
// entry's day, announcing the change once; the number of days moved.
int MoveUsageDates(const TDietList &entries, const TIDList &loaded, TRecipeList &recipes, int today);
