#pragma once

#include "GalleryWindows.h"

// The settings dialog on one of its pages, chosen in the section tree.
[[nodiscard]] TGalleryWindow SettingsDlgPage(const QString &page);
