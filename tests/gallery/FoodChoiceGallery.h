#pragma once

#include "GalleryWindows.h"

// The allergen dialog (recipes, determining, view-only), the property,
// price-factor and stock dialogs, and the food selection as single list and as
// the empty-stocks check list, each on the sample database where it shows data.
[[nodiscard]] TGalleryWindow AllergensRecipesGallery();
[[nodiscard]] TGalleryWindow AllergensDetermineGallery();
[[nodiscard]] TGalleryWindow AllergensViewOnlyGallery();
[[nodiscard]] TGalleryWindow FoodFlagsGallery();
[[nodiscard]] TGalleryWindow FoodCostGallery();
[[nodiscard]] TGalleryWindow FoodStockGallery();
[[nodiscard]] TGalleryWindow FoodSelectSingleGallery();
[[nodiscard]] TGalleryWindow FoodSelectEmptyStocksGallery();
