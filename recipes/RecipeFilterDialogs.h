#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the slots of the recipe filter dialog (the list filter, the meal-plan
// and the proposal presets) and of the recipe search dialog.
[[nodiscard]] TWindowSlotScope RegisterRecipeFilterDialogs(TWindowSlots &slots);
