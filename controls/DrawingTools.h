#pragma once

#include "ColorRoutines.h"

#include <QPainter>
#include <QRect>

// Painting helpers of the calendar views and the backup dialog.

// The same as AdjustColorBrightness.
[[nodiscard]] TColor AdjustColor(TColor color, float amount);

// A two-pixel 3-D edge on all four sides inside the rectangle.
void DrawFrame(QPainter &painter, QRect rect, bool sunken);

// A 256-colour gradient of the gradient strip's style number 0..9 (any other
// number draws nothing); reverse runs the ramp from the far end.
void DrawGradient(QPainter &painter, const QRect &rect, TColor startColor, TColor endColor,
                  int style, bool reverse);
