#pragma once

#include "util/MenuEntries.h"

class QMenu;

// Replaces every item of the menu by the entries: tag as the action's data,
// hint as its status tip, radio entries checkable and exclusive within their
// group; each action calls handler with itself once the door of the menu's
// window let it (EndOpenCellEdits; a toggle always goes on). The menu's own
// item (for a sub-menu) is enabled as the entries say.
void ApplyMenuEntries(QMenu &menu, const TMenuEntries &entries, const TMenuClickHandler &handler);
