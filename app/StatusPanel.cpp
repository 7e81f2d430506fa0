/*
 * Draws the panel's text after an optional symbol and turns a left mouse press into the Clicked
 * signal.
 */
#include "app/StatusPanel.h"

#include <QMouseEvent>
#include <QPainter>

TStatusPanel::TStatusPanel(QWidget *parent)
    : TPlainLabel(parent)
{
}

void TStatusPanel::SetSymbol(const QImage &symbol)
{
    // Images that share a cache key hold the same data, so setting the same image again skips the
    // repaint.
    if (symbol.cacheKey() == m_symbol.cacheKey())
        return;
    m_symbol = symbol;
    update();
}

void TStatusPanel::paintEvent(QPaintEvent *event)
{
    // Only the frame comes from QFrame; the symbol and the text are drawn here.
    QFrame::paintEvent(event);
    QPainter painter(this);
    QRect area = contentsRect();
    // Two pixels of left padding; when there is both a symbol and text, another two pixels
    // separate the text from the symbol.
    area.setLeft(area.left() + 2);
    if (!m_symbol.isNull()) {
        if (text().isEmpty()) {
            painter.drawImage(area.topLeft(), m_symbol);
            return;
        }
        // The symbol is centred vertically: a 16-pixel symbol in a 20-pixel-high area sits 2
        // pixels below the top.
        painter.drawImage(QPoint(area.left(), area.top() + (area.height() - m_symbol.height()) / 2), m_symbol);
        area.setLeft(area.left() + m_symbol.width() + 2);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void TStatusPanel::mousePressEvent(QMouseEvent *event)
{
    TPlainLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT Clicked();
}
