/*
 * Painting helpers that pass frames and gradients on to CanvasDrawing and GradientFill.
 * DrawGradient builds one 256-entry colour ramp, then either draws concentric ellipses itself or
 * fills bands in the chosen style.
 */
#include "DrawingTools.h"

#include "CanvasDrawing.h"
#include "GradientFill.h"

#include <cmath>

namespace {

// Concentric ellipses whose far corner is taken from the size alone; unlike the
// gradient strip nothing is filled first.
void drawEllipses(QPainter &painter, const QRect &r, const TColorRamp &ramp)
{
    const int w = r.width();
    const int h = r.height();
    // n is the number of one-pixel steps inward; a rectangle 5 pixels wide or less draws nothing,
    // and for n up to 2 the loop never runs.
    const int n = w / 2 - 2;
    if (n <= 0)
        return;
    const double step = 255.0 / n;
    const double ratio = double(h) / w;
    int x = r.left() + 1;
    int y = r.top() + 1;
    for (int g = 2; g < n; ++g) {
        // The ramp entry grows with the step: for n = 10, step g = 4 takes entry trunc(4 * 25.5) =
        // 102, capped at 255.
        const int entry = std::min(255, int(std::trunc(g * step)));
        CanvasDrawing::fillEllipse(painter, CanvasDrawing::edges(x, y, w - x, h - y), ramp[entry]);
        // The top inset grows by the height-to-width ratio and the left inset by one pixel, so
        // each ellipse keeps the rectangle's proportions; ellipse g uses the insets set in the
        // step before it.
        y = r.top() + int(std::trunc(g * ratio));
        x = r.left() + g;
    }
}

}

TColor AdjustColor(TColor color, float amount)
{
    return AdjustColorBrightness(color, amount);
}

void DrawFrame(QPainter &painter, QRect rect, bool sunken)
{
    CanvasDrawing::drawEdge(painter, rect, sunken);
}

void DrawGradient(QPainter &painter, const QRect &rect, TColor startColor, TColor endColor,
                  int style, bool reverse)
{
    // Style numbers outside 0..9 return before any ramp is built.
    if (style < 0 || style > 9)
        return;
    const TColorRamp ramp = BuildColorRamp(startColor, endColor, reverse);
    const auto gradStyle = TGradStyle(style);
    if (gradStyle == TGradStyle::gsEllipse)
        drawEllipses(painter, rect, ramp);
    else
        FillGradientBands(painter, rect, ramp, gradStyle, 1);
}
