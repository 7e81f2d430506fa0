#pragma once

#include "util/DateRoutines.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

// Where the cells of the year calendar lie: 28 columns (4 months of 7 days) and
// 18 rows (3 bands of 6 weeks) under a weekday header row, each band under a
// month-name header. Pure functions of the size and the scroll position.
struct TYearCalendarGeometry
{
    static constexpr int Columns = 28;
    static constexpr int Rows = 18;

    // Cells fill the client; with a minimum cell size (scroll bars) they never get smaller.
    [[nodiscard]] static TYearCalendarGeometry FromSize(QSize client, int headerHeight, QSize minimumCell = {});

    [[nodiscard]] QRect CellRect(int column, int row) const;
    // Column and row of the cell under the point; row -1 over a header. False
    // where there is no cell (outside the grid or a cell size below 1).
    [[nodiscard]] bool CellAtPos(QPoint pos, int &column, int &row) const;
    // The month-name header over the month's seven columns.
    [[nodiscard]] QRect MonthHeaderRect(int month) const;
    [[nodiscard]] QRect WeekdayHeaderRect(int column) const;
    // The size all cells and headers need, for the scroll ranges.
    [[nodiscard]] QSize ContentSize() const;

    int CellWidth = 0;
    int RowHeight = 0;
    int HeaderHeight = 16;
    int HScroll = 0;
    int VScroll = 0;
};

// Which day stands in which cell for one year.
struct TYearLayout
{
    static constexpr int NoDay = -50000;

    [[nodiscard]] static TYearLayout For(int year, TDayOfWeek startOfWeek);

    // The date in the cell; with inMonth false on entry, days of the neighbouring
    // months count too (inMonth stays false). NoDay where there is none.
    [[nodiscard]] double CellToDate(int column, int row, bool &inMonth) const;
    // False for a date outside the year.
    [[nodiscard]] bool DateToCell(double date, int &column, int &row) const;

    int Year = 0;
    int DaysOfYear = 365;
    std::array<int, 12> DaysInMonth{};
    // The day number in the month's first column of its first week row (-5..1).
    std::array<int, 12> StartOffset{};
};
