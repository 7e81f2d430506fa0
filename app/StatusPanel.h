#pragma once

#include "controls/PlainText.h"

#include <QImage>

// A panel of the main window's status bar that draws a symbol before its text:
// vertically centred in front of the text, or at the top left when the panel
// shows the symbol alone. A left press is reported.
class TStatusPanel : public TPlainLabel {
    Q_OBJECT
public:
    explicit TStatusPanel(QWidget *parent = nullptr);

    // A null symbol draws none.
    void SetSymbol(const QImage &symbol);
    [[nodiscard]] const QImage &Symbol() const { return m_symbol; }

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_symbol;
};
