#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slots through which the food table, the food editor and
// the shopping-list windows open the dealer list and the dealer editor.
[[nodiscard]] TWindowSlotScope RegisterDealerWindows(TWindowSlots &slots);
