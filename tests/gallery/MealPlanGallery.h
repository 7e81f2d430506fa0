#pragma once

#include "GalleryWindows.h"

// The meal-plan window on the sample plan and its dialogs.
[[nodiscard]] std::unique_ptr<QWidget> OpenMealPlanWindow(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenMenuEditDialog(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenDateEditDialog(TGalleryContext &context);
// The meal-plan export options, as the export command shows them.
[[nodiscard]] std::unique_ptr<QWidget> OpenExportMenuDialog(TGalleryContext &context);
