/*
 * Turns weight history rows into list texts and a painted chart. SortWeightRows orders rows by
 * day, and the text helpers format a row's date and weight. PortraitSize works out the size a
 * portrait is scaled to. DrawWeightChart maps each row to a point, using the lowest to highest
 * weight for the height and the earliest to latest day for the width. The line joins rows in
 * vector order, so only a sorted vector gives a line that runs left to right.
 */
#include "diet/WeightChart.h"

#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "util/AmountText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

void SortWeightRows(std::vector<TWeightRow> &rows)
{
    // A stable sort is needed here: two weighings on the same day keep the order in which they
    // were entered, which a plain std::sort would not promise.
    std::stable_sort(rows.begin(), rows.end(), [](const TWeightRow &a, const TWeightRow &b) { return a.Day < b.Day; });
}

QString WeightRowDateText(std::int32_t day)
{
    const QDate date = DateTimeValue::toDate(day);
    // An invalid day still yields the trailing colon, so the row text is just ":" rather than
    // empty.
    return (date.isValid() ? GermanFormat::date(date) : QString()) + QLatin1Char(':');
}

QString WeightText(std::int32_t grams)
{
    // Grams are turned into kilograms with one decimal, e.g. 81500 gives 81.5 and so "81,5 kg".
    return AmountToStr(grams / 1000.0, FixedForm(1, true)) + QStringLiteral(" kg");
}

QSize PortraitSize(QSize pictureSize)
{
    if (pictureSize.isEmpty())
        return {};
    // For 300×400 the ratio is 1.333, so the result is lround(80/1.333)=60 by 80. For 400×300 the
    // ratio is 0.75, giving 60 by 45. A square picture has ratio 1, which is not above 1, so it
    // becomes 60×60. The max(1, …) keeps very thin pictures at least one pixel across.
    const double ratio = double(pictureSize.height()) / double(pictureSize.width());
    if (ratio > 1.0)
        return {std::max(1, int(std::lround(80.0 / ratio))), 80};
    return {60, std::max(1, int(std::lround(60.0 * ratio)))};
}

void DrawWeightChart(QPainter &painter, QSize size, const std::vector<TWeightRow> &rows, std::int32_t today)
{
    // save/restore hands the caller back its own font and pen, and the early return for fewer than
    // two rows restores as well.
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (rows.size() < 2) {
        painter.restore();
        return;
    }
    // The weight extremes start at 100000 and 0 so the first row replaces them. earliest starts at
    // today, so the time axis begins at today when every row is later than today.
    std::int32_t lowest = 100000;
    std::int32_t highest = 0;
    std::int32_t earliest = today;
    std::int32_t latest = 0;
    for (const TWeightRow &row : rows) {
        lowest = std::min(lowest, row.Grams);
        highest = std::max(highest, row.Grams);
        earliest = std::min(earliest, row.Day);
        latest = std::max(latest, row.Day);
    }
    const double weightSpan = std::max(1, highest - lowest);
    const double daySpan = std::max(1, latest - earliest);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    const int width = size.width();
    const int height = size.height();
    // Pixels per gram: the highest weight lands at y=5 and the lowest at y=height-10-h, just above
    // the date labels drawn at height-h-5. E.g. height 200 and h 12 give 173 pixels for the whole
    // weight span.
    const double vertical = (height - 15 - h) / weightSpan;

    painter.setPen(Qt::black);
    const auto textAt = [&](int x, int y, const QString &text) { painter.drawText(x, y + metrics.ascent(), text); };
    textAt(5, 5, WeightText(highest));
    textAt(5, height - 5 - int(std::lround(h * 1.5)), WeightText(lowest));
    painter.setPen(Qt::blue);
    textAt(5, (height - h) / 2, QStringLiteral("Gewicht"));

    // The left margin leaves room for a weight label as wide as "888,8 kg" plus 35 pixels. Days
    // then run from x=margin for the earliest day to x=width-35 for the latest.
    const int margin = metrics.horizontalAdvance(QStringLiteral("888,8 kg")) + 35;
    const double horizontal = (width - margin - 35) / daySpan;
    const auto pointOf = [&](const TWeightRow &row) {
        return QPoint(margin + int(std::lround((row.Day - earliest) * horizontal)),
                      5 + int(std::lround((highest - row.Grams) * vertical)));
    };
    QPen line(Qt::blue);
    line.setWidth(2);
    // A date label that would run into the one before it is left out.
    int labelsEnd = std::numeric_limits<int>::min();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int x = pointOf(rows[k]).x();
        painter.setPen(QPen(QColor(192, 192, 192), 1));
        painter.drawLine(x, height - 5, x, 5);
        const QDate date = DateTimeValue::toDate(rows[k].Day);
        const QString label = date.isValid() ? date.toString(QStringLiteral("MM/yy")) : QString();
        const int labelLeft = x - metrics.horizontalAdvance(label) / 2;
        if (labelLeft > labelsEnd) {
            painter.setPen(Qt::black);
            textAt(labelLeft, height - h - 5, label);
            labelsEnd = labelLeft + metrics.horizontalAdvance(label) + metrics.horizontalAdvance(QLatin1Char(' '));
        }
        if (k + 1 < rows.size()) {
            painter.setPen(line);
            painter.drawLine(pointOf(rows[k]), pointOf(rows[k + 1]));
        }
    }
    painter.restore();
}
