#pragma once

#include "GalleryWindows.h"

// The recipe import's source dialog and its selection, both on a Meal-Master fixture,
// over the sample database.
[[nodiscard]] TGalleryWindow ImportRecipesGallery();
[[nodiscard]] TGalleryWindow ImportSelectionGallery();
