#pragma once

#include "GradientFill.h"

#include <QImage>
#include <QWidget>

#include <memory>

// Kind of frame around a gradient; the fill goes inside it.
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A strip or square filled with a 256-colour gradient, drawn once into a
// buffer so that repainting is a single copy. Takes no focus.
class TQZGradient : public QWidget {
    Q_OBJECT
public:
    explicit TQZGradient(QWidget *parent = nullptr);
    ~TQZGradient() override;

    [[nodiscard]] int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    [[nodiscard]] TBevelCut BevelStyle() const { return m_bevelStyle; }
    void SetBevelStyle(TBevelCut value);
    [[nodiscard]] bool Buffered() const { return m_buffer != nullptr; }
    void SetBuffered(bool value);
    [[nodiscard]] TGradDirection Direction() const { return m_direction; }
    void SetDirection(TGradDirection value);
    [[nodiscard]] TColor EndColor() const { return m_endColor; }
    void SetEndColor(TColor value);
    [[nodiscard]] TColor StartColor() const { return m_startColor; }
    void SetStartColor(TColor value);
    // From the button face to a darker shade of it: the strips and toolbars of the dialogs.
    void ShadeFromButtonFace();
    [[nodiscard]] int StepWidth() const { return m_stepWidth; }
    void SetStepWidth(int value);
    [[nodiscard]] TGradStyle Style() const { return m_style; }
    void SetStyle(TGradStyle value);

    [[nodiscard]] const TColorRamp &Ramp() const { return m_ramp; }

Q_SIGNALS:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void changed();
    void rebuildRamp();
    void drawBevelAndFill(QPainter &painter, QRect rect) const;

    int m_bevelWidth = 1;
    TBevelCut m_bevelStyle = TBevelCut::bvNone;
    TGradDirection m_direction = TGradDirection::gdDownRight;
    TColor m_endColor = clBlack;
    TColor m_startColor = clBlue;
    int m_stepWidth = 1;
    TGradStyle m_style = TGradStyle::gsVertical;
    TColorRamp m_ramp{};
    std::unique_ptr<QImage> m_buffer;
    QSize m_bufferedSize;
};
