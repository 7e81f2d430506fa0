#include "diet/WeightChart.h"

#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

void SortWeightRows(std::vector<TWeightRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const TWeightRow &a, const TWeightRow &b) { return a.Day < b.Day; });
}

QString WeightRowDateText(std::int32_t day)
{
    const QDate date = DateTimeValue::toDate(day);
    return (date.isValid() ? GermanFormat::date(date) : QString()) + QLatin1Char(':');
}

QString WeightText(std::int32_t grams)
{
    return GermanFormat::numberGrouped(grams / 1000.0, 1) + QStringLiteral(" kg");
}

QSize PortraitSize(QSize pictureSize)
{
    if (pictureSize.isEmpty())
        return {};
    const double ratio = double(pictureSize.height()) / double(pictureSize.width());
    if (ratio > 1.0)
        return {std::max(1, int(std::lround(80.0 / ratio))), 80};
    return {60, std::max(1, int(std::lround(60.0 * ratio)))};
}

namespace {

QFont chartFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    return font;
}

// Where the rows lie on the chart: the weight and day ranges and the scales
// that turn a row into a point.
struct TChartScale {
    std::int32_t Lowest = 100000;
    std::int32_t Highest = 0;
    std::int32_t Earliest = 0;
    std::int32_t Latest = 0;
    int Margin = 0;
    double Horizontal = 0;
    double Vertical = 0;

    TChartScale(QSize size, const std::vector<TWeightRow> &rows, std::int32_t today, const QFontMetrics &metrics)
        : Earliest(today)
    {
        for (const TWeightRow &row : rows) {
            Lowest = std::min(Lowest, row.Grams);
            Highest = std::max(Highest, row.Grams);
            Earliest = std::min(Earliest, row.Day);
            Latest = std::max(Latest, row.Day);
        }
        const double weightSpan = std::max(1, Highest - Lowest);
        const double daySpan = std::max(1, Latest - Earliest);
        Vertical = (size.height() - 15 - metrics.height()) / weightSpan;
        Margin = metrics.horizontalAdvance(QStringLiteral("888,8 kg")) + 35;
        Horizontal = (size.width() - Margin - 35) / daySpan;
    }

    [[nodiscard]] QPoint pointOf(const TWeightRow &row) const
    {
        return QPoint(Margin + int(std::lround((row.Day - Earliest) * Horizontal)),
                      5 + int(std::lround((Highest - row.Grams) * Vertical)));
    }
};

// One year's dates need no year; across a new year every date shows its own.
QString labelFormat(const std::vector<TWeightRow> &rows)
{
    const auto [first, last] = std::minmax_element(
        rows.begin(), rows.end(), [](const TWeightRow &a, const TWeightRow &b) { return a.Day < b.Day; });
    const bool oneYear = DateTimeValue::toDate(first->Day).year() == DateTimeValue::toDate(last->Day).year();
    return oneYear ? QStringLiteral("dd.MM.") : QStringLiteral("dd.MM.yy");
}

std::vector<TWeightChartLabel> chartLabels(const TChartScale &scale, const std::vector<TWeightRow> &rows,
                                           const QFontMetrics &metrics)
{
    std::vector<TWeightChartLabel> labels;
    if (rows.size() < 2)
        return labels;
    const QString format = labelFormat(rows);
    int labelsEnd = std::numeric_limits<int>::min();
    for (const TWeightRow &row : rows) {
        const QDate date = DateTimeValue::toDate(row.Day);
        if (!date.isValid())
            continue;
        const QString text = date.toString(format);
        const int left = scale.pointOf(row).x() - metrics.horizontalAdvance(text) / 2;
        if (left <= labelsEnd)
            continue;
        labels.push_back({left, text});
        labelsEnd = left + metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QLatin1Char(' '));
    }
    return labels;
}

} // namespace

std::vector<TWeightChartLabel> WeightChartLabels(QSize size, const std::vector<TWeightRow> &rows, std::int32_t today)
{
    const QFontMetrics metrics(chartFont());
    return chartLabels(TChartScale(size, rows, today, metrics), rows, metrics);
}

void DrawWeightChart(QPainter &painter, QSize size, const std::vector<TWeightRow> &rows, std::int32_t today)
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (rows.size() < 2) {
        painter.restore();
        return;
    }
    const QFont font = chartFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const TChartScale scale(size, rows, today, metrics);
    const int h = metrics.height();
    const int height = size.height();

    painter.setPen(Qt::black);
    const auto textAt = [&](int x, int y, const QString &text) { painter.drawText(x, y + metrics.ascent(), text); };
    textAt(5, 5, WeightText(scale.Highest));
    textAt(5, height - 5 - int(std::lround(h * 1.5)), WeightText(scale.Lowest));
    painter.setPen(Qt::blue);
    textAt(5, (height - h) / 2, QStringLiteral("Gewicht"));

    QPen line(Qt::blue);
    line.setWidth(2);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int x = scale.pointOf(rows[k]).x();
        painter.setPen(QPen(QColor(192, 192, 192), 1));
        painter.drawLine(x, height - 5, x, 5);
        if (k + 1 < rows.size()) {
            painter.setPen(line);
            painter.drawLine(scale.pointOf(rows[k]), scale.pointOf(rows[k + 1]));
        }
    }
    painter.setPen(Qt::black);
    for (const TWeightChartLabel &label : chartLabels(scale, rows, metrics))
        textAt(label.Left, height - h - 5, label.Text);
    painter.restore();
}
