#pragma once

#include "GalleryWindows.h"

// The export dispatcher on one sample recipe and on the sample list.
[[nodiscard]] TGalleryWindow ExportFmtGallery(bool list);
// The folder chooser at the sample database's folder.
[[nodiscard]] TGalleryWindow FolderSelectGallery();
