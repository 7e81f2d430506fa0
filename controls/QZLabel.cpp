/*
 * Implements a label that paints its caption itself, with optional highlight and shadow copies, a
 * bevel, turned text and link behaviour. Most appearance setters go through setAppearance, which
 * marks the style lsCustom and can resize. SetStyle writes fields directly with m_applyingStyle
 * set, and while that flag is set setAppearance and the hover setters ignore calls. With AutoSize,
 * adjustBounds makes the size follow the text; with AutoFontSize, fitFont changes the font
 * instead, and turning either on turns the other off. While m_loading is set, adjustBounds does
 * nothing until EndLoading. Hover state drives the link colours and underline.
 */
#include "QZLabel.h"

#include "CanvasDrawing.h"
#include "LinkOpener.h"
#include "MinimizeName.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {

// fitFont never shrinks below 6 points, so very long text can still overflow.
constexpr int kSmallestFittedFont = 6;

// Any size the text could need, for measuring without a width limit.
constexpr int kUnbounded = 100000;

}

// The hover font colour starts as the palette's text colour, so until it is set, hovering does not
// change the text colour. The accelerator passes typed keys to DialogChar.
TQZLabel::TQZLabel(QWidget *parent)
    : QWidget(parent),
      m_hoverFontColor(fromQColor(palette().color(QPalette::WindowText))),
      m_accelerator(this, [this](QChar key) { return DialogChar(key); })
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(65, 17);
    // Recording the width now keeps paintEvent from refitting before the width changes.
    m_lastFitWidth = width();
}

// Ignored while SetStyle applies a preset, or when the value is unchanged. Otherwise the label
// leaves its preset (lsCustom) and resizes only for fields that change the frame.
template <typename T>
void TQZLabel::setAppearance(T &member, T value, bool resizes)
{
    if (m_applyingStyle || member == value)
        return;
    member = value;
    m_style = TLabelStyle::lsCustom;
    if (resizes)
        adjustBounds();
    update();
}

void TQZLabel::SetAlignment(TAlignment value)
{
    m_alignment = value;
    update();
}

// Turning this on switches AutoSize off and refits at once; turning it off keeps the current font.
void TQZLabel::SetAutoFontSize(bool value)
{
    if (value == m_autoFontSize)
        return;
    m_autoFontSize = value;
    if (value) {
        m_autoSize = false;
        fitFont();
    }
    update();
}

// Turning this on switches AutoFontSize off. adjustBounds runs either way but acts only while
// AutoSize is on.
void TQZLabel::SetAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    if (value)
        m_autoFontSize = false;
    adjustBounds();
    update();
}

void TQZLabel::SetBevelStyle(TLabelBevel value)
{
    setAppearance(m_bevelStyle, value, true);
}

void TQZLabel::SetBevelWidth(int value)
{
    setAppearance(m_bevelWidth, std::max(0, value), true);
}

// Unlike the setAppearance setters, this leaves the style as it is, and it always resizes and
// repaints.
void TQZLabel::SetBorderWidth(int value)
{
    m_borderWidth = std::max(0, value);
    adjustBounds();
    update();
}

void TQZLabel::SetCaption(const QString &value)
{
    if (value == m_caption)
        return;
    m_caption = value;
    // The accelerator gets the caption only while accelerator marks are shown, so a hidden "&"
    // mark triggers nothing.
    m_accelerator.setCaption(m_showAccelChar ? value : QString());
    adjustBounds();
    if (m_autoFontSize)
        fitFont();
    update();
}

void TQZLabel::SetColor(TColor value)
{
    setAppearance(m_color, value);
}

void TQZLabel::SetDirection(TTextDirection value)
{
    if (value == m_direction)
        return;
    // Only outline fonts can be turned.
    if (!m_loading && value != TTextDirection::tdRight && !fontIsScalable())
        return;
    m_direction = value;
    if (value != TTextDirection::tdRight)
        m_wordWrap = false;
    adjustBounds();
    update();
}

TColor TQZLabel::FontColor() const
{
    return fromQColor(palette().color(QPalette::WindowText));
}

void TQZLabel::SetFontColor(TColor value)
{
    QPalette adjusted = palette();
    adjusted.setColor(QPalette::WindowText, toQColor(value));
    setPalette(adjusted);
}

void TQZLabel::SetHighlightColor(TColor value)
{
    setAppearance(m_highlightColor, value);
}

void TQZLabel::SetHighlightOffset(int value)
{
    // Resizes only when the highlight is shown, because only then does the offset count in
    // FramingMargin.
    setAppearance(m_highlightOffset, std::max(0, value), m_showHighlight);
}

void TQZLabel::SetHighlightPos(THighLightPos value)
{
    setAppearance(m_highlightPos, value);
}

void TQZLabel::SetHoverColor(TColor value)
{
    if (m_applyingStyle || value == m_hoverColor)
        return;
    m_hoverColor = value;
    m_style = TLabelStyle::lsCustom;
    // Only a label that is being hovered shows this colour, so only then does it repaint.
    if (m_hovering)
        update();
}

void TQZLabel::SetHoverFontColor(TColor value)
{
    if (m_applyingStyle || value == m_hoverFontColor)
        return;
    m_hoverFontColor = value;
    m_style = TLabelStyle::lsCustom;
    if (m_hovering)
        update();
}

void TQZLabel::SetLayout(TTextLayout value)
{
    setAppearance(m_layout, value);
}

void TQZLabel::SetLinkActive(bool value)
{
    m_linkActive = value;
    update();
}

void TQZLabel::SetMaxFontSize(int value)
{
    if (value < 1 || value == m_maxFontSize)
        return;
    m_maxFontSize = value;
    // Refits only when the current size is above the new maximum; raising the maximum does not
    // grow the font until the next refit.
    if (m_autoFontSize && font().pointSize() > value)
        fitFont();
}

void TQZLabel::SetShadowColor(TColor value)
{
    setAppearance(m_shadowColor, value);
}

void TQZLabel::SetShadowOffset(int value)
{
    setAppearance(m_shadowOffset, std::max(0, value), m_showShadow);
}

void TQZLabel::SetShortenFilenames(bool value)
{
    setAppearance(m_shortenFilenames, value);
}

void TQZLabel::SetShowAccelChar(bool value)
{
    setAppearance(m_showAccelChar, value, true);
    // Runs even when setAppearance ignored the value, so the accelerator always matches the flag.
    m_accelerator.setCaption(m_showAccelChar ? m_caption : QString());
}

void TQZLabel::SetShowHighlight(bool value)
{
    setAppearance(m_showHighlight, value, true);
}

void TQZLabel::SetShowShadow(bool value)
{
    setAppearance(m_showShadow, value, true);
}

void TQZLabel::SetTransparent(bool value)
{
    setAppearance(m_transparent, value);
}

void TQZLabel::SetUnderlineOnEnter(bool value)
{
    if (m_applyingStyle || value == m_underlineOnEnter)
        return;
    m_underlineOnEnter = value;
    m_style = TLabelStyle::lsCustom;
    if (m_hovering)
        update();
}

void TQZLabel::SetWordWrap(bool value)
{
    // Ignored for turned text, which never wraps.
    if (value == m_wordWrap || m_direction != TTextDirection::tdRight)
        return;
    m_wordWrap = value;
    adjustBounds();
    update();
}

void TQZLabel::SetStyle(TLabelStyle value)
{
    // Only the fields listed for a preset are written, so all other fields keep their values:
    // lsPath changes no colours, and lsCustom changes nothing but the recorded style.
    m_style = value;
    m_applyingStyle = true;
    switch (value) {
    case TLabelStyle::ls3DText:
        m_bevelStyle = TLabelBevel::bvNone;
        m_bevelWidth = 1;
        m_color = clBtnFace;
        m_highlightColor = clBtnHighlight;
        m_highlightOffset = 1;
        m_highlightPos = THighLightPos::hpTopLeft;
        m_linkActive = false;
        m_shadowColor = clBtnShadow;
        m_shadowOffset = 1;
        m_showHighlight = true;
        m_showShadow = true;
        break;
    case TLabelStyle::lsCustom: break;
    case TLabelStyle::lsLink:
        m_bevelStyle = TLabelBevel::bvNone;
        m_bevelWidth = 1;
        SetFontColor(clNavy);
        // Making the hover colour equal the face means paintEvent never fills a hover background
        // for a fresh link.
        m_hoverColor = m_color;
        m_hoverFontColor = clBlue;
        m_linkActive = true;
        m_linkType = TLinkType::ltWWW;
        m_showAccelChar = false;
        m_showHighlight = false;
        m_showShadow = false;
        m_underlineOnEnter = true;
        break;
    case TLabelStyle::lsPath:
        m_linkActive = false;
        m_shortenFilenames = true;
        m_showAccelChar = false;
        m_showHighlight = false;
        m_showShadow = false;
        break;
    case TLabelStyle::lsWindow:
        m_bevelStyle = TLabelBevel::bvSingle;
        m_bevelWidth = 1;
        m_borderWidth = 2;
        m_color = clWindow;
        SetFontColor(clWindowText);
        m_layout = TTextLayout::tlCenter;
        m_linkActive = false;
        m_showHighlight = false;
        m_showShadow = false;
        break;
    }
    m_applyingStyle = false;
    // Accelerator and size are refreshed once, after every field of the preset is set.
    m_accelerator.setCaption(m_showAccelChar ? m_caption : QString());
    adjustBounds();
    update();
}

void TQZLabel::EndLoading()
{
    // Applies the size that adjustBounds skipped while loading; the font is not refitted here.
    m_loading = false;
    adjustBounds();
}

QString TQZLabel::GetLabelText() const
{
    if (m_shortenFilenames)
        return MinimizeName(m_caption, fontMetrics(), width() - 10);
    return m_caption;
}

int TQZLabel::textFlags() const
{
    int flags = Qt::TextExpandTabs;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    if (m_alignment == TAlignment::taRightJustify)
        flags |= Qt::AlignRight;
    else if (m_alignment == TAlignment::taCenter)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;
    // With mnemonics, "&" marks the next letter and is not drawn itself.
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QString TQZLabel::measuredText() const
{
    QString text = GetLabelText();
    // An empty text, or a lone "&" that mnemonics would hide, is measured as one space, so the
    // label keeps the height of one line.
    if (text.isEmpty() || (m_showAccelChar && text == QLatin1String("&")))
        text += QLatin1Char(' ');
    return text;
}

// Example: highlight 1, shadow 1, bvSingle of width 1 and border 2 give 1 + 1 + 2 + 1 + 4 = 9
// pixels, added to each dimension.
int TQZLabel::FramingMargin() const
{
    int margin = 0;
    if (m_showHighlight)
        margin += m_highlightOffset;
    if (m_showShadow)
        margin += m_shadowOffset;
    if (m_bevelStyle != TLabelBevel::bvNone)
        margin += 2 * m_bevelWidth;
    if (m_bevelStyle == TLabelBevel::bvSingle)
        margin += 1;
    return margin + 2 * m_borderWidth;
}

void TQZLabel::adjustBounds()
{
    if (!m_autoSize || m_loading)
        return;
    int reduce = m_borderWidth;
    if (m_showHighlight)
        reduce += m_highlightOffset;
    if (m_showShadow)
        reduce += m_shadowOffset;
    if (m_bevelStyle != TLabelBevel::bvNone)
        reduce += m_bevelWidth;
    if (m_bevelStyle == TLabelBevel::bvSingle)
        reduce += 1;
    // Only wrapped text is measured against the current width; otherwise the width is unbounded,
    // so each paragraph stays on one line.
    const int available = m_wordWrap ? std::max(1, width() - reduce) : kUnbounded;
    // Alignment flags are dropped because only the size of the box matters here.
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, available, kUnbounded),
                                                  textFlags() & ~Qt::AlignRight & ~Qt::AlignHCenter,
                                                  measuredText());
    const int margin = FramingMargin();
    const bool turned = m_direction == TTextDirection::tdUp || m_direction == TTextDirection::tdDown;
    const int w = text.width() + margin;
    const int h = text.height() + margin;
    // Turned text swaps the two sides: a caption 80 wide and 15 high with a margin of 4 makes a
    // tdUp label 19 wide and 84 high.
    resize(turned ? h : w, turned ? w : h);
}

void TQZLabel::fitFont()
{
    // The room left inside the frame; the text is measured with the full width as its wrap limit.
    const int available = width() - FramingMargin();
    const auto measure = [&](const QFont &candidate) {
        return QFontMetrics(candidate)
            .boundingRect(QRect(0, 0, width(), kUnbounded), textFlags(), measuredText())
            .width();
    };
    QFont fitted = font();
    // A font set in pixels reports pointSize -1, so the resolved size from QFontInfo is used
    // instead.
    int size = fitted.pointSize() > 0 ? fitted.pointSize() : QFontInfo(fitted).pointSize();
    int textWidth = measure(fitted);
    m_lastFitWidth = width();
    // An exact fit within the maximum leaves the font untouched.
    if (textWidth == available && size <= m_maxFontSize)
        return;
    // Above the maximum, the size drops straight to m_maxFontSize without checking the width.
    if (size > m_maxFontSize) {
        size = m_maxFontSize;
    } else if (available < textWidth) {
        // Shrinks one point at a time. For example, text 130 wide with 100 available at 12 points
        // tries 11, 10 and so on until it fits or reaches 6.
        while (textWidth > available && size > kSmallestFittedFont) {
            fitted.setPointSize(--size);
            textWidth = measure(fitted);
        }
    } else {
        // Grow while the next size still fits, so that no text is cut off.
        while (size < m_maxFontSize) {
            QFont larger = fitted;
            larger.setPointSize(size + 1);
            if (measure(larger) > available)
                break;
            fitted = larger;
            ++size;
        }
    }
    fitted.setPointSize(size);
    // The flag stops changeEvent from treating the FontChange that setFont sends as a new font and
    // fitting again.
    m_fittingFont = true;
    setFont(fitted);
    m_fittingFont = false;
}

bool TQZLabel::fontIsScalable() const
{
    const QFontInfo info(font());
    return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
}

bool TQZLabel::linkHovered() const
{
    return m_hovering && m_linkActive;
}

void TQZLabel::paintEvent(QPaintEvent *)
{
    // Refits when the width has changed since the last fit, for example after a layout resized the
    // label.
    if (m_autoFontSize && width() != m_lastFitWidth)
        fitFont();
    QPainter painter(this);
    // The hover background is painted only when it differs from the face; otherwise a transparent
    // label shows its parent even while hovered.
    if (linkHovered() && m_hoverColor != m_color)
        painter.fillRect(rect(), toQColor(m_hoverColor));
    else if (!m_transparent)
        painter.fillRect(rect(), toQColor(m_color));

    const QString text = GetLabelText();
    const int flags = textFlags();
    const bool turned = m_direction == TTextDirection::tdUp || m_direction == TTextDirection::tdDown;
    QRect r;
    int tw = 0;
    int th = 0;
    // Turned text is measured as one line with accelerator marks removed. Flat text uses the same
    // box as adjustBounds, moved to the origin.
    if (turned) {
        r = rect();
        tw = fontMetrics().horizontalAdvance(m_showAccelChar ? RemoveAccelMarks(text) : text);
        th = fontMetrics().height();
    } else {
        const int available = m_wordWrap ? width() : kUnbounded;
        r = fontMetrics().boundingRect(QRect(0, 0, available, kUnbounded),
                                       flags & ~Qt::AlignRight & ~Qt::AlignHCenter, measuredText());
        r.moveTopLeft(QPoint(0, 0));
        tw = r.width();
        th = r.height();
    }

    // Where the text goes: along the reading direction and across it.
    int along = 0;
    int across = 0;
    // The bevel always shifts the text along, but shifts it across only when the text is not
    // centred.
    if (m_bevelStyle != TLabelBevel::bvNone) {
        const int shift = m_bevelWidth + (m_bevelStyle == TLabelBevel::bvSingle ? 1 : 0);
        along += shift;
        if (m_layout != TTextLayout::tlCenter)
            across += shift;
    }
    const int extentAlong = turned ? height() : width();
    const int extentAcross = turned ? width() : height();
    // The start end is left for tdRight and tdDown and right otherwise. So for tdUp, taLeftJustify
    // puts the text at the far end, at extentAlong - tw - border - 2.
    const bool startLeft = m_direction == TTextDirection::tdRight || m_direction == TTextDirection::tdDown;
    const TAlignment startSide = startLeft ? TAlignment::taLeftJustify : TAlignment::taRightJustify;
    if (m_alignment == TAlignment::taCenter)
        along += (extentAlong - tw) / 2;
    else if (m_alignment == startSide)
        along += m_borderWidth;
    else
        along += extentAlong - tw - m_borderWidth - 2;
    const bool nearTop = m_direction == TTextDirection::tdRight || m_direction == TTextDirection::tdUp;
    const TTextLayout nearSide = nearTop ? TTextLayout::tlTop : TTextLayout::tlBottom;
    if (m_layout == TTextLayout::tlCenter)
        across += (extentAcross - th) / 2;
    else if (m_layout == nearSide)
        across += m_borderWidth;
    else
        across += extentAcross - th - m_borderWidth - (turned ? 2 : 0);
    if (turned)
        r.translate(across, along);
    else
        r.translate(along, across);
    // Room for the highlight and shadow copies: the main text moves away from the side on which
    // they are drawn.
    if (m_showHighlight) {
        if (m_highlightPos == THighLightPos::hpTopLeft)
            r.translate(m_highlightOffset, 0);
        else if (m_alignment == TAlignment::taRightJustify)
            r.translate(-m_highlightOffset, 0);
        if (m_layout == TTextLayout::tlTop)
            r.translate(0, m_highlightOffset);
    }
    if (m_showShadow) {
        if (m_highlightPos == THighLightPos::hpTopRight)
            r.translate(m_shadowOffset, 0);
        else if (m_alignment == TAlignment::taRightJustify)
            r.translate(-m_shadowOffset, 0);
        if (m_layout == TTextLayout::tlBottom)
            r.translate(0, -m_shadowOffset);
    }

    // Disabled text is an embossed pair, a highlight copy one pixel down and right under a
    // shadow-coloured copy; the highlight and shadow settings do not apply.
    if (!isEnabled()) {
        drawText(painter, r.translated(1, 1), text, flags, tw, th, toQColor(clBtnHighlight));
        drawText(painter, r, text, flags, tw, th, toQColor(clBtnShadow));
    } else {
        // left is -1 for hpTopLeft, so the highlight copy goes up and left and the shadow copy
        // goes down and right; hpTopRight mirrors both sideways.
        const int left = m_highlightPos == THighLightPos::hpTopLeft ? -1 : 1;
        if (m_showHighlight)
            drawText(painter, r.translated(left * m_highlightOffset, -m_highlightOffset), text, flags,
                     tw, th, toQColor(m_highlightColor));
        if (m_showShadow)
            drawText(painter, r.translated(-left * m_shadowOffset, m_shadowOffset), text, flags, tw,
                     th, toQColor(m_shadowColor));
        QColor color = palette().color(QPalette::WindowText);
        if (linkHovered()) {
            color = toQColor(m_hoverFontColor);
            if (m_underlineOnEnter) {
                QFont underlined = font();
                underlined.setUnderline(true);
                painter.setFont(underlined);
            }
        }
        drawText(painter, r, text, flags, tw, th, color);
        // Restores the normal font after the hover underline.
        painter.setFont(font());
    }
    if (m_bevelStyle != TLabelBevel::bvNone)
        drawBevel(painter);
}

void TQZLabel::drawText(QPainter &painter, const QRect &rect, const QString &text, int flags,
                        int textWidth, int textHeight, QColor color) const
{
    painter.save();
    painter.setPen(color);
    // Only flat text uses the flags for wrapping, alignment and mnemonics; turned text drops them.
    if (m_direction == TTextDirection::tdRight) {
        painter.drawText(rect, flags, text);
        painter.restore();
        return;
    }
    // Turned text is one line, drawn from the corner where its first letter starts.
    QPoint origin;
    qreal angle = 0;
    switch (m_direction) {
    // tdLeft turns the text 180 degrees about its far corner, so it reads right to left, upside
    // down.
    case TTextDirection::tdLeft:
        origin = QPoint(rect.left() + textWidth, rect.top() + textHeight);
        angle = 180;
        break;
    case TTextDirection::tdDown:
        origin = QPoint(rect.left() + textHeight, rect.top());
        angle = 90;
        break;
    default:
        // tdUp: starts at the bottom-left and turns -90 degrees, so the text reads upward.
        origin = QPoint(rect.left(), rect.top() + textWidth);
        angle = -90;
        break;
    }
    painter.translate(origin);
    painter.rotate(angle);
    const QString line = m_showAccelChar ? RemoveAccelMarks(text) : text;
    // The baseline sits at the ascent, so the tops of the letters start at the rotated origin.
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), line);
    painter.restore();
}

void TQZLabel::drawBevel(QPainter &painter) const
{
    TColor light = 0;
    TColor dark = 0;
    // Light and dark come from the face colour. bvRaised puts light on top and left, bvFrame uses
    // the window-frame colour on every side, and any other style puts dark on top and left.
    CalcHighlightShadow(m_color, light, dark, 0.5f, 0.6f);
    TColor topLeft = dark;
    TColor bottomRight = light;
    if (m_bevelStyle == TLabelBevel::bvFrame) {
        topLeft = clWindowFrame;
        bottomRight = clWindowFrame;
    } else if (m_bevelStyle == TLabelBevel::bvRaised) {
        topLeft = light;
        bottomRight = dark;
    }
    const int left = 0;
    const int top = 0;
    const int right = width();
    const int bottom = height();
    const auto ring = [&](int i, TColor first, TColor second) {
        CanvasDrawing::polyline(painter,
                                {{right - 1 - i, top + i}, {left + i, top + i}, {left + i, bottom - 1 - i}},
                                first);
        CanvasDrawing::polyline(
            painter, {{left + i, bottom - 1 - i}, {right - 1 - i, bottom - 1 - i}, {right - 1 - i, top + i}},
            second);
    };
    // Rings are drawn from the outer edge inward. bvSingle adds one more black and silver ring
    // just inside them, which is the extra pixel counted in FramingMargin.
    for (int i = 0; i < m_bevelWidth; ++i)
        ring(i, topLeft, bottomRight);
    if (m_bevelStyle == TLabelBevel::bvSingle)
        ring(m_bevelWidth, clBlack, clSilver);
}

void TQZLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void TQZLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press on this label and a release inside it.
    const bool clicked = m_pressed && event->button() == Qt::LeftButton
                         && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (clicked) {
        Q_EMIT OnClick();
        // OnClick comes first in every case. The link opens only for an enabled, active label with
        // a link type and a non-empty address.
        if (isEnabled() && m_linkActive && m_linkType != TLinkType::ltNone && !m_linkedAdress.isEmpty())
            ExecuteLink();
    }
    QWidget::mouseReleaseEvent(event);
}

void TQZLabel::ExecuteLink()
{
    QString target = m_linkedAdress;
    // Only mail and news targets get a scheme; ltWWW addresses pass unchanged.
    if (m_linkType == TLinkType::ltEMail)
        target.prepend(QStringLiteral("mailto:"));
    else if (m_linkType == TLinkType::ltNews)
        target.prepend(QStringLiteral("news:"));
    // The signal goes out before opening, and the result of Open is ignored.
    Q_EMIT OnExecuteLink(target);
    (void)LinkOpener::Open(target);
}

void TQZLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT OnDblClick();
        // Marks a press, so the release that follows a double click also counts as a click.
        m_pressed = true;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TQZLabel::enterEvent(QEnterEvent *event)
{
    // Hovering applies only to enabled, active links. The cursor in use before is saved here and
    // restored in leaveEvent.
    if (isEnabled() && m_linkActive && !m_hovering) {
        m_hovering = true;
        m_savedCursor = cursor();
        setCursor(Qt::PointingHandCursor);
        update();
    }
    Q_EMIT OnMouseEnter();
    QWidget::enterEvent(event);
}

void TQZLabel::leaveEvent(QEvent *event)
{
    if (m_hovering) {
        m_hovering = false;
        setCursor(m_savedCursor);
        update();
    }
    Q_EMIT OnMouseExit();
    QWidget::leaveEvent(event);
}

void TQZLabel::changeEvent(QEvent *event)
{
    // Skipped during fitFont's own setFont; any other font change resizes and, with AutoFontSize,
    // refits.
    if (event->type() == QEvent::FontChange && !m_fittingFont) {
        adjustBounds();
        if (m_autoFontSize)
            fitFont();
        update();
    }
    QWidget::changeEvent(event);
}

bool TQZLabel::DialogChar(QChar key)
{
    // Needs a focus control, visible accelerator marks and a key matching the caption's mark.
    if (!isEnabled() || !m_focusControl || !m_showAccelChar || !IsAccel(key, m_caption))
        return false;
    if (m_focusControl->isEnabled() && m_focusControl->isVisible()
        && m_focusControl->focusPolicy() != Qt::NoFocus)
        m_focusControl->setFocus(Qt::ShortcutFocusReason);
    // Returns true even when the target cannot take focus, so the key counts as handled either
    // way.
    return true;
}
