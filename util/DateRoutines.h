#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Date and time routines over the double date-times of the data files (days since
// 30 December 1899, the fraction being the time of day). Invalid input gives a
// neutral value, never an error: -50000 from TextToDate, 0 from the others.

enum class TDayOfWeek : std::uint8_t {
    dowSunday = 0,
    dowMonday,
    dowTuesday,
    dowWednesday,
    dowThursday,
    dowFriday,
    dowSaturday,
};

// Steps of the time fields and calendars, as fractions of a day.
inline constexpr double DateTimeSecond = 1.0 / 86400.0;
inline constexpr double DateTimeQuarterHour = 1.0 / 96.0;

// Indexed by (reference day - day + 2).
inline const std::array<QString, 5> RelativeDayNames{
    QStringLiteral("Übermorgen"), QStringLiteral("Morgen"), QStringLiteral("Heute"),
    QStringLiteral("Gestern"), QStringLiteral("Vorgestern"),
};
// "Morgen", "Heute", ... for days up to two days apart, else an empty text.
[[nodiscard]] QString RelativeDayName(double referenceDay, double day);

// Reading dates and times

// Day, month and year in whichever order the numbers allow; -50000 when none.
[[nodiscard]] double TextToDate(const QString &text, bool withTime = false);
// "18:30", "2 Std 30 Min", "45 min": a time below 24 hours, 0 when nothing valid.
[[nodiscard]] double TextToTime(const QString &text);
// A German date "24.12.2003", "24.12.03" or "24.12."; the default otherwise.
[[nodiscard]] double TextToDateDef(const QString &text, double defaultValue);
// A German time "18:30" or "18:30:15"; the default otherwise.
[[nodiscard]] double TextToTimeDef(const QString &text, double defaultValue);

// Parts of dates (0 for a value that is no date)

[[nodiscard]] std::uint16_t DayOfDate(double date);
[[nodiscard]] std::uint16_t MonthOfDate(double date);
[[nodiscard]] std::uint16_t YearOfDate(double date);
[[nodiscard]] std::uint8_t HourOfTime(double dateTime);
[[nodiscard]] std::uint8_t MinuteOfTime(double dateTime);
[[nodiscard]] int DayNumberOfYear(double date);
[[nodiscard]] int DaysOfMonth(int year, int month);
[[nodiscard]] int DaysOfYear(int year);
[[nodiscard]] double FirstDayOfMonth(int year, int month);
[[nodiscard]] double LastDayOfMonth(int year, int month);
[[nodiscard]] double FirstDayOfYear(double date);
[[nodiscard]] double LastDayOfYear(double date);

// Weeks (first day of a week: 1 Sunday to 7 Saturday, as the platform counts)

// ISO 8601 week number, 1 to 53.
[[nodiscard]] int WeekNumber(double date);
// The same rule for weeks starting on firstDay; any value outside 1 to 7 means Monday.
[[nodiscard]] int WeekNumberFrom(int firstDay, double date);
[[nodiscard]] int WeeksOfYear(int year);
// The day that starts week `week` of `year` for weeks beginning on firstDay.
[[nodiscard]] double DateOfWeekAndDay(std::uint16_t week, int year, int firstDay);
