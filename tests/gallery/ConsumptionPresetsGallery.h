#pragma once

#include "GalleryWindows.h"

// The consumption presets list, the preset editor and the activity dialog on
// the presets of the sample diet calendar, for a body weight of 70 kg.
[[nodiscard]] std::unique_ptr<QWidget> OpenConsumptionPresetsDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenConsumptionPresetDlg(TGalleryContext &context);
[[nodiscard]] std::unique_ptr<QWidget> OpenActivityDlg(TGalleryContext &context);
// Once shown, the presets list with its first row selected.
bool SelectFirstPreset(QWidget &window);
