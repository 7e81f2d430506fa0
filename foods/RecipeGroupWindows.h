#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slots through which the main window and the recipe editor
// open the recipe-group list and the group editor.
[[nodiscard]] TWindowSlotScope RegisterRecipeGroupWindows(TWindowSlots &slots);
