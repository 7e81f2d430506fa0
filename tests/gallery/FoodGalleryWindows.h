#pragma once

#include "GalleryWindows.h"

// The nutrient values dialog: editing a food's values of the sample, and
// showing a sample recipe's values only.
[[nodiscard]] std::unique_ptr<QWidget> OpenFoodValueDlg(TGalleryContext &context, bool viewOnly);
