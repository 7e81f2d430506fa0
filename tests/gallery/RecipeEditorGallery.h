#pragma once

#include "GalleryWindows.h"

// The recipe editor on the sample recipe with the most ingredients.
[[nodiscard]] std::unique_ptr<QWidget> OpenRecipeEditor(TGalleryContext &context);
