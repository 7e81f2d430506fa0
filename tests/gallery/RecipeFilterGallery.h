#pragma once

#include "GalleryWindows.h"

// The recipe filter dialog as the list filter and as the meal-plan presets, and
// the recipe search dialog in search and in replace mode, on the sample database.
[[nodiscard]] TGalleryWindow RecipeFilterGallery(bool mealPlan);
[[nodiscard]] TGalleryWindow RecipeSearchGallery(bool replace);
