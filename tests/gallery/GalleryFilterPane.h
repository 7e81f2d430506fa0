#pragma once

#include "GalleryWindows.h"

// The main window's filter pane with criteria set, and in search-result mode.
[[nodiscard]] TGalleryWindow MainWindowFilterSet();
[[nodiscard]] TGalleryWindow MainWindowSearchResult();
