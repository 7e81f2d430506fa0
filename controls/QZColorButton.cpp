/*
 * Paints a button with an optional gradient face, a strip of glyph images, a caption with an
 * accelerator and a bevelled frame, and runs its own press, repeat and group logic. Setters store
 * a value and repaint; colour-related ones also refresh the derived highlight and shadow colours
 * or the 256-entry ramp paintEvent reads. A press pushes the button down and may start a repeat
 * timer; the release or the accelerator emits OnClick, and going down releases grouped siblings
 * with the same index.
 */
#include "QZColorButton.h"

#include "CanvasDrawing.h"
#include "GradientFill.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TQZColorButton::TQZColorButton(QWidget *parent)
    : QWidget(parent), m_accelerator(this, [this](QChar key) { return DialogChar(key); })
{
    setFocusPolicy(Qt::NoFocus);
    resize(75, 25);
    deriveColors();
    rebuildGradient();
}

TQZColorButton::~TQZColorButton() = default;

void TQZColorButton::deriveColors()
{
    // Contrast 0..9 becomes a factor from 1.0 down to 0.1, e.g. contrast 3 gives 0.7.
    CalcHighlightShadow(m_color, m_highlight, m_shadow, float(10 - m_contrastHighlight) / 10.0f,
                        float(10 - m_contrastShadow) / 10.0f);
}

void TQZColorButton::rebuildGradient()
{
    // Gradient contrast 0..9 scales by 0.1 to 1.0. Entries 0..15 share a = 240, then a falls from
    // 239 at i = 16 to 0 at i = 255; with contrast 4 (0.5) entry 0 gets 241 / 240 * 0.5 ≈ 0.502
    // and entry 255 gets 1 / 240 * 0.5 ≈ 0.002.
    const double contrast = (m_gradientContrast + 1) / 10.0;
    for (int i = 0; i < 256; ++i) {
        const int a = i <= 15 ? 240 : 255 - i;
        m_gradient[i] = ColorWithLuminance(m_color, (a + 1) / 240.0 * contrast);
    }
}

void TQZColorButton::SetBevelWidth(int value)
{
    // The bevel must stay under half of both sides of the size at call time, e.g. below 12 on a 75
    // x 25 button; other values are ignored.
    if (value < 0 || value >= height() / 2 || value >= width() / 2 || value == m_bevelWidth)
        return;
    m_bevelWidth = value;
    update();
}

void TQZColorButton::SetBorderColor(TColor value)
{
    if (value == m_borderColor)
        return;
    m_borderColor = value;
    update();
}

void TQZColorButton::SetBorderStyle(TBorderStyle value)
{
    if (value == m_borderStyle)
        return;
    m_borderStyle = value;
    update();
}

void TQZColorButton::SetCaption(const QString &value)
{
    if (value == m_caption)
        return;
    m_caption = value;
    m_accelerator.setCaption(value);
    update();
}

void TQZColorButton::SetChangeDirection(bool value)
{
    if (value == m_changeDirection)
        return;
    m_changeDirection = value;
    if (m_gradientStyle != TGradientStyle::gsNone && m_down)
        update();
}

void TQZColorButton::SetColor(TColor value)
{
    if (value == m_color)
        return;
    m_color = value;
    deriveColors();
    rebuildGradient();
    update();
}

void TQZColorButton::SetContrastHighlight(int value)
{
    if (value < 0 || value > 9 || value == m_contrastHighlight)
        return;
    m_contrastHighlight = value;
    deriveColors();
    update();
}

void TQZColorButton::SetContrastShadow(int value)
{
    if (value < 0 || value > 9 || value == m_contrastShadow)
        return;
    m_contrastShadow = value;
    deriveColors();
    update();
}

void TQZColorButton::SetDown(bool value)
{
    if (value == m_down)
        return;
    m_down = value;
    update();
    // Every other direct sibling of exactly this class that is grouped, shares the group index and
    // is down is released through SetDown, so each repaints and emits its own OnStateChange before
    // this one does.
    if (m_down && m_grouped && parentWidget()) {
        const auto siblings =
            parentWidget()->findChildren<TQZColorButton *>(Qt::FindDirectChildrenOnly);
        for (TQZColorButton *sibling : siblings) {
            if (sibling != this && sibling->metaObject() == metaObject() && sibling->m_grouped
                && sibling->m_groupIndex == m_groupIndex && sibling->m_down)
                sibling->SetDown(false);
        }
    }
    Q_EMIT OnStateChange();
}

void TQZColorButton::SetGlyph(const QImage &value)
{
    // ARGB32 lets paintEvent read and clear pixels as QRgb per scan line.
    m_glyph = value.convertToFormat(QImage::Format_ARGB32);
    update();
}

void TQZColorButton::SetGradientContrast(int value)
{
    if (value < 0 || value > 9 || value == m_gradientContrast)
        return;
    m_gradientContrast = value;
    rebuildGradient();
    update();
}

void TQZColorButton::SetGradientDirection(TGradDirection value)
{
    m_gradientDirection = value;
    rebuildGradient();
    update();
}

void TQZColorButton::SetGradientStyle(TGradientStyle value)
{
    if (value == m_gradientStyle)
        return;
    m_gradientStyle = value;
    rebuildGradient();
    update();
}

void TQZColorButton::SetLayout(TButtonLayout value)
{
    m_layout = value;
    update();
}

void TQZColorButton::SetMargin(int value)
{
    m_margin = value;
    update();
}

void TQZColorButton::SetNumGlyphs(int value)
{
    m_numGlyphs = std::clamp(value, 0, 4);
    update();
}

void TQZColorButton::SetSpacing(int value)
{
    m_spacing = value;
    update();
}

void TQZColorButton::SetTopMargin(int value)
{
    m_topMargin = value;
    update();
}

void TQZColorButton::SetTransparent(bool value)
{
    m_transparent = value;
    update();
}

bool TQZColorButton::DialogChar(QChar key)
{
    if (!IsAccel(key, m_caption))
        return false;
    // A grouped button toggles on its key unless it is down and AllowAllUp is off; the key counts
    // as handled even when disabled, but OnClick needs enabled.
    if (m_grouped && (!m_down || m_allowAllUp))
        SetDown(!m_down);
    if (isEnabled())
        Q_EMIT OnClick();
    return true;
}

void TQZColorButton::mousePressEvent(QMouseEvent *event)
{
    // OnMouseDown goes out for every button, before the enabled check.
    Q_EMIT OnMouseDown(event->button());
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_held = true;
    // The state before the press decides on release whether a grouped button pops back up.
    m_downAtPress = m_down;
    if (!m_down)
        SetDown(true);
    if (m_allowTimer) {
        // The timer is made on first use and first fires after the delay; repeatClick then
        // switches it to the interval.
        if (!m_repeatTimer) {
            m_repeatTimer = std::make_unique<QTimer>();
            connect(m_repeatTimer.get(), &QTimer::timeout, this, &TQZColorButton::repeatClick);
        }
        m_repeatTimer->start(m_timerDelay);
    }
}

void TQZColorButton::repeatClick()
{
    m_repeatTimer->setInterval(m_timerInterval);
    if (m_down && isEnabled() && m_held)
        Q_EMIT OnClick();
}

void TQZColorButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled() && m_held) {
        m_held = false;
        // An ungrouped button always pops up; a grouped one only if it was down before the press
        // and AllowAllUp is set, so clicking an up grouped button leaves it down.
        if (!m_grouped || (m_downAtPress && m_allowAllUp))
            SetDown(false);
        if (m_repeatTimer)
            m_repeatTimer->stop();
        // OnClick is sent on release whether or not the pointer is still over the button.
        Q_EMIT OnClick();
    }
    Q_EMIT OnMouseUp(event->button());
}

void TQZColorButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isEnabled())
        Q_EMIT OnDblClick();
    // Qt sends press, release, double-click, release; rerunning the press logic gives the second
    // release a press to pair with.
    mousePressEvent(event);
}

void TQZColorButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!m_grouped)
            SetDown(false);
        if (!isEnabled() && m_repeatTimer)
            m_repeatTimer->stop();
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void TQZColorButton::paintGradient(QPainter &painter) const
{
    // A copy is reversed for a down button, so the stored ramp stays intact.
    TColorRamp ramp = m_gradient;
    if (m_down && m_changeDirection)
        std::reverse(ramp.begin(), ramp.end());
    const int w = width();
    const int h = height();
    switch (m_gradientStyle) {
    case TGradientStyle::gsVertical:
        FillGradientBands(painter, rect(), ramp, TGradStyle::gsVertical, 1);
        break;
    case TGradientStyle::gsHorizontal:
        FillGradientBands(painter, rect(), ramp, TGradStyle::gsHorizontal, 1);
        break;
    case TGradientStyle::gsPyramid: {
        if (w + h <= 0)
            break;
        // Lines run from each edge pixel to the centre, coloured by position along a path of
        // length w + h scaled to 0..255; on 75 x 25, f = 2.55, so position 0 takes entry 0 and
        // position 100 takes trunc(255) = 255.
        const double f = 255.0 / (w + h);
        const QPoint centre(w / 2, h / 2);
        const auto color = [&](int position) {
            return toQColor(ramp[std::min(255, int(std::trunc(position * f)))]);
        };
        painter.save();
        for (int l = 0; l <= w; ++l) {
            painter.setPen(color(l));
            painter.drawLine(QPoint(l, 0), centre);
            painter.setPen(color(l + h));
            painter.drawLine(centre, QPoint(l, h - 1));
        }
        for (int l = 0; l <= h; ++l) {
            painter.setPen(color(l + w));
            painter.drawLine(QPoint(w - 1, l), centre);
            painter.setPen(color(l));
            painter.drawLine(centre, QPoint(0, l));
        }
        painter.restore();
        break;
    }
    case TGradientStyle::gsNone: break;
    }
}

void TQZColorButton::paintFrame(QPainter &painter) const
{
    int l = 0;
    int t = 0;
    int r = width();
    int b = height();
    // bsNormal puts the highlight top and left and the border colour bottom and right while up,
    // swapped while down.
    if (m_borderStyle == TBorderStyle::bsSingle) {
        CanvasDrawing::polyline(painter, {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}},
                                m_borderColor);
    } else if (m_borderStyle == TBorderStyle::bsNormal) {
        CanvasDrawing::polyline(painter, {{l, b - 1}, {l, t}, {r, t}},
                                m_down ? m_borderColor : m_highlight);
        CanvasDrawing::polyline(painter, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}},
                                m_down ? m_highlight : m_borderColor);
    }
    // Any style but flat takes one pixel before the bevel, matching the inset in paintEvent.
    if (m_borderStyle != TBorderStyle::bsFlat) {
        ++l;
        ++t;
        --r;
        --b;
    }
    const TColor first = m_down ? m_shadow : m_highlight;
    const TColor second = m_down ? m_highlight : m_shadow;
    // Ring k is inset by k; while up the top-left lines take the highlight and the bottom-right
    // the shadow, swapped while down.
    for (int k = 0; k < m_bevelWidth; ++k) {
        CanvasDrawing::polyline(painter, {{r - 1 - k, t + k}, {l + k, t + k}, {l + k, b - 1 - k}}, first);
        CanvasDrawing::polyline(painter, {{r - 1 - k, t + k}, {r - 1 - k, b - 1 - k}, {l + k, b - 1 - k}},
                                second);
    }
}

void TQZColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int inset = m_bevelWidth + (m_borderStyle == TBorderStyle::bsFlat ? 0 : 1);
    const QRect face = rect().adjusted(inset, inset, -inset, -inset);
    const int right = face.left() + face.width();
    const int top = face.top();
    const int bottom = face.top() + face.height();
    painter.setFont(font());
    // A transparent button leaves the face unpainted; the gradient fills the whole widget and the
    // frame drawn last covers its edge.
    if (!m_transparent) {
        painter.fillRect(face, toQColor(m_color));
        if (m_gradientStyle != TGradientStyle::gsNone)
            paintGradient(painter);
    }

    // Sizes come from the caption after RemoveAccelMarks, while drawing passes the raw caption
    // with TextShowMnemonic.
    const QString shown = RemoveAccelMarks(m_caption);
    const int tw = shown.isEmpty() ? 0 : painter.fontMetrics().horizontalAdvance(shown);
    const int th = shown.isEmpty() ? 0 : painter.fontMetrics().height();
    const bool hasGlyph = !m_glyph.isNull() && m_numGlyphs > 0;
    // Each image of the strip is the strip width divided by m_numGlyphs.
    const int gw = hasGlyph ? m_glyph.width() / m_numGlyphs : 0;
    const int gh = hasGlyph ? m_glyph.height() : 0;
    const bool captioned = !m_caption.isEmpty();
    int gx = (right - gw) / 2;
    int gy = (top + bottom - gh) / 2;
    // With a caption, glyph and text are placed as a pair; e.g. glyph left with right = 73, tw =
    // 30, gw = 16, spacing 4 and margin 0 puts the glyph at x = (73 - 50) / 2 = 11 and the caption
    // at 11 + 16 + 4 = 31.
    if (captioned) {
        if (m_layout == TButtonLayout::blGlyphLeft)
            gx = (right - (tw + gw + m_spacing)) / 2 - m_margin;
        else if (m_layout == TButtonLayout::blGlyphRight)
            gx = (right + tw + gw + m_spacing) / 2 - gw + m_margin;
        else if (m_layout == TButtonLayout::blGlyphTop)
            gy = (top + bottom - (th + gh + m_spacing)) / 2 - m_margin;
        else
            gy = (top + bottom + th + gh + m_spacing) / 2 - gh + m_margin;
    }
    if (hasGlyph) {
        // Image 1 when disabled and the strip has at least two, image 2 when down with three or
        // more, else image 0.
        int image = 0;
        if (!isEnabled() && m_numGlyphs >= 2)
            image = 1;
        else if (m_down && m_numGlyphs >= 3)
            image = 2;
        QImage part = m_glyph.copy(image * gw, 0, gw, gh);
        // The colour of the chosen image's bottom-left pixel is cleared wherever it occurs, making
        // it see-through.
        const QRgb transparent = part.pixel(0, gh - 1);
        for (int y = 0; y < part.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                if (line[x] == transparent)
                    line[x] = 0;
            }
        }
        const int shift = m_down ? 1 : 0;
        painter.drawImage(QPoint(gx + shift, gy + shift), part);
    }
    if (captioned) {
        int x = (right - tw) / 2;
        // Left and right layouts keep this vertical position, whose TopMargin offset is negated
        // while down with ChangeDirection; top and bottom layouts keep the centred x.
        int y = (top + bottom - th) / 2 + ((m_down && m_changeDirection) ? -m_topMargin : m_topMargin);
        if (m_layout == TButtonLayout::blGlyphLeft)
            x = gx + gw + m_spacing;
        else if (m_layout == TButtonLayout::blGlyphRight)
            x = gx - tw - m_spacing;
        else if (m_layout == TButtonLayout::blGlyphTop)
            y = gy + gh + m_spacing;
        else
            y = gy - th - m_spacing;
        if (m_down)
            ++y;
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : toQColor(clGrayText));
        painter.drawText(QRect(x, y, tw + 1, th), Qt::TextSingleLine | Qt::AlignHCenter | Qt::TextShowMnemonic,
                         m_caption);
    }
    paintFrame(painter);
}
