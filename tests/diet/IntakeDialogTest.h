/*
 * Helpers for intake dialog tests: day numbers for June 2025 and the screen point of a given day
 * in a calendar control.
 */
#pragma once

#include "ConsumptionDialogTest.h"

#include "controls/QZCalendar.h"
#include "platform/DateTimeValue.h"

#include <QTest>

inline int juneDay(int day)
{
    return int(DateTimeValue::fromDate(QDate(2025, 6, day)));
}

// The centre of a day's cell in the calendar's shown month.
inline QPoint cellOf(const TQZCalendar &calendar, int day)
{
    // Scans every cell of the grid. The >= 0 test stops a negative position value from matching
    // after int() truncates it toward zero. {-1, -1} means the day is not in the shown month.
    for (int row = 0; row < calendar.Core().RowCount(); ++row)
        for (int column = 0; column < calendar.Core().ColumnCount(); ++column) {
            const QPoint centre = calendar.CellRect(column, row).center();
            if (int(calendar.DateAtPos(centre)) == day && calendar.DateAtPos(centre) >= 0)
                return centre;
        }
    return {-1, -1};
}
