#pragma once

#include "GalleryWindows.h"

// The consumption and intake dialogs for the weight of the sample database's
// first person with a recorded weight, on a range of days.
[[nodiscard]] std::unique_ptr<QWidget> OpenConsumptionDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenFeedDlg(TGalleryContext &context);
