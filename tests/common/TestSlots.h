#pragma once

#include "util/WindowSlotScope.h"

// The scope through which a test fills the window slots it needs (fakes,
// recorders); the test program empties it when the test ends, so no slot a
// test filled reaches the next one.
[[nodiscard]] TWindowSlotScope &TestSlots();
