#pragma once

#include "util/WindowSlotScope.h"

struct TWindowSlots;

// Fills the slots of the document dialogs, the print options and the unshown
// document builders, and reads the print settings so that printing before any
// print dialog keeps the stored margins.
[[nodiscard]] TWindowSlotScope RegisterDocumentWindows(TWindowSlots &slots);
