#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slots through which the other window folders open the food
// windows; the program holds the scope for the run.
[[nodiscard]] TWindowSlotScope RegisterFoodWindows(TWindowSlots &slots);
