#pragma once

#include "GalleryWindows.h"

// The food editor on a sample food with nutrient values and stock, and on one
// without values; the stock details dialog.
[[nodiscard]] TGalleryWindow FoodEditGallery(bool withValues);
[[nodiscard]] TGalleryWindow StockDlgGallery();
