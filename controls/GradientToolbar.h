#pragma once

#include <QToolBar>

class TQZGradient;

// The toolbar of the program's windows: fixed at the top, 41 pixels high, on a
// gradient strip from the button face to a darker shade that fills it whatever its size.
class TGradientToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit TGradientToolbar(QWidget *parent = nullptr);

    [[nodiscard]] TQZGradient *Gradient() const { return m_gradient; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TQZGradient *m_gradient;
};
