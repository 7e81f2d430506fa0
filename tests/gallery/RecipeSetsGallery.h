#pragma once

#include "GalleryWindows.h"

// The usage-dates dialog and the recipe properties and types dialogs on the
// sample database's first recipe.
[[nodiscard]] std::unique_ptr<QWidget> OpenDateUsedDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenRecFlagsDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenRecTypesDlg(TGalleryContext &context);
