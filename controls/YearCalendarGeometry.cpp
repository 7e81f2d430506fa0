/*
 * Maps the year calendar's 28 by 18 cells to pixel rectangles and back, and maps cells to dates.
 * TYearCalendarGeometry holds the cell sizes and scroll offsets: a weekday header row comes first,
 * then each band of six week rows has its own month header, so a row's top gains one header height
 * for each band it passes. TYearLayout stores, for one year and week start, each month's length
 * and the day number in its first cell; CellToDate and DateToCell use these in opposite
 * directions.
 */
#include "YearCalendarGeometry.h"

#include "platform/DateTimeValue.h"

#include <algorithm>

TYearCalendarGeometry TYearCalendarGeometry::FromSize(QSize client, int headerHeight, QSize minimumCell)
{
    TYearCalendarGeometry g;
    g.HeaderHeight = headerHeight;
    g.CellWidth = std::max(client.width() / Columns, minimumCell.width());
    // Four header heights are taken off: the weekday row plus three month rows. For example, a 400
    // px client with 16 px headers leaves 336 px, so each of the 18 rows gets 18 px.
    g.RowHeight = std::max((client.height() - 4 * headerHeight) / Rows, minimumCell.height());
    return g;
}

QRect TYearCalendarGeometry::CellRect(int column, int row) const
{
    // For example, row 7 with 20 px rows, 16 px headers and no scroll: 140 + 32 + 16 = 188.
    int top = row * RowHeight + 2 * HeaderHeight - VScroll;
    if (row >= 6)
        top += HeaderHeight;
    if (row >= 12)
        top += HeaderHeight;
    return QRect(column * CellWidth - HScroll, top, CellWidth, RowHeight);
}

bool TYearCalendarGeometry::CellAtPos(QPoint pos, int &column, int &row) const
{
    if (CellWidth < 1 || RowHeight < 1 || pos.x() < 0 || pos.y() < 0)
        return false;
    column = (pos.x() + HScroll) / CellWidth;
    // The strip right of the last column is no cell, though the month formula would find one.
    if (column >= Columns)
        return false;
    // The weekday header does not scroll vertically, just like WeekdayHeaderRect's y of 0, so it
    // is tested before VScroll is added.
    if (pos.y() <= HeaderHeight) {
        row = -1;
        return true;
    }
    const int bandHeight = 6 * RowHeight + HeaderHeight;
    // y counts from the first month header in content coordinates, and each band is one header
    // plus six rows. For example, with 16 px headers and 20 px rows a band is 136 px; pos.y 200
    // gives y 184, band 1, inBand 48, row (48 - 16) / 20 + 6 = 7.
    const int y = pos.y() + VScroll - HeaderHeight;
    const int band = y / bandHeight;
    if (band > 2)
        return false;
    const int inBand = y - band * bandHeight;
    row = inBand < HeaderHeight ? -1 : (inBand - HeaderHeight) / RowHeight + band * 6;
    return true;
}

QRect TYearCalendarGeometry::MonthHeaderRect(int month) const
{
    // Four months per band, left to right; month 6 gives block 1, band 1.
    const int block = (month - 1) % 4;
    const int band = (month - 1) / 4;
    const int top = HeaderHeight + band * (6 * RowHeight + HeaderHeight) - VScroll;
    return QRect(block * 7 * CellWidth - HScroll, top, 7 * CellWidth, HeaderHeight);
}

QRect TYearCalendarGeometry::WeekdayHeaderRect(int column) const
{
    return QRect(column * CellWidth - HScroll, 0, CellWidth, HeaderHeight);
}

QSize TYearCalendarGeometry::ContentSize() const
{
    return QSize(Columns * CellWidth, Rows * RowHeight + 4 * HeaderHeight);
}

TYearLayout TYearLayout::For(int year, TDayOfWeek startOfWeek)
{
    TYearLayout layout;
    layout.Year = year;
    layout.DaysOfYear = ::DaysOfYear(year);
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        layout.DaysInMonth[std::size_t(month - 1)] = first.daysInMonth();
        // Sunday 1 .. Saturday 7, as the week start counts from Sunday 0.
        const int weekday = first.dayOfWeek() % 7 + 1;
        // Counts the cells before the 1st in its first week row. For example, a Wednesday 1st
        // (weekday 4) with a Monday start (1): (4 - 1 + 6) % 7 = 2, so the offset is -1 and day 1
        // stands in column 2.
        layout.StartOffset[std::size_t(month - 1)] = 1 - ((weekday - int(startOfWeek) + 6) % 7);
    }
    return layout;
}

double TYearLayout::CellToDate(int column, int row, bool &inMonth) const
{
    // Outside the grid; inMonth is left as it came in.
    if (column < 0 || row < 0 || column >= 28 || row >= 18)
        return NoDay;
    const int month = column / 7 + (row / 6) * 4 + 1;
    const int day = column % 7 + StartOffset[std::size_t(month - 1)] + (row % 6) * 7;
    const int length = DaysInMonth[std::size_t(month - 1)];
    const QDate first(Year, month, 1);
    if (!first.isValid())
        return NoDay;
    if (day >= 1 && day <= length) {
        inMonth = true;
        return DateTimeValue::fromDate(first) + day - 1;
    }
    // With inMonth true on entry, only days of the cell's own month count.
    if (inMonth)
        return NoDay;
    // A day of the month before or after, counted across the year's ends.
    return DateTimeValue::fromDate(first) + day - 1;
}

bool TYearLayout::DateToCell(double date, int &column, int &row) const
{
    const QDate d = DateTimeValue::toDate(date);
    if (!d.isValid() || d.year() != Year)
        return false;
    const int month = d.month();
    const int offset = d.day() - StartOffset[std::size_t(month - 1)];
    // offset is the zero-based position inside the month's block. For example, the 1st with
    // StartOffset -1 gives offset 2, so column 2 and row 0 of that block.
    column = offset % 7 + ((month - 1) % 4) * 7;
    row = offset / 7 + ((month - 1) / 4) * 6;
    return true;
}
