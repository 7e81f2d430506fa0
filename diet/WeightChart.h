#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

// One row of the person editor's weight history: a day number and grams.
struct TWeightRow {
    std::int32_t Day = 0;
    std::int32_t Grams = 0;
};

// Oldest first; rows of one day keep the order in which they were entered.
void SortWeightRows(std::vector<TWeightRow> &rows);

// "dd.mm.yyyy:" of a row and its weight "81,5 kg".
[[nodiscard]] QString WeightRowDateText(std::int32_t day);
[[nodiscard]] QString WeightText(std::int32_t grams);

// The size a loaded portrait is resampled to: 80 pixels high for an upright
// picture, else 60 pixels wide, in the picture's proportions.
[[nodiscard]] QSize PortraitSize(QSize pictureSize);

// The weight history: white, and with two rows or more the weights as a blue
// line over a time axis from the earlier of today and the oldest row, with a
// silver day line and "mm/yy" under each row. Equal weights or one single day
// count as a span of 1, so the line stays flat or in one column.
void DrawWeightChart(QPainter &painter, QSize size, const std::vector<TWeightRow> &rows, std::int32_t today);
