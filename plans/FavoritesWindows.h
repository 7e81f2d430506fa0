#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slot through which the shopping list and the food table
// open the shopping favourites.
[[nodiscard]] TWindowSlotScope RegisterFavoritesWindows(TWindowSlots &slots);
