/*
 * Paints the check list's button pictures in code as 16-pixel square frames laid side by side in
 * one transparent image. CheckListGlyph loops over the frames, shifts the painter to each frame's
 * origin and calls drawFrame. drawFrame picks colours from the gray flag and draws one glyph kind,
 * using drawChecks and drawBox for the tick-box pictures.
 */
#include "CheckListGlyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The edge length of one frame in pixels; the glyph coordinates below assume it.
constexpr int FrameSize = 16;

void drawBox(QPainter &p, int x, int y, bool checked, const QColor &ink, const QColor &mark)
{
    // A 6×6 white box outlined in ink; when checked, a three-point tick in the mark colour is
    // drawn inside it.
    p.setPen(ink);
    p.setBrush(Qt::white);
    p.drawRect(x, y, 6, 6);
    if (checked) {
        p.setPen(QPen(mark, 1.6));
        p.drawPolyline(QPolygonF({QPointF(x + 1.5, y + 3.0), QPointF(x + 3.0, y + 5.0), QPointF(x + 5.5, y + 1.5)}));
    }
}

// Two boxes for "all", one with a selection bar for "selected".
void drawChecks(QPainter &p, bool checked, bool selectedOnly, const QColor &ink, const QColor &mark)
{
    if (selectedOnly) {
        // The filled bar sits behind the single box to stand for a selected row.
        p.fillRect(QRect(1, 5, 14, 8), QColor(0x99, 0xB4, 0xD1));
        drawBox(p, 4, 5, checked, ink, mark);
        return;
    }
    drawBox(p, 1, 1, checked, ink, mark);
    drawBox(p, 8, 8, checked, ink, mark);
}

void drawFrame(QPainter &p, TCheckListGlyph kind, bool gray)
{
    // With gray set, each colour becomes a shade of grey; the arrows stay black either way.
    const QColor ink = gray ? QColor(0x40, 0x40, 0x40) : QColor(0x00, 0x00, 0x80);
    const QColor green = gray ? QColor(0x50, 0x50, 0x50) : QColor(0x00, 0x90, 0x00);
    const QColor red = gray ? QColor(0x60, 0x60, 0x60) : QColor(0xC0, 0x00, 0x00);
    // Antialiasing smooths the diagonal strokes of the tick, cross and arrow edges.
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case TCheckListGlyph::CheckAll: drawChecks(p, true, false, ink, green); break;
    case TCheckListGlyph::CheckSelected: drawChecks(p, true, true, ink, green); break;
    case TCheckListGlyph::UncheckAll: drawChecks(p, false, false, ink, green); break;
    case TCheckListGlyph::UncheckSelected: drawChecks(p, false, true, ink, green); break;
    case TCheckListGlyph::Accept:
        p.setPen(QPen(green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case TCheckListGlyph::Discard:
        p.setPen(QPen(red, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TCheckListGlyph::ArrowUp:
    case TCheckListGlyph::ArrowDown: {
        const bool up = kind == TCheckListGlyph::ArrowUp;
        QPainterPath arrow;
        arrow.moveTo(4, up ? 10 : 6);
        arrow.lineTo(12, up ? 10 : 6);
        arrow.lineTo(8, up ? 6 : 10);
        arrow.closeSubpath();
        p.fillPath(arrow, Qt::black);
        break;
    }
    }
}

}

QImage CheckListGlyph(TCheckListGlyph kind, bool gray, int frames)
{
    // Example: frames 7 becomes 4, giving a 64×16 image; 0 becomes 1.
    frames = std::clamp(frames, 1, 4);
    QImage strip(FrameSize * frames, FrameSize, QImage::Format_ARGB32_Premultiplied);
    // A QImage's pixel data starts uninitialised, so the strip is cleared to transparent first.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int frame = 0; frame < frames; ++frame) {
        // save/restore keep the translation and the opacity from carrying into the next frame.
        painter.save();
        painter.translate(frame * FrameSize, 0);
        // Frame 1 is the disabled picture: drawn grey at 35% opacity. The other frames are
        // identical to one another.
        if (frame == 1)
            painter.setOpacity(0.35);
        drawFrame(painter, kind, gray || frame == 1);
        painter.restore();
    }
    return strip;
}
