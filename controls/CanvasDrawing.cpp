/*
 * Draws on a pixel grid where right and bottom edges are exclusive. Rectangles are converted from
 * edge coordinates, lines are drawn without antialiasing, and each segment stops one pixel short
 * of its end. drawEdge builds the 3-D button border from two rings of such polylines. Every
 * painter setting that is changed is saved and restored around the draw.
 */
#include "CanvasDrawing.h"

#include <QPolygon>

namespace CanvasDrawing {

namespace {

int sign(int value)
{
    // Gives -1, 0 or 1, the direction of one step along an axis.
    return (value > 0) - (value < 0);
}

// One segment without its end point; slanted segments step along the longer axis.
void segment(QPainter &painter, QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    if (dx == 0 || dy == 0) {
        // The end pixel is dropped by stepping back one unit toward the start. drawLine with the
        // zero-width pen then covers both of its ends, so (0,0) to (5,0) fills x 0 to 4.
        const QPoint last(to.x() - sign(dx), to.y() - sign(dy));
        painter.drawLine(from, last);
        return;
    }
    for (int s = 0; s < steps; ++s) {
        // For (0,0) to (3,1) there are 3 steps, giving the pixels (0,0), (1,0) and (2,1).
        painter.drawPoint(from.x() + int(std::lround(double(dx) * s / steps)),
                          from.y() + int(std::lround(double(dy) * s / steps)));
    }
}

}

QRect edges(int left, int top, int right, int bottom)
{
    // Edges become position and size, so right - left is the width, and equal edges give an empty
    // rect.
    return QRect(left, top, right - left, bottom - top);
}

void fillEdges(QPainter &painter, const QRect &rect, TColor color)
{
    if (rect.width() > 0 && rect.height() > 0)
        painter.fillRect(rect, toQColor(color));
}

void polyline(QPainter &painter, std::initializer_list<QPoint> points, TColor color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(toQColor(color), 0));
    const QPoint *previous = nullptr;
    for (const QPoint &point : points) {
        if (previous)
            segment(painter, *previous, point);
        // The initializer list's backing array lives for the whole call, so this pointer stays
        // valid.
        previous = &point;
    }
    painter.restore();
}

void fillPolygon(QPainter &painter, std::initializer_list<QPoint> points, TColor color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawPolygon(QPolygon(QList<QPoint>(points)));
    painter.restore();
}

void fillEllipse(QPainter &painter, const QRect &rect, TColor color)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawEllipse(rect);
    painter.restore();
}

void drawEdge(QPainter &painter, const QRect &rect, bool sunken)
{
    // Outer ring first, then the inner one, each lit from the top left.
    const TColor rings[2][2] = {
        {sunken ? clBtnShadow : cl3DLight, sunken ? clBtnHighlight : cl3DDkShadow},
        {sunken ? cl3DDkShadow : clBtnHighlight, sunken ? cl3DLight : clBtnShadow},
    };
    for (int ring = 0; ring < 2; ++ring) {
        const int l = rect.left() + ring;
        const int t = rect.top() + ring;
        // Right and bottom are exclusive, and each ring is one pixel further in; a ring with no
        // room stops the drawing.
        const int r = rect.left() + rect.width() - ring;
        const int b = rect.top() + rect.height() - ring;
        if (r - l < 1 || b - t < 1)
            return;
        polyline(painter, {QPoint(l, b - 2), QPoint(l, t), QPoint(r - 1, t)}, rings[ring][0]);
        // This run ends at t - 1 so that its last drawn pixel is (r - 1, t), the corner the first
        // run leaves out.
        polyline(painter, {QPoint(l, b - 1), QPoint(r - 1, b - 1), QPoint(r - 1, t - 1)},
                 rings[ring][1]);
    }
}

}
