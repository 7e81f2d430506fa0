/*
 * Lays out the dishes of one day cell once, at construction, and draws them later as laid out. The
 * constructor sets each dish's font smaller in half-point steps until its widest word fits the
 * width, measures the wrapped height, and sums the heights plus one gap between each two dishes;
 * Draw centres that block in the room and draws the dishes with a silver rule in each gap. Both
 * measuring and drawing use dishOption, so the measured heights match the drawn text.
 */
#include "plans/WeekCell.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

const QColor Silver(192, 192, 192);

QTextOption dishOption()
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

qreal widestWord(const QString &text, const QFont &font, QPaintDevice &device)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetricsF metrics(font, &device);
    qreal widest = 0;
    for (const QString &word : text.split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

TWeekCell::TWeekCell(const std::vector<QStringList> &dishes, const QFont &font, int width)
{
    // Measured on a picture, as the week picture is drawn.
    QImage probe(1, 1, QImage::Format_RGB888);
    // The gap is half the base font's line height: a 17-pixel line gives lround(8.5) = 9.
    m_gap = int(std::lround(QFontMetricsF(font, &probe).height() / 2));
    QPainter measure(&probe);
    const qreal smallest = font.pointSizeF() * 2 / 3;
    // A pixel of air at either side keeps a word off the cell's rules.
    const int wordRoom = width - 2;
    for (const QStringList &dish : dishes) {
        TDish laid{dish.join(QLatin1Char('\n')), font, 0};
        // A 12-point font gives a floor of 8 points, tried as 11.5, 11 and so on down to 8; a word
        // still too wide then is broken by the wrap mode.
        while (widestWord(laid.Text, laid.Font, probe) > wordRoom && laid.Font.pointSizeF() - 0.5 >= smallest)
            laid.Font.setPointSizeF(laid.Font.pointSizeF() - 0.5);
        measure.setFont(laid.Font);
        // The tall rectangle leaves the height unbounded, so the bounding rect holds every wrapped
        // line.
        laid.Height = int(std::ceil(measure.boundingRect(QRectF(0, 0, width, 1e6), laid.Text, dishOption()).height()));
        m_height += laid.Height;
        m_dishes.push_back(laid);
    }
    if (m_dishes.size() > 1)
        m_height += m_gap * int(m_dishes.size() - 1);
}

void TWeekCell::Draw(QPainter &canvas, const QRect &room) const
{
    canvas.save();
    int top = room.top() + (room.height() - m_height) / 2;
    for (std::size_t i = 0; i < m_dishes.size(); ++i) {
        const TDish &dish = m_dishes[i];
        canvas.setFont(dish.Font);
        canvas.drawText(QRectF(room.left(), top, room.width(), dish.Height), dish.Text, dishOption());
        top += dish.Height;
        if (i + 1 == m_dishes.size())
            break;
        // The rule lies midway through the gap and spans the middle half of the room's width.
        const int rule = top + m_gap / 2;
        canvas.setPen(QPen(Silver, 1));
        canvas.drawLine(room.left() + room.width() / 4, rule, room.right() - room.width() / 4, rule);
        // The text pen goes back to black before the next dish is drawn.
        canvas.setPen(QPen(Qt::black, 1));
        top += m_gap;
    }
    canvas.restore();
}
