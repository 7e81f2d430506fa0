#pragma once

#include "ColorRoutines.h"

#include <QPainter>
#include <QPoint>
#include <QRect>

#include <initializer_list>

// Pixel-exact drawing in the coordinates the layouts are written in: a
// rectangle runs from left/top up to, not including, right/bottom, and a line
// stops one pixel short of its end point.
namespace CanvasDrawing {

[[nodiscard]] QRect edges(int left, int top, int right, int bottom);

// Solid fill of [left, right) x [top, bottom).
void fillEdges(QPainter &painter, const QRect &rect, TColor color);

// A line through the points with a one-pixel pen; every point but the last is drawn.
void polyline(QPainter &painter, std::initializer_list<QPoint> points, TColor color);

// A filled polygon without outline.
void fillPolygon(QPainter &painter, std::initializer_list<QPoint> points, TColor color);

// A filled ellipse without outline inside [left, right) x [top, bottom).
void fillEllipse(QPainter &painter, const QRect &rect, TColor color);

// The two-pixel 3-D edge of a push button: raised, or sunken.
void drawEdge(QPainter &painter, const QRect &rect, bool sunken);

}
