#pragma once

#include "GalleryWindows.h"

// The small dialogs of recipe editing on the sample database.
[[nodiscard]] std::unique_ptr<QWidget> OpenIngredientDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenRecSelectDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenSupplementDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenAmountChangeDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenRecalcQueryDlg(TGalleryContext &context);
