/*
 * Implements the check boxes' state, look and input. Setters of size-related values call
 * adjustSize, which resizes only under AutoSize, and then repaint. State changes go through
 * SetState, which keeps Checked in step, unchecks grouped siblings via Change and emits OnChange;
 * user input reaches it through pressStep and releaseStep or DialogChar, which also emit OnClick.
 * Painting fills the background, draws the mark in a CheckSize square, then draws the caption
 * beside it. TQZCheckBox narrows who may change it, and TEnhancedCheckBox adds focus, the space
 * bar and a focus frame.
 */
#include "CheckBoxes.h"

#include "CanvasDrawing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {

int textFlags(bool wordWrap, bool rightAligned, bool showAccelerator)
{
    int flags = Qt::TextExpandTabs;
    // Wrapped text starts at the top; a single line is centred vertically in the caption area.
    flags |= wordWrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine | Qt::AlignVCenter);
    flags |= rightAligned ? Qt::AlignRight : Qt::AlignLeft;
    flags |= showAccelerator ? Qt::TextShowMnemonic : 0;
    return flags;
}

}

TCheckBoxBase::TCheckBoxBase(QWidget *parent)
    : QWidget(parent),
      m_hoverFontColor(fromQColor(palette().color(QPalette::WindowText))),
      m_accelerator(this, [this](QChar key) { return DialogChar(key); })
{
    // This is only a starting size; with AutoSize on, adjustSize replaces it from the caption.
    resize(90, 15);
}

void TCheckBoxBase::SetAlignment(TLeftRight value)
{
    // Centring is refused, so the mark always sits on the left or the right.
    if (value == m_alignment || value == TAlignment::taCenter)
        return;
    m_alignment = value;
    update();
}

void TCheckBoxBase::SetAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    // Turning AutoSize on fits the box to its caption at once; turning it off keeps the current
    // size.
    adjustSize();
    update();
}

void TCheckBoxBase::SetCaption(const QString &value)
{
    if (value == m_caption)
        return;
    m_caption = value;
    m_accelerator.setCaption(value);
    adjustSize();
    update();
}

void TCheckBoxBase::SetChecked(bool value)
{
    if (value == m_checked)
        return;
    m_checked = value;
    // Going through SetState gives Checked the same OnChange and group handling as any state
    // change.
    SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCheckBoxBase::SetCheckSize(int value)
{
    if (value == m_checkSize)
        return;
    m_checkSize = value;
    adjustSize();
    update();
}

void TCheckBoxBase::SetColor(TColor value)
{
    if (value == m_color)
        return;
    m_color = value;
    update();
}

void TCheckBoxBase::SetGlyph(const QImage &value)
{
    m_glyph = value.convertToFormat(QImage::Format_ARGB32);
    if (!m_glyph.isNull())
        m_transparentColor = fromQColor(m_glyph.pixelColor(0, m_glyph.height() - 1));
    fitCheckSizeToGlyph();
    update();
}

void TCheckBoxBase::SetGrouped(bool value)
{
    m_grouped = value;
    // Turning the group on while checked makes this box the group's only checked one.
    if (value && m_checked)
        uncheckGroupSiblings();
    update();
}

void TCheckBoxBase::SetHoverActive(bool value)
{
    m_hoverActive = value;
    // The hover settings show only while the pointer is over the box, so at other times no repaint
    // is needed.
    if (m_hovering)
        update();
}

void TCheckBoxBase::SetHoverColor(TColor value)
{
    m_hoverColor = value;
    if (m_hovering)
        update();
}

void TCheckBoxBase::SetHoverFontColor(TColor value)
{
    m_hoverFontColor = value;
    if (m_hovering)
        update();
}

void TCheckBoxBase::SetLayout(TCheckboxLayout value)
{
    m_layout = value;
    update();
}

void TCheckBoxBase::SetNumGlyphs(int value)
{
    // Negative counts become 0, which turns glyph painting and glyph sizing off.
    m_numGlyphs = std::max(0, value);
    fitCheckSizeToGlyph();
    update();
}

void TCheckBoxBase::SetSpacing(int value)
{
    if (value == m_spacing)
        return;
    m_spacing = value;
    adjustSize();
    update();
}

void TCheckBoxBase::SetState(TCheckBoxState value)
{
    if (value == m_state)
        return;
    m_state = value;
    // Grayed leaves Checked as it was.
    if (value == TCheckBoxState::cbChecked)
        m_checked = true;
    else if (value == TCheckBoxState::cbUnchecked)
        m_checked = false;
    // This is reached only on a real change, so OnChange fires once per change, after Checked is
    // updated.
    Change();
    update();
}

void TCheckBoxBase::SetStyle(TCheckStyle value)
{
    m_style = value;
    fitCheckSizeToGlyph();
    update();
}

void TCheckBoxBase::SetUnderlineOnEnter(bool value)
{
    m_underlineOnEnter = value;
    if (m_hovering)
        update();
}

void TCheckBoxBase::SetWordWrap(bool value)
{
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    adjustSize();
    update();
}

void TCheckBoxBase::Change()
{
    // Checked, not the state, decides here, so a box grayed from checked still unchecks its
    // siblings.
    if (m_checked && m_grouped)
        uncheckGroupSiblings();
    Q_EMIT OnChange();
}

void TCheckBoxBase::uncheckGroupSiblings()
{
    if (!parentWidget())
        return;
    // Only boxes of exactly this class share a group.
    const auto siblings = parentWidget()->findChildren<TCheckBoxBase *>(Qt::FindDirectChildrenOnly);
    for (TCheckBoxBase *sibling : siblings) {
        // The sibling's SetChecked runs its own Change, and since that sibling is now unchecked it
        // does not recurse into the group.
        if (sibling != this && sibling->metaObject() == metaObject() && sibling->m_grouped
            && sibling->m_checked)
            sibling->SetChecked(false);
    }
}

void TCheckBoxBase::fitCheckSizeToGlyph()
{
    if (m_style == TCheckStyle::csBitmap && m_autoSize && !m_glyph.isNull() && m_numGlyphs > 0)
        SetCheckSize(m_glyph.width() / m_numGlyphs);
}

void TCheckBoxBase::adjustSize()
{
    if (!m_autoSize)
        return;
    QString text = m_caption;
    // An empty caption, or a lone ampersand that shows as nothing, gets a space so the measured
    // height is one text line.
    if (text.isEmpty() || text == QLatin1String("&"))
        text += QLatin1Char(' ');
    // Text wraps in the width left beside the mark and spacing, never less than 1 pixel; the 10000
    // height leaves it room to run down.
    const int wrapWidth = std::max(1, width() - m_checkSize - m_spacing);
    const QRect measured = fontMetrics().boundingRect(
        QRect(0, 0, wrapWidth, 10000),
        textFlags(m_wordWrap, false, showsAccelerator()) & ~Qt::AlignVCenter, text);
    int newHeight = measured.height() + 2;
    if (m_style == TCheckStyle::csBitmap && !m_glyph.isNull() && m_numGlyphs > 0)
        newHeight = std::max(newHeight, m_glyph.height() + 1);
    // For example, text of 60 x 13 with check size 13 and spacing 4 makes the box 78 x 15.
    resize(measured.width() + m_checkSize + m_spacing + 1, newHeight);
}

bool TCheckBoxBase::DialogChar(QChar key)
{
    // A letter that is not this caption's accelerator is left for other controls.
    if (!IsAccel(key, m_caption))
        return false;
    if (acceptsUserChange()
        && !(m_style == TCheckStyle::csRadioButton && m_state == TCheckBoxState::cbChecked)) {
        switch (m_state) {
        case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
        case TCheckBoxState::cbChecked:
            // A grouped box stays checked unless the group may be left with none; OnClick is still
            // emitted below.
            if (!m_grouped || m_allowAllUnchecked)
                SetState(m_allowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
            break;
        case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
        }
        Q_EMIT OnClick();
    }
    // The key counts as taken even when the box did not change.
    return true;
}

void TCheckBoxBase::pressStep()
{
    m_pressed = true;
    // Only an unchecked box changes on press. m_justChecked makes the matching release leave it
    // checked, so one click moves one step.
    if (m_state == TCheckBoxState::cbUnchecked) {
        SetState(TCheckBoxState::cbChecked);
        m_justChecked = true;
        Q_EMIT OnClick();
    }
}

void TCheckBoxBase::releaseStep()
{
    if (!m_pressed)
        return;
    // On release a checked box moves to grayed (if allowed) or unchecked, and a grayed one to
    // unchecked; a grouped box without AllowAllUnchecked keeps its check.
    if (!m_justChecked) {
        if (m_state == TCheckBoxState::cbChecked) {
            if (!m_grouped || m_allowAllUnchecked) {
                SetState(m_allowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
                Q_EMIT OnClick();
            }
        } else if (m_state == TCheckBoxState::cbGrayed) {
            SetState(TCheckBoxState::cbUnchecked);
            Q_EMIT OnClick();
        }
    }
    m_justChecked = false;
    // Clearing m_pressed makes a later release without a press do nothing.
    m_pressed = false;
}

void TCheckBoxBase::mousePressEvent(QMouseEvent *event)
{
    if (!acceptsUserChange())
        return;
    // Any button is reported, but only the left one drives the check cycle.
    if (event->button() == Qt::LeftButton)
        pressStep();
    Q_EMIT OnMouseDown(event->button());
}

void TCheckBoxBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (!acceptsUserChange())
        return;
    // releaseStep clears m_pressed, so it is read first; OnMouseUp thus follows only a left press
    // the box accepted.
    const bool wasPressed = m_pressed;
    releaseStep();
    if (wasPressed)
        Q_EMIT OnMouseUp(event->button());
}

void TCheckBoxBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click as this event. Passing it on keeps the check
    // cycle, so a double click acts like two clicks.
    if (isEnabled())
        Q_EMIT OnDblClick();
    mousePressEvent(event);
}

void TCheckBoxBase::enterEvent(QEnterEvent *event)
{
    if (acceptsUserChange() && m_hoverActive && !m_hovering) {
        m_hovering = true;
        // The cursor from before hovering is kept so leaveEvent can put it back.
        m_savedCursor = cursor();
        if (m_savedCursor.shape() != m_hoverCursor)
            setCursor(m_hoverCursor);
        update();
    }
    // Enter and exit are reported even when the hover look is off or changes are not allowed.
    Q_EMIT OnMouseEnter();
    QWidget::enterEvent(event);
}

void TCheckBoxBase::leaveEvent(QEvent *event)
{
    if (acceptsUserChange() && m_hoverActive && m_hovering) {
        m_hovering = false;
        setCursor(m_savedCursor);
        update();
    }
    Q_EMIT OnMouseExit();
    QWidget::leaveEvent(event);
}

void TCheckBoxBase::changeEvent(QEvent *event)
{
    // A new font changes the caption's measured size.
    if (event->type() == QEvent::FontChange)
        adjustSize();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

QRect TCheckBoxBase::captionRect() const
{
    QRect r = rect();
    // The caption takes the width beside the mark and its spacing, on the side away from the mark.
    if (m_alignment == TAlignment::taRightJustify)
        r.setRight(r.right() - m_checkSize - m_spacing);
    else
        r.setLeft(r.left() + m_checkSize + m_spacing);
    return r;
}

void TCheckBoxBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool hoverLook = m_hovering && m_hoverActive;
    // While hovering, the hover colour is filled, even for a box that leaves its background
    // unfilled.
    if (fillsBackground() || hoverLook)
        painter.fillRect(rect(), toQColor(hoverLook ? m_hoverColor : m_color));
    const int x = m_alignment == TAlignment::taRightJustify ? width() - m_checkSize : 0;
    // The mark is centred by default: a height of 15 with check size 13 puts it at y 1.
    int y = (height() - m_checkSize) / 2;
    if (m_layout == TCheckboxLayout::clBottom)
        y = height() - m_checkSize;
    else if (m_layout == TCheckboxLayout::clTop)
        y = 0;
    paintMark(painter, QRect(x, y, m_checkSize, m_checkSize));
    paintCaption(painter);
}

void TCheckBoxBase::paintGlyph(QPainter &painter, const QRect &square) const
{
    if (m_glyph.isNull() || m_numGlyphs <= 0)
        return;
    int image = -1;
    // The strip order is 0 unchecked, 1 checked, 2 disabled, 3 grayed. The disabled look needs at
    // least 3 images, and a state without its image draws nothing.
    if (!isEnabled() && m_numGlyphs >= 3)
        image = 2;
    else if (m_state == TCheckBoxState::cbUnchecked)
        image = 0;
    else if (m_state == TCheckBoxState::cbChecked && m_numGlyphs > 1)
        image = 1;
    else if (m_state == TCheckBoxState::cbGrayed && m_numGlyphs > 3)
        image = 3;
    if (image < 0)
        return;
    const int imageWidth = m_glyph.width() / m_numGlyphs;
    // With 4 images in a 52-pixel strip, the checked look copies x 13 to 25.
    QImage part = m_glyph.copy(image * imageWidth, 0, imageWidth, m_glyph.height());
    const QRgb transparent = toQColor(m_transparentColor).rgb();
    for (int row = 0; row < part.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(part.scanLine(row));
        for (int column = 0; column < part.width(); ++column) {
            // Alpha is forced to opaque before comparing, so a matching colour is cleared whatever
            // its alpha; 0 is fully transparent.
            if ((line[column] | 0xFF000000) == transparent)
                line[column] = 0;
        }
    }
    const int top = square.top() + (square.height() - part.height()) / 2;
    painter.drawImage(QPoint(square.left(), top), part);
}

void TCheckBoxBase::paintMark(QPainter &painter, const QRect &square) const
{
    const bool checked = m_state == TCheckBoxState::cbChecked;
    const bool grayed = m_state == TCheckBoxState::cbGrayed;
    const int left = square.left();
    const int top = square.top();
    const int right = left + square.width();
    const int bottom = top + square.height();
    switch (m_style) {
    case TCheckStyle::csBitmap: paintGlyph(painter, square); break;
    case TCheckStyle::csCheckBox:
    case TCheckStyle::csRadioButton:
    case TCheckStyle::csPushButton: {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = square;
        // Focus and hover are left out of the native mark; the enhanced box draws its own focus
        // frame.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        const bool radio = m_style == TCheckStyle::csRadioButton;
        if ((m_style == TCheckStyle::csCheckBox && grayed) || (radio && grayed))
            option.state &= ~QStyle::State_Enabled;
        if (m_style == TCheckStyle::csPushButton) {
            // A push button is sunken when checked, raised otherwise, and flat when grayed.
            option.state |= checked ? QStyle::State_Sunken : QStyle::State_Raised;
            if (grayed)
                option.features |= QStyleOptionButton::Flat;
            style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        } else {
            option.state |= (checked || (radio && grayed)) ? QStyle::State_On : QStyle::State_Off;
            style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton
                                         : QStyle::PE_IndicatorCheckBox,
                                   &option, &painter, this);
        }
        break;
    }
    case TCheckStyle::csDiamond: {
        const int h = square.width() / 2;
        const bool raised = !checked && !grayed;
        // A pressed diamond, checked or grayed, is filled black or gray with an outline in the box
        // colour.
        if (!raised) {
            painter.save();
            painter.setPen(toQColor(m_color));
            painter.setBrush(toQColor(checked ? clBlack : clGray));
            painter.drawPolygon(QPolygon({QPoint(left + h, top + 1), QPoint(right - 2, top + h),
                                          QPoint(left + h, bottom - 2), QPoint(left + 1, top + h)}));
            painter.restore();
        }
        // The upper-left edges are light and the lower-right dark when raised; they swap when
        // pressed, so the diamond looks sunken.
        CanvasDrawing::polyline(painter, {{left + h, top}, {left, top + h}, {left + h, bottom - 1}},
                                raised ? clBtnHighlight : clBtnShadow);
        CanvasDrawing::polyline(painter,
                                {{left + h, bottom - 1}, {right - 1, top + h}, {left + h, top}},
                                raised ? clBtnShadow : clBtnHighlight);
        break;
    }
    case TCheckStyle::csTrafficLight: {
        // The lamp is red when checked, yellow when grayed and green when unchecked.
        const TColor light = checked ? clRed : grayed ? clYellow : clLime;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::black);
        painter.setBrush(toQColor(light));
        painter.drawEllipse(square.adjusted(1, 1, -2, -2));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(toQColor(clBtnShadow));
        // Angles are in sixteenths of a degree: the upper-left half of the rim is dark and the
        // lower-right half light, a sunken ring around the lamp.
        painter.drawArc(square.adjusted(0, 0, -1, -1), 45 * 16, 180 * 16);
        painter.setPen(toQColor(clBtnHighlight));
        painter.drawArc(square.adjusted(0, 0, -1, -1), 225 * 16, 180 * 16);
        painter.restore();
        break;
    }
    }
}

void TCheckBoxBase::paintCaption(QPainter &painter) const
{
    const bool accelerator = showsAccelerator();
    // With the mnemonic flag off, the caption is passed through RemoveAccelMarks before drawing.
    const QString text = accelerator ? m_caption : RemoveAccelMarks(m_caption);
    const int flags =
        textFlags(m_wordWrap, m_alignment == TAlignment::taRightJustify, accelerator);
    const QRect r = captionRect();
    painter.save();
    QFont captionFont = font();
    if (!isEnabled()) {
        painter.setFont(captionFont);
        painter.setPen(toQColor(clBtnHighlight));
        // Disabled text is embossed: a highlight copy one pixel down and right, then the inactive
        // colour on top.
        painter.drawText(r.translated(1, 1), flags, text);
        painter.setPen(toQColor(clInactiveCaption));
        painter.drawText(r, flags, text);
        painter.restore();
        return;
    }
    QColor color = palette().color(QPalette::WindowText);
    if (m_hovering && m_hoverActive) {
        color = toQColor(m_hoverFontColor);
        // Hovering switches to the hover text colour, and it underlines only when UnderlineOnEnter
        // is set.
        captionFont.setUnderline(m_underlineOnEnter);
    }
    painter.setFont(captionFont);
    painter.setPen(color);
    painter.drawText(r, flags, text);
    painter.restore();
}

TQZCheckBox::TQZCheckBox(QWidget *parent) : TCheckBoxBase(parent)
{
    // This box never takes the keyboard focus; it changes only by mouse and accelerator.
    setFocusPolicy(Qt::NoFocus);
}

void TQZCheckBox::SetAllowChange(bool value)
{
    if (value == m_allowChange)
        return;
    m_allowChange = value;
    update();
}

void TQZCheckBox::SetTransparent(bool value)
{
    if (value == m_transparent)
        return;
    m_transparent = value;
    update();
}

void TQZCheckBox::SetStyle(TCheckStyle value)
{
    // The radio look brings the group flag along; no sibling is touched here.
    if (value == TCheckStyle::csRadioButton)
        setGroupedFlag(true);
    else if (value == TCheckStyle::csCheckBox)
        setGroupedFlag(false);
    TCheckBoxBase::SetStyle(value);
}

bool TQZCheckBox::acceptsUserChange() const
{
    // A read-only box refuses every user change, not only when disabled.
    return isEnabled() && m_allowChange;
}

bool TQZCheckBox::fillsBackground() const
{
    // Transparent leaves the parent showing through, except while the hover look fills the box.
    return !m_transparent;
}

TEnhancedCheckBox::TEnhancedCheckBox(QWidget *parent) : TCheckBoxBase(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool TEnhancedCheckBox::DialogChar(QChar key)
{
    if (!IsAccel(key, Caption()))
        return false;
    // Only a visible box changes state, and an enabled one takes the focus; the key counts as
    // taken either way.
    if (isVisible())
        TCheckBoxBase::DialogChar(key);
    if (isEnabled())
        setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TEnhancedCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (isEnabled())
        setFocus(Qt::MouseFocusReason);
    TCheckBoxBase::mousePressEvent(event);
}

void TEnhancedCheckBox::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeats are ignored so a held space bar moves one step: the press happens on key down
    // and the release on key up.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isEnabled())
        pressStep();
    QWidget::keyPressEvent(event);
}

void TEnhancedCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isEnabled())
        releaseStep();
    QWidget::keyReleaseEvent(event);
}

void TEnhancedCheckBox::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void TEnhancedCheckBox::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TEnhancedCheckBox::paintEvent(QPaintEvent *event)
{
    TCheckBoxBase::paintEvent(event);
    QPainter painter(this);
    QRect frame = rect();
    // The frame surrounds the caption, starting one pixel into the spacing beside the mark.
    const int markPart = CheckSize() + Spacing() - 1;
    if (Alignment() == TAlignment::taRightJustify)
        frame.setRight(frame.right() - markPart);
    else
        frame.setLeft(frame.left() + markPart);
    if (!hasFocus()) {
        // Without focus, the frame is drawn in the box colour over any earlier dotted frame.
        painter.setPen(toQColor(Color()));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        return;
    }
    // A dot on every odd pixel of the four sides, one pixel in from the corners.
    painter.setPen(Qt::black);
    const int l = frame.left();
    const int t = frame.top();
    const int r = frame.right();
    const int b = frame.bottom();
    for (int x = l + 1; x < r; ++x) {
        // The dots sit on odd widget coordinates, so they keep the same grid wherever the frame
        // falls.
        if (x % 2 == 1) {
            painter.drawPoint(x, t);
            painter.drawPoint(x, b);
        }
    }
    for (int y = t + 1; y < b; ++y) {
        if (y % 2 == 1) {
            painter.drawPoint(l, y);
            painter.drawPoint(r, y);
        }
    }
}
