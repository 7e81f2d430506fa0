#pragma once

#include "GalleryWindows.h"

// The origin list and editor on the sample database, the food-group list and
// editor on the sample food table.
[[nodiscard]] std::unique_ptr<QWidget> OpenDBOriginsDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenDBOriginDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenFoodGroupsDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenFoodGroupDlg(TGalleryContext &context);
