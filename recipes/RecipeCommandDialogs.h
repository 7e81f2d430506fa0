#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the slots of the dialogs the main window's recipe commands open (the
// recipe types and properties, the properties to derive and the usage dates), and those of the
// energy calculator: its ingredient dialog and the recipe pick.
[[nodiscard]] TWindowSlotScope RegisterRecipeCommandDialogs(TWindowSlots &slots);
