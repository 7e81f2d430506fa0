#pragma once

#include "GalleryWindows.h"

// The recipe viewer on the sample recipe with the most steps, and the dialog
// that deletes saved recipe views, with two views saved.
[[nodiscard]] TGalleryWindow RecipeViewerGallery();
[[nodiscard]] TGalleryWindow ViewSelectGallery();
