/*
 * Paints colour gradients as flat bands, each filled with one entry of a 256-colour ramp that
 * BuildColorRamp computes. FillGradientBands dispatches on the style to a painter for straight,
 * corner, diagonal, ellipse or pyramid bands. The band painters split the rectangle into 255 or
 * 127 steps with bandsIn and draw in ramp order, so later bands cover the edges of earlier ones.
 */
#include "GradientFill.h"

#include "CanvasDrawing.h"

#include <cmath>

using CanvasDrawing::edges;
using CanvasDrawing::fillEdges;
using CanvasDrawing::fillPolygon;

namespace {

int truncToInt(double value)
{
    return int(std::trunc(value));
}

// Position of band i along an axis of the given step: bands 0 and 1 share the start.
int bandStart(int origin, int band, float step)
{
    // Start 10, step 2.5: bands 0 and 1 start at 10, band 2 at 12, band 3 at 15.
    return band <= 1 ? origin : origin + truncToInt(double(band - 1) * double(step));
}

// The rectangle's edges and the step and size of its bands when split into
// steps parts along each axis.
struct TBandGrid {
    int Left, Top, Right, Bottom;
    float XStep, YStep;
    int BandWidth, BandHeight;
};

TBandGrid bandsIn(const QRect &r, int steps)
{
    const float xs = float(r.width()) / float(steps);
    const float ys = float(r.height()) / float(steps);
    // Right and Bottom lie one past the last pixel. Bands are the step plus one, truncated, so
    // neighbours overlap and leave no gaps: width 600 in 255 steps gives step 2.35 and band width
    // 3.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height(),
            xs, ys, truncToInt(double(xs) + 1), truncToInt(double(ys) + 1)};
}

void fillStraightBands(QPainter &painter, const QRect &r, const TColorRamp &ramp, bool vertical)
{
    // 256 bands over 255 steps, because bands 0 and 1 coincide.
    const auto [left, top, right, bottom, xs, ys, bw, bh] = bandsIn(r, 255);
    for (int i = 0; i < 256; ++i) {
        if (vertical) {
            const int y = bandStart(top, i, ys);
            fillEdges(painter, edges(left, y, right, y + bh), ramp[i]);
        } else {
            const int x = bandStart(left, i, xs);
            fillEdges(painter, edges(x, top, x + bw, bottom), ramp[i]);
        }
    }
}

void fillCornerBands(QPainter &painter, const QRect &r, const TColorRamp &ramp, TGradStyle style)
{
    const auto [left, top, right, bottom, xs, ys, bw, bh] = bandsIn(r, 255);
    for (int i = 0; i < 256; ++i) {
        // Each band is an L-shaped strip one band wide. At i = 0 it runs along the edges opposite
        // the style's corner, and it reaches that corner with the last entry; a mirrors i for the
        // sides that start at the far edge.
        const int a = 255 - i;
        const int xa = left + truncToInt(double(a) * double(xs));
        const int xi = left + truncToInt(double(i) * double(xs));
        const int ya = top + truncToInt(double(a) * double(ys));
        const int yi = top + truncToInt(double(i) * double(ys));
        switch (style) {
        case TGradStyle::gsCornerTopLeft:
            fillPolygon(painter,
                        {{left, ya}, {xa, ya}, {xa, top}, {xa + bw, top}, {xa + bw, ya + bh},
                         {left, ya + bh}},
                        ramp[i]);
            break;
        case TGradStyle::gsCornerTopRight:
            fillPolygon(painter,
                        {{xi + bw, top}, {xi + bw, ya}, {right, ya}, {right, ya + bh},
                         {xi, ya + bh}, {xi, top}},
                        ramp[i]);
            break;
        case TGradStyle::gsCornerBottomRight:
            fillPolygon(painter,
                        {{right, yi + bh}, {xi + bw, yi + bh}, {xi + bw, bottom}, {xi, bottom},
                         {xi, yi}, {right, yi}},
                        ramp[i]);
            break;
        default:
            fillPolygon(painter,
                        {{xa, bottom}, {xa, yi + bh}, {left, yi + bh}, {left, yi}, {xa + bw, yi},
                         {xa + bw, bottom}},
                        ramp[i]);
            break;
        }
    }
}

void fillDiagonalBands(QPainter &painter, const QRect &r, const TColorRamp &ramp, bool falling)
{
    const auto [left, top, right, bottom, xs, ys, bw, bh] = bandsIn(r, 127);
    // The first half of the ramp covers the starting corner's triangle, the
    // second half the opposite one.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 128; ++i) {
            const int x = left + truncToInt(double(i) * double(xs));
            // Rising bands count y up from the bottom, so they start at the bottom-left corner.
            const int y = falling ? top + truncToInt(double(i) * double(ys))
                                  : top + truncToInt(double(127 - i) * double(ys));
            // Pass 0 takes entries 0 to 127 with strips moving from the corner to the diagonal;
            // pass 1 takes entries 128 to 255 from the diagonal to the opposite corner.
            const TColor color = ramp[pass * 128 + i];
            if (falling && pass == 0)
                fillPolygon(painter, {{x, top}, {x + bw, top}, {left, y + bh}, {left, y}}, color);
            else if (falling)
                fillPolygon(painter, {{right, y}, {right, y + bh}, {x + bw, bottom}, {x, bottom}},
                            color);
            else if (pass == 0)
                fillPolygon(painter, {{x, bottom}, {x + bw, bottom}, {left, y}, {left, y + bh}},
                            color);
            else
                fillPolygon(painter, {{right, y + bh}, {right, y}, {x + bw, top}, {x, top}}, color);
        }
    }
}

void fillEllipseBands(QPainter &painter, const QRect &r, const TColorRamp &ramp)
{
    const int w = r.width();
    const int h = r.height();
    // At most 255 rings, fewer when the longer side is under 255 pixels; n also sets the ring step
    // in each direction.
    const int n = std::min(std::max(w, h), 255);
    if (n <= 0)
        return;
    const float xs = float(w) / float(n);
    const float ys = float(h) / float(n);
    // The whole rectangle first takes entry 0, so the corners outside the ellipses keep it.
    fillEdges(painter, r, ramp[0]);
    // The first rectangle's far corner is taken from the size alone, as the
    // stored gradients were drawn.
    int left = r.left() + 1;
    int top = r.top() + 1;
    int right = w - r.left() - 1;
    int bottom = h - r.top() - 1;
    for (int i = 0;; ++i) {
        // Stops once the box is no wider or taller than a step, or after n + 1 rings.
        if (float(right - left) <= xs || float(bottom - top) <= ys || i > n)
            break;
        // Ring i takes entry 255 · i / n, truncated: with n = 100, ring 50 takes 127.
        const int entry = std::min(255, truncToInt(255.0 / n * i));
        CanvasDrawing::fillEllipse(painter, edges(left, top, right, bottom), ramp[entry]);
        left += truncToInt(xs);
        right -= truncToInt(xs);
        top += truncToInt(ys);
        bottom -= truncToInt(ys);
    }
}

void drawPyramidLines(QPainter &painter, const QRect &r, const TColorRamp &ramp, int stepWidth)
{
    const int w = r.width();
    const int h = r.height();
    // An empty rectangle or a step below 1 draws nothing; such a step would also never advance the
    // loops.
    if (w + h <= 0 || stepWidth < 1)
        return;
    const int cx = w / 2;
    const int cy = h / 2;
    // The colour follows the position along the border: w = 200 and h = 55 give f = 1, so position
    // 100 takes entry 100.
    const double f = 255.0 / (w + h);
    const auto color = [&](int position) {
        return toQColor(ramp[std::min(255, truncToInt(position * f))]);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is Qt's cosmetic one-pixel pen.
    QPen pen(Qt::black, stepWidth == 1 ? 0 : stepWidth);
    const auto line = [&](QColor c, QPoint from, QPoint to) {
        pen.setColor(c);
        painter.setPen(pen);
        painter.drawLine(from, to);
    };
    for (int l = 0; l <= w; l += stepWidth) {
        line(color(l), QPoint(l, 0), QPoint(cx, cy));
        line(color(l + h), QPoint(cx, cy), QPoint(l, h));
    }
    for (int l = 0; l <= h; l += stepWidth) {
        line(color(l + w), QPoint(w, l), QPoint(cx, cy));
        line(color(l), QPoint(cx, cy), QPoint(-1, l));
    }
    painter.restore();
}

}

TColorRamp BuildColorRamp(TColor startColor, TColor endColor, bool reverse)
{
    const TColor s = ColorToRGB(startColor);
    const TColor e = ColorToRGB(endColor);
    const int start[3] = {GetRValue(s), GetGValue(s), GetBValue(s)};
    double step[3];
    const int end[3] = {GetRValue(e), GetGValue(e), GetBValue(e)};
    for (int c = 0; c < 3; ++c)
        step[c] = double(end[c] - start[c]) / 255.0;
    TColorRamp ramp{};
    for (int k = 0; k < 256; ++k) {
        // Entries 0 and 1 both take offset 0, so black to white ends at 254 in entry 255.
        const int offset = std::max(0, k - 1);
        int channel[3];
        for (int c = 0; c < 3; ++c)
            channel[c] = start[c] + int(std::nearbyint(offset * step[c]));
        ramp[reverse ? 255 - k : k] = RGB(channel[0], channel[1], channel[2]);
    }
    return ramp;
}

void FillGradientBands(QPainter &painter, const QRect &rect, const TColorRamp &ramp,
                       TGradStyle style, int stepWidth)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    switch (style) {
    case TGradStyle::gsVertical: fillStraightBands(painter, rect, ramp, true); break;
    case TGradStyle::gsHorizontal: fillStraightBands(painter, rect, ramp, false); break;
    case TGradStyle::gsDiagonalFalling: fillDiagonalBands(painter, rect, ramp, true); break;
    case TGradStyle::gsDiagonalRising: fillDiagonalBands(painter, rect, ramp, false); break;
    case TGradStyle::gsEllipse: fillEllipseBands(painter, rect, ramp); break;
    case TGradStyle::gsPyramid: drawPyramidLines(painter, rect, ramp, stepWidth); break;
    default: fillCornerBands(painter, rect, ramp, style); break;
    }
}
