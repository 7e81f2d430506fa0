#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slots of the food-group dialogs; called with the food windows' registration.
[[nodiscard]] TWindowSlotScope RegisterFoodGroupWindows(TWindowSlots &slots);
