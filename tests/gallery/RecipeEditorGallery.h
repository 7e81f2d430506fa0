#pragma once

#include "GalleryWindows.h"

// Loads the scale units and opens the sample database; false when it cannot be read.
[[nodiscard]] bool OpenSampleRecipes(TGalleryContext &context);

// The recipe editor on the sample recipe with the most ingredients.
[[nodiscard]] std::unique_ptr<QWidget> OpenRecipeEditor(TGalleryContext &context);

// The same editor after a calculation: faulty rows in their colours beside the legend.
[[nodiscard]] std::unique_ptr<QWidget> OpenRecipeEditorMarked(TGalleryContext &context);
