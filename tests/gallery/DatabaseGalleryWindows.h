#pragma once

#include "GalleryWindows.h"

// The file information on the sample database (both panels, or the food table's
// alone), the energy converter and the calculator.
[[nodiscard]] std::unique_ptr<QWidget> OpenFileInfo(TGalleryContext &context, bool foodsOnly);
[[nodiscard]] std::unique_ptr<QWidget> OpenScaleCalc(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenCalculator(TGalleryContext &context);
