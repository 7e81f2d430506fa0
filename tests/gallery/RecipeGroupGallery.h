#pragma once

#include "GalleryWindows.h"

// The recipe-group list in edit or pick mode, the group editor with a picture
// and the take-over box of a kind (0 to 6), on the sample database.
[[nodiscard]] std::unique_ptr<QWidget> OpenDBGroupsDlg(TGalleryContext &context, bool editMode);
[[nodiscard]] std::unique_ptr<QWidget> OpenDBGroupDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenImportDlg(TGalleryContext &context, int kind);
