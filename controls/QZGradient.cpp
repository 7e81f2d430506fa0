/*
 * Paints a colour ramp with an optional bevel and caches the picture in an ARGB image tied to the
 * widget size. Every Set method returns early when the value does not change. Those that change
 * colours or direction rebuild m_ramp, and then changed() clears m_bufferedSize, which makes the
 * next paint redraw the buffer. Without a buffer, paintEvent draws straight onto the widget every
 * time. Left clicks and double clicks become OnClick and OnDblClick.
 */
#include "QZGradient.h"

#include "CanvasDrawing.h"
#include "ColorRoutines.h"

#include <QMouseEvent>
#include <QPainter>

// Buffered by default, since m_buffer starts as an empty image. The ramp is built here so that the
// first paint already has colours.
TQZGradient::TQZGradient(QWidget *parent) : QWidget(parent), m_buffer(std::make_unique<QImage>())
{
    setFocusPolicy(Qt::NoFocus);
    resize(100, 80);
    rebuildRamp();
}

TQZGradient::~TQZGradient() = default;

void TQZGradient::changed()
{
    // An invalid QSize never equals size(), so the next buffered paint redraws.
    m_bufferedSize = QSize();
    update();
}

void TQZGradient::rebuildRamp()
{
    // The ramp is reversed for gdUpLeft; FillGradientBands later reads its colours from this
    // table.
    m_ramp = BuildColorRamp(m_startColor, m_endColor, m_direction == TGradDirection::gdUpLeft);
}

void TQZGradient::SetBevelWidth(int value)
{
    if (value == m_bevelWidth)
        return;
    m_bevelWidth = value;
    changed();
}

void TQZGradient::SetBevelStyle(TBevelCut value)
{
    if (value == m_bevelStyle)
        return;
    m_bevelStyle = value;
    changed();
}

void TQZGradient::SetBuffered(bool value)
{
    if (value == Buffered())
        return;
    // Turning buffering off frees the cached image. Turning it on again starts an empty one, which
    // the next paint fills.
    if (value)
        m_buffer = std::make_unique<QImage>();
    else
        m_buffer.reset();
    changed();
}

void TQZGradient::SetDirection(TGradDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    rebuildRamp();
    changed();
}

void TQZGradient::SetEndColor(TColor value)
{
    if (value == m_endColor)
        return;
    m_endColor = value;
    rebuildRamp();
    changed();
}

void TQZGradient::SetStartColor(TColor value)
{
    if (value == m_startColor)
        return;
    m_startColor = value;
    rebuildRamp();
    changed();
}

void TQZGradient::ShadeFromButtonFace()
{
    SetStartColor(clBtnFace);
    // Each Set call rebuilds the ramp and marks the buffer stale on its own.
    SetEndColor(AdjustColorBrightness(clBtnFace, -0.7f));
}

void TQZGradient::SetStepWidth(int value)
{
    // Values outside 1..10 are ignored, not clamped: SetStepWidth(0) or SetStepWidth(12) leaves
    // the width as it was.
    if (value == m_stepWidth || value < 1 || value > 10)
        return;
    m_stepWidth = value;
    changed();
}

void TQZGradient::SetStyle(TGradStyle value)
{
    if (value == m_style)
        return;
    m_style = value;
    changed();
}

void TQZGradient::drawBevelAndFill(QPainter &painter, QRect rect) const
{
    if (m_bevelStyle != TBevelCut::bvNone && m_bevelWidth > 0) {
        // bvSpace draws no lines but still reserves m_bevelWidth on each side, leaving a
        // transparent margin in the buffer.
        if (m_bevelStyle != TBevelCut::bvSpace) {
            const bool lowered = m_bevelStyle == TBevelCut::bvLowered;
            const TColor first = lowered ? clBtnShadow : clBtnHighlight;
            const TColor second = lowered ? clBtnHighlight : clBtnShadow;
            const int left = rect.left();
            const int top = rect.top();
            const int right = left + rect.width();
            const int bottom = top + rect.height();
            // Ring k (counted from 1) is inset by k-1 pixels. The first colour takes the top and
            // left edges and the second takes the right and bottom; bvLowered swaps them. With
            // width 2 on a rect 100 wide starting at 0, the right edges are drawn at x=99 and
            // x=98.
            for (int k = 1; k <= m_bevelWidth; ++k) {
                CanvasDrawing::polyline(painter,
                                        {{right - k, top + k - 1}, {left + k - 1, top + k - 1},
                                         {left + k - 1, bottom - k}},
                                        first);
            }
            for (int k = 1; k <= m_bevelWidth; ++k) {
                CanvasDrawing::polyline(painter,
                                        {{right - k, top + k - 1}, {right - k, bottom - k},
                                         {left + k - 1, bottom - k}},
                                        second);
            }
        }
        // The fill covers only what lies inside the bevel.
        rect.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    }
    FillGradientBands(painter, rect, m_ramp, m_style, m_stepWidth);
}

void TQZGradient::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_buffer) {
        drawBevelAndFill(painter, rect());
        return;
    }
    if (m_bufferedSize != size()) {
        m_bufferedSize = size();
        // What the fill leaves (the margin of a spaced bevel) shows the parent.
        *m_buffer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_buffer->fill(Qt::transparent);
        QPainter bufferPainter(m_buffer.get());
        drawBevelAndFill(bufferPainter, rect());
    }
    if (m_style == TGradStyle::gsEllipse) {
        // Pixels of exactly silver stay unpainted so that the corners show through.
        QImage masked = m_buffer->copy(0, 0, width() - 1, height() - 1);
        const QRgb silver = toQColor(clSilver).rgb();
        for (int y = 0; y < masked.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x) {
                // Only an exact ARGB match becomes transparent, alpha included; pixels that are
                // merely close to silver are kept.
                if (line[x] == silver)
                    line[x] = 0;
            }
        }
        painter.drawImage(QPoint(0, 0), masked);
    } else {
        painter.drawImage(QPoint(0, 0), *m_buffer);
    }
}

void TQZGradient::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted only when the left button is released inside the widget; where the press started is
    // not checked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick();
    QWidget::mouseReleaseEvent(event);
}

void TQZGradient::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}
