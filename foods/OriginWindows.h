#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slot of the origin list; called with the food windows' registration.
[[nodiscard]] TWindowSlotScope RegisterOriginWindows(TWindowSlots &slots);
