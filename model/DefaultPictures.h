#pragma once

#include <QImage>

// The bitmaps shipped inside the program for items without a picture of their own.

// "DEFAULTGROUP": the 16 x 16 symbol of a new group, 256 colours; its pixel at
// column 0, row 15 is the colour drawn transparent.
[[nodiscard]] QImage DefaultGroupIcon();
// "DEFAULTDEALER": the 16 x 16 picture shown for a dealer without logo.
[[nodiscard]] QImage DefaultDealerLogo();
