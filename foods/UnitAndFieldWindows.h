#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the slots of the unit table and of the user-field dialog.
[[nodiscard]] TWindowSlotScope RegisterUnitAndFieldWindows(TWindowSlots &slots);
