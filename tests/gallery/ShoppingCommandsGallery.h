#pragma once

#include "GalleryWindows.h"

// The amount dialog of the shopping list on one item.
[[nodiscard]] std::unique_ptr<QWidget> OpenAmountDlg(TGalleryContext &context);
