#pragma once

#include "GalleryWindows.h"

#include <QImage>

class QColor;

// The sample has no photographs; a drawn picture in landscape format stands in.
[[nodiscard]] QImage DrawnPicture(const QColor &from, const QColor &to);

// The recipe picture dialog on the sample recipe with the most steps, given
// two drawn pictures, the first linked with its first step.
[[nodiscard]] TGalleryWindow RecipeImageGallery();
