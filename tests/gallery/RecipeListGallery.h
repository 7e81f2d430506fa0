#pragma once

#include "GalleryWindows.h"

// The recipe-list dialog on the sample database: exporting (0) or printing (2) the list.
[[nodiscard]] TGalleryWindow RecipeListGallery(int mode);
