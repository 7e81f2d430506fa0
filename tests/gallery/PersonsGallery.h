#pragma once

#include "GalleryWindows.h"

// The persons list in both modes, the person editor and the weight dialog on
// the persons of the sample database.
[[nodiscard]] std::unique_ptr<QWidget> OpenPersonsDlg(TGalleryContext &context, bool editMode);
[[nodiscard]] std::unique_ptr<QWidget> OpenPersonDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenWeightDlg(TGalleryContext &context);
// Once shown, the persons list with its first row selected.
bool SelectFirstPerson(QWidget &window);
