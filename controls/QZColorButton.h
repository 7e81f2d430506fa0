/*
 * Declares a QWidget-based button whose look and behaviour are getter and setter pairs over
 * private fields with defaults. The flag, group and timer setters are written inline and only
 * store their value, so changing them neither repaints nor emits a signal; the other setters are
 * only declared here. HighlightColor and ShadowColor read two cached colours. Private fields also
 * hold a 256-entry colour table, two press flags, a repeat timer and an accelerator key.
 */
#pragma once

#include "Accelerator.h"
#include "ColorRoutines.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

// A speed button of any face colour: bevel colours derived from the face, an
// optional gradient face of the same hue, a glyph of up to four images, toggle
// and group behaviour and a click that can repeat while held. Takes no focus.
class TQZColorButton : public QWidget {
    Q_OBJECT
public:
    // All four enums are scoped, so callers write TBorderStyle::bsFlat and so on; the fields below
    // start at bsNormal, blGlyphLeft, gsNone and gdDownRight.
    enum class TBorderStyle { bsFlat, bsNormal, bsSingle };
    enum class TButtonLayout { blGlyphBottom, blGlyphLeft, blGlyphRight, blGlyphTop };
    enum class TGradientStyle { gsNone, gsHorizontal, gsPyramid, gsVertical };
    enum class TGradDirection { gdDownRight, gdUpLeft };

    explicit TQZColorButton(QWidget *parent = nullptr);
    ~TQZColorButton() override;

    // AllowAllUp and AllowTimer are plain stored flags; setting one changes nothing on screen
    // until other code reads it.
    [[nodiscard]] bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value) { m_allowAllUp = value; }
    [[nodiscard]] bool AllowTimer() const { return m_allowTimer; }
    void SetAllowTimer(bool value) { m_allowTimer = value; }
    [[nodiscard]] int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    [[nodiscard]] TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor value);
    [[nodiscard]] TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    [[nodiscard]] bool ChangeDirection() const { return m_changeDirection; }
    void SetChangeDirection(bool value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] int ContrastHighlight() const { return m_contrastHighlight; }
    void SetContrastHighlight(int value);
    [[nodiscard]] int ContrastShadow() const { return m_contrastShadow; }
    void SetContrastShadow(int value);
    [[nodiscard]] bool Down() const { return m_down; }
    void SetDown(bool value);
    [[nodiscard]] const QImage &Glyph() const { return m_glyph; }
    void SetGlyph(const QImage &value);
    [[nodiscard]] int GradientContrast() const { return m_gradientContrast; }
    void SetGradientContrast(int value);
    [[nodiscard]] TGradDirection GradientDirection() const { return m_gradientDirection; }
    void SetGradientDirection(TGradDirection value);
    [[nodiscard]] TGradientStyle GradientStyle() const { return m_gradientStyle; }
    void SetGradientStyle(TGradientStyle value);
    // Grouped and GroupIndex are stored as given, with no range check, so a negative index is kept
    // unchanged.
    [[nodiscard]] bool Grouped() const { return m_grouped; }
    void SetGrouped(bool value) { m_grouped = value; }
    [[nodiscard]] int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value) { m_groupIndex = value; }
    [[nodiscard]] TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout value);
    [[nodiscard]] int Margin() const { return m_margin; }
    void SetMargin(int value);
    [[nodiscard]] int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int value);
    [[nodiscard]] int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    [[nodiscard]] int TimerDelay() const { return m_timerDelay; }
    // Both timer values are clamped into 0..65535 on the way in: SetTimerDelay(70000) stores 65535
    // and SetTimerDelay(-10) stores 0. The defaults of 400 and 100 lie inside that range, so the
    // getters never return a value outside it.
    void SetTimerDelay(int value) { m_timerDelay = std::clamp(value, 0, 65535); }
    [[nodiscard]] int TimerInterval() const { return m_timerInterval; }
    void SetTimerInterval(int value) { m_timerInterval = std::clamp(value, 0, 65535); }
    [[nodiscard]] int TopMargin() const { return m_topMargin; }
    void SetTopMargin(int value);
    [[nodiscard]] bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    // The bevel colours derived from the face colour and the two contrasts.
    [[nodiscard]] TColor HighlightColor() const { return m_highlight; }
    [[nodiscard]] TColor ShadowColor() const { return m_shadow; }

    // A caption accelerator typed in the dialog; true when the button took it.
    bool DialogChar(QChar key);

Q_SIGNALS:
    // Only the press and release signals carry a value, the mouse button involved.
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button);
    void OnMouseUp(Qt::MouseButton button);
    void OnStateChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void deriveColors();
    void rebuildGradient();
    void repeatClick();
    void paintGradient(QPainter &painter) const;
    void paintFrame(QPainter &painter) const;

    // Defaults: a one-pixel bevel, margin and spacing of 1, contrasts of 5 and 6, no glyph images
    // (m_numGlyphs 0), a delay of 400 and an interval of 100.
    bool m_allowAllUp = false;
    bool m_allowTimer = false;
    int m_bevelWidth = 1;
    TColor m_borderColor = clBlack;
    TBorderStyle m_borderStyle = TBorderStyle::bsNormal;
    QString m_caption;
    bool m_changeDirection = false;
    TColor m_color = clBtnFace;
    int m_contrastHighlight = 5;
    int m_contrastShadow = 6;
    bool m_down = false;
    QImage m_glyph;
    int m_gradientContrast = 5;
    TGradDirection m_gradientDirection = TGradDirection::gdDownRight;
    TGradientStyle m_gradientStyle = TGradientStyle::gsNone;
    bool m_grouped = false;
    int m_groupIndex = 0;
    TButtonLayout m_layout = TButtonLayout::blGlyphLeft;
    int m_margin = 1;
    int m_numGlyphs = 0;
    int m_spacing = 1;
    int m_timerDelay = 400;
    int m_timerInterval = 100;
    int m_topMargin = 0;
    bool m_transparent = false;

    // Both bevel colours start at 0, and the whole m_gradient table is value-initialised to zeros,
    // so until something writes them HighlightColor and ShadowColor return 0.
    TColor m_highlight = 0;
    TColor m_shadow = 0;
    std::array<TColor, 256> m_gradient{};
    bool m_downAtPress = false;
    bool m_held = false;
    // Held through unique_ptr, so whatever timer it holds is deleted together with the button.
    std::unique_ptr<QTimer> m_repeatTimer;
    AcceleratorKey m_accelerator;
};
