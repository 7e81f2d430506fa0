#pragma once

#include "ColorRoutines.h"

#include <QPainter>
#include <QRect>

#include <array>

// The shapes of the gradient bands; the numbers are stored on forms.
enum class TGradStyle {
    gsCornerTopLeft,
    gsCornerTopRight,
    gsCornerBottomRight,
    gsCornerBottomLeft,
    gsDiagonalRising,
    gsDiagonalFalling,
    gsEllipse,
    gsHorizontal,
    gsPyramid,
    gsVertical,
};

enum class TGradDirection { gdDownRight, gdUpLeft };

using TColorRamp = std::array<TColor, 256>;

// 256 steps from the start colour toward the end colour. The first two entries
// both hold the start colour, so the last one stops one step short of the end;
// reversed, the same sequence is written from the last entry down.
[[nodiscard]] TColorRamp BuildColorRamp(TColor startColor, TColor endColor, bool reverse);

// Fills the rectangle with the bands of the style, later bands over earlier
// ones. The pyramid lines use the step as pen width and spacing.
void FillGradientBands(QPainter &painter, const QRect &rect, const TColorRamp &ramp,
                       TGradStyle style, int stepWidth);
