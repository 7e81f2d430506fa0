#pragma once

#include "GalleryWindows.h"

// The shopping item dialog on a food of the sample database, as item and as
// favourite, and the favourites dialog with favourites of sample foods.
[[nodiscard]] std::unique_ptr<QWidget> OpenItemEditDlg(TGalleryContext &context, bool favoriteMode);
[[nodiscard]] std::unique_ptr<QWidget> OpenFavoritesDlg(TGalleryContext &context);
