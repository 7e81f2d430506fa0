#pragma once

#include "GalleryWindows.h"

// The food table window on the sample database, grouped or flat.
[[nodiscard]] TGalleryWindow FoodTableWindow(bool grouped);
