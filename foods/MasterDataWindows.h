#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the window slots of the master data: the recipe-group, food-group,
// dealer and origin lists with their record editors, the unit table and the
// user fields; called with the food windows' registration.
[[nodiscard]] TWindowSlotScope RegisterMasterDataWindows(TWindowSlots &slots);
