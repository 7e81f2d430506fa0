#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Date-time values as the data files hold them: days since 30 December 1899 as a
// double, the fraction being the local time of day. Day numbers are whole days.
namespace DateTimeValue {

inline constexpr double NoDate = -50000.0;

[[nodiscard]] QDate epoch();

[[nodiscard]] double fromDate(const QDate &date);
[[nodiscard]] double fromTime(const QTime &time);
[[nodiscard]] double fromDateTime(const QDateTime &dateTime);

// Invalid QDate/QDateTime for values outside years 1 to 9999 or not finite.
[[nodiscard]] QDate toDate(double value);
[[nodiscard]] QTime toTime(double value);
[[nodiscard]] QDateTime toDateTime(double value);

// Whole-day part, rounding towards minus infinity as the day counts do.
[[nodiscard]] int dayNumber(double value);

}
