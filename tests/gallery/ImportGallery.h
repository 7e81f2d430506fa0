#pragma once

#include "GalleryWindows.h"

// The recipe import's source dialog and its selection, both on a corpus file,
// over the sample database.
[[nodiscard]] TGalleryWindow ImportRecipesGallery();
[[nodiscard]] TGalleryWindow ImportSelectionGallery();
