#pragma once

#include "GalleryWindows.h"

// The food filter dialog with a sample filter, and the food search dialog in
// search and in replace mode.
[[nodiscard]] TGalleryWindow FoodFilterGallery();
[[nodiscard]] TGalleryWindow SearchFoodGallery(bool replace);
