/*
 * Declares the check box classes. TCheckBoxBase holds every property with its setter, the signals,
 * and the shared painting and check cycle. The two subclasses adjust it through the virtual hooks
 * acceptsUserChange, fillsBackground, showsAccelerator, DialogChar and SetStyle, and through event
 * overrides. Setters that change the layout resize under AutoSize, and those that change the look
 * repaint.
 */
#pragma once

#include "Accelerator.h"
#include "ColorRoutines.h"
#include "ControlTypes.h"

#include <QImage>
#include <QWidget>

#include <memory>

// csBitmap draws images cut from Glyph; the other styles draw a native, diamond or traffic-light
// mark.
enum class TCheckStyle { csBitmap, csCheckBox, csDiamond, csPushButton, csRadioButton, csTrafficLight };
enum class TCheckboxLayout { clBottom, clCenter, clTop };
// The user reaches grayed only with AllowGrayed, from checked; Checked keeps its value while
// grayed.
enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// What both check boxes share: the look of the mark, the check cycle (checked
// on press, unchecked on release), three states and radio-like groups among
// siblings of the same class.
class TCheckBoxBase : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] TLeftRight Alignment() const { return m_alignment; }
    void SetAlignment(TLeftRight value);
    [[nodiscard]] bool AllowAllUnchecked() const { return m_allowAllUnchecked; }
    // Lets the user uncheck a grouped box, leaving the group with none checked.
    void SetAllowAllUnchecked(bool value) { m_allowAllUnchecked = value; }
    [[nodiscard]] bool AllowGrayed() const { return m_allowGrayed; }
    // With this set, the user's cycle runs unchecked, checked, grayed, then back to unchecked.
    void SetAllowGrayed(bool value) { m_allowGrayed = value; }
    [[nodiscard]] bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    [[nodiscard]] bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    [[nodiscard]] int CheckSize() const { return m_checkSize; }
    void SetCheckSize(int value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] const QImage &Glyph() const { return m_glyph; }
    void SetGlyph(const QImage &value);
    [[nodiscard]] bool Grouped() const { return m_grouped; }
    void SetGrouped(bool value);
    [[nodiscard]] bool HoverActive() const { return m_hoverActive; }
    void SetHoverActive(bool value);
    [[nodiscard]] TColor HoverColor() const { return m_hoverColor; }
    void SetHoverColor(TColor value);
    [[nodiscard]] Qt::CursorShape HoverCursor() const { return m_hoverCursor; }
    // Takes effect at the next hover, not during the current one.
    void SetHoverCursor(Qt::CursorShape value) { m_hoverCursor = value; }
    [[nodiscard]] TColor HoverFontColor() const { return m_hoverFontColor; }
    void SetHoverFontColor(TColor value);
    [[nodiscard]] TCheckboxLayout Layout() const { return m_layout; }
    void SetLayout(TCheckboxLayout value);
    [[nodiscard]] int NumGlyphs() const { return m_numGlyphs; }
    // The number of equal-width images side by side in Glyph; 0 means none are drawn.
    void SetNumGlyphs(int value);
    [[nodiscard]] int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    [[nodiscard]] TCheckBoxState State() const { return m_state; }
    void SetState(TCheckBoxState value);
    [[nodiscard]] TCheckStyle Style() const { return m_style; }
    virtual void SetStyle(TCheckStyle value);
    [[nodiscard]] bool UnderlineOnEnter() const { return m_underlineOnEnter; }
    void SetUnderlineOnEnter(bool value);
    [[nodiscard]] bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);

    // Becomes true when the pointer entered while the hover look was on and changes were allowed.
    [[nodiscard]] bool Hovering() const { return m_hovering; }

    // A caption accelerator typed in the dialog; true when the box took it.
    virtual bool DialogChar(QChar key);

Q_SIGNALS:
    void OnChange();
    // OnChange fires on every state change, and OnClick only for ones made by mouse, space bar or
    // accelerator, plus after an accepted accelerator even when nothing changed.
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button);
    void OnMouseUp(Qt::MouseButton button);
    void OnMouseEnter();
    void OnMouseExit();

protected:
    explicit TCheckBoxBase(QWidget *parent);

    // Unchecks the checked siblings of the group, then tells the listeners.
    virtual void Change();
    // Whether the user may change the state now.
    [[nodiscard]] virtual bool acceptsUserChange() const { return isEnabled(); }
    // False leaves the background unpainted unless the hover look is on.
    [[nodiscard]] virtual bool fillsBackground() const { return true; }
    // False hides the caption's accelerator marks and their underline.
    [[nodiscard]] virtual bool showsAccelerator() const { return true; }
    [[nodiscard]] QRect captionRect() const;
    // Sets the group flag without unchecking siblings, unlike SetGrouped.
    void setGroupedFlag(bool value) { m_grouped = value; }

    // The two halves of the check cycle, shared by the mouse and the space bar.
    void pressStep();
    void releaseStep();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void uncheckGroupSiblings();
    void adjustSize();
    void fitCheckSizeToGlyph();
    void paintMark(QPainter &painter, const QRect &square) const;
    void paintGlyph(QPainter &painter, const QRect &square) const;
    void paintCaption(QPainter &painter) const;

    TLeftRight m_alignment = TAlignment::taLeftJustify;
    bool m_allowAllUnchecked = false;
    bool m_allowGrayed = false;
    bool m_autoSize = false;
    QString m_caption;
    // Follows the state: true when checked, false when unchecked, and kept as it was while grayed.
    bool m_checked = false;
    // The side of the square the mark is drawn in, and the width it takes beside the caption.
    int m_checkSize = 13;
    TColor m_color = clBtnFace;
    QImage m_glyph;
    bool m_grouped = false;
    bool m_hoverActive = false;
    TColor m_hoverColor = clBtnFace;
    Qt::CursorShape m_hoverCursor = Qt::PointingHandCursor;
    // Set from the palette's text colour in the constructor.
    TColor m_hoverFontColor;
    TCheckboxLayout m_layout = TCheckboxLayout::clCenter;
    int m_numGlyphs = 0;
    int m_spacing = 4;
    TCheckBoxState m_state = TCheckBoxState::cbUnchecked;
    TCheckStyle m_style = TCheckStyle::csCheckBox;
    bool m_underlineOnEnter = true;
    bool m_wordWrap = false;

    bool m_hovering = false;
    // The cursor from before hovering began, put back on leave.
    QCursor m_savedCursor;
    bool m_pressed = false;
    // Set when a press checked the box, so the release that follows leaves it checked.
    bool m_justChecked = false;
    // Glyph pixels of this colour are cleared when drawn; it is taken from the glyph's bottom-left
    // pixel.
    TColor m_transparentColor = clBtnFace;
    // Routes the caption's accelerator letter to DialogChar.
    AcceleratorKey m_accelerator;
};

// The check box without focus of its own; it can be made read-only (AllowChange)
// and left unfilled (Transparent).
class TQZCheckBox : public TCheckBoxBase {
    Q_OBJECT
public:
    explicit TQZCheckBox(QWidget *parent = nullptr);

    [[nodiscard]] bool AllowChange() const { return m_allowChange; }
    void SetAllowChange(bool value);
    [[nodiscard]] bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    void SetStyle(TCheckStyle value) override;

protected:
    [[nodiscard]] bool acceptsUserChange() const override;
    [[nodiscard]] bool fillsBackground() const override;
    // A read-only box hides its accelerator marks.
    [[nodiscard]] bool showsAccelerator() const override { return m_allowChange; }

private:
    bool m_allowChange = true;
    bool m_transparent = false;
};

// The check box that takes the focus, shows a dotted focus frame and toggles
// with the space bar.
class TEnhancedCheckBox : public TCheckBoxBase {
    Q_OBJECT
public:
    explicit TEnhancedCheckBox(QWidget *parent = nullptr);

    bool DialogChar(QChar key) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
