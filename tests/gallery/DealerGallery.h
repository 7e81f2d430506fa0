#pragma once

#include "GalleryWindows.h"

// The dealer list with the sample food table's dealers and their logos, and
// the dealer editor on a dealer with address, links and logo.
[[nodiscard]] std::unique_ptr<QWidget> OpenDealersDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenDealerDlg(TGalleryContext &context);
