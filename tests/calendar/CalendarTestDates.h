/*
 * Turns calendar dates into DateTimeValue numbers: at returns date and time as a double, day the
 * whole day number as an int.
 */
#pragma once

#include "platform/DateTimeValue.h"

#include <QDateTime>

namespace CalendarTestDates {

inline double at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return DateTimeValue::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

inline int day(int year, int month, int dayOfMonth)
{
    return int(DateTimeValue::fromDate(QDate(year, month, dayOfMonth)));
}

}
