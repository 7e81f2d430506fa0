#pragma once

#include "util/slots/FoodSlots.h"

class TRecipeList;

// The user fields of the database as the user-field dialog lists them: each
// captioned slot in slot order, taking its own values.
[[nodiscard]] TUserFieldLayout CurrentUserFieldLayout(const TRecipeList &recipes);

// Gives slot q the caption of row q and the values of the row's source slot in
// every recipe; a new field starts empty, a slot without row loses caption and
// values, except an uncaptioned one, whose values are kept. An unchanged layout
// touches nothing. True when something was applied.
bool ApplyUserFieldLayout(TRecipeList &recipes, const TUserFieldLayout &layout);
