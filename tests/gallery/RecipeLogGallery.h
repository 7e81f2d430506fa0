#pragma once

#include "GalleryWindows.h"

// The recipe log window on the sample database's log, on its calendar page
// (0) or its list page (1).
[[nodiscard]] TGalleryWindow RecipeLogWindow(int page);
// The hover window of the log's calendar with the sample's first recipes of one day.
[[nodiscard]] TGalleryWindow RecipeLogHint();
[[nodiscard]] TGalleryWindow RecipeLogFolder();
