#pragma once

#include "GalleryWindows.h"

// The unit table with the converter on a selected unit, and the user-field
// dialog on a few fields, on the sample database.
[[nodiscard]] TGalleryWindow ScaleUnitsGallery();
[[nodiscard]] TGalleryWindow DBUserFieldsGallery();
