#pragma once

#include "GalleryWindows.h"

// The shopping-list window on the sample list, grouped or flat.
[[nodiscard]] TGalleryWindow ShoppingListWindow(bool grouped);
