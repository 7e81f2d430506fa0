#pragma once

#include "GalleryWindows.h"

// The recipe picture dialog on the sample recipe with the most steps, given
// two drawn pictures, the first linked with its first step.
[[nodiscard]] TGalleryWindow RecipeImageGallery();
