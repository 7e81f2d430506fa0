/*
 * Converts between Qt dates and times and day-count doubles counted from epoch(). Invalid Qt
 * values come in as NoDate, or as 0.0 for a time, and values that cannot be converted go out as
 * invalid Qt values.
 */
#include "DateTimeValue.h"

#include <cmath>

namespace {
constexpr double MillisecondsPerDay = 86400000.0;
}

namespace DateTimeValue {

QDate epoch()
{
    return QDate(1899, 12, 30);
}

double fromDate(const QDate &date)
{
    return date.isValid() ? double(epoch().daysTo(date)) : NoDate;
}

double fromTime(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / MillisecondsPerDay : 0.0;
}

double fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return NoDate;
    return fromDate(dateTime.date()) + fromTime(dateTime.time());
}

QDate toDate(double value)
{
    // Non-finite and far-out values are rejected before addDays, and floor rounds towards minus
    // infinity, so -0.5 lands on 29 December 1899.
    if (!std::isfinite(value) || value < -693593.0 || value > 2958466.0)
        return {};
    const QDate date = epoch().addDays(qint64(std::floor(value)));
    return date.year() >= 1 && date.year() <= 9999 ? date : QDate();
}

QTime toTime(double value)
{
    if (!std::isfinite(value))
        return {};
    // The absolute fraction is used, so -1.25 gives 06:00. Rounding up to a full day is clamped to
    // 23:59:59.999 so the time stays valid.
    double fraction = std::fabs(value - std::trunc(value));
    auto msecs = qint64(std::llround(fraction * MillisecondsPerDay));
    if (msecs >= qint64(MillisecondsPerDay))
        msecs = qint64(MillisecondsPerDay) - 1;
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

QDateTime toDateTime(double value)
{
    const QDate date = toDate(value);
    if (!date.isValid())
        return {};
    return QDateTime(date, toTime(value));
}

int dayNumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::floor(value));
}

}
