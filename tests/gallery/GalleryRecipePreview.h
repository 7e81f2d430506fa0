#pragma once

#include "GalleryWindows.h"

// The main window with the preview of a selected recipe and of a selected group.
[[nodiscard]] TGalleryWindow MainWindowRecipePreview();
[[nodiscard]] TGalleryWindow MainWindowGroupPreview();
