#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slot through which the recipe editor edits a food.
[[nodiscard]] TWindowSlotScope RegisterFoodEditWindow(TWindowSlots &slots);
