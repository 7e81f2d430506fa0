#pragma once

#include "GalleryWindows.h"

// The energy calculator with three rows of sample foods.
[[nodiscard]] TGalleryWindow CalValCalcGallery();
