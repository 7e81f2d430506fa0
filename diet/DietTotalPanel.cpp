/*
 * Draws a fixed-width status-bar field filled with a colour chosen by the sign of the stored
 * total, with the text from SetTotal right-aligned over it. SetTotal stores both values and asks
 * for a repaint.
 */
#include "diet/DietTotalPanel.h"

#include "diet/DietCalendarRows.h"

#include <QPainter>

namespace {

constexpr int PanelWidth = 140;

}

TDietTotalPanel::TDietTotalPanel(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(PanelWidth);
}

void TDietTotalPanel::SetTotal(int kilojoules, const QString &text)
{
    m_total = kilojoules;
    m_text = text;
    update();
}

QColor TDietTotalPanel::Color() const
{
    // A negative total takes the deficit colour and a positive one the surplus colour; exactly 0
    // takes the palette's button colour.
    if (m_total < 0)
        return DietRow::Deficit;
    if (m_total > 0)
        return DietRow::Surplus;
    return palette().color(QPalette::Button);
}

QSize TDietTotalPanel::sizeHint() const
{
    // Six pixels above the font height leave room for the two-pixel inset of the text in
    // paintEvent.
    return {PanelWidth, fontMetrics().height() + 6};
}

void TDietTotalPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color());
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}
