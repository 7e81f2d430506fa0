#pragma once

#include "CalendarTypes.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

// How an appointment repeats; also the input of the German recurrence text.
struct TRecurrence
{
    std::uint8_t Kind = 0;        // 0 once, 1 daily, 2 weekly, 3 monthly, 4 yearly
    std::uint8_t HolidayCode = 0; // a day code 1..52 for Ordinal 8
    std::uint8_t Interval = 1;
    std::uint8_t Ordinal = 0;     // 0 by date, 1..5 n-th weekday, 6 last weekday, 7 last day, 8 holiday
    std::uint8_t Weekdays = 0;    // bit (weekday - 1), weekday 1 Sunday .. 7 Saturday

    friend bool operator==(const TRecurrence &, const TRecurrence &) = default;
};

// Weekday sets.
inline constexpr std::uint8_t EveryDaySet = 127;
inline constexpr std::uint8_t WorkingDaySet = 62;
inline constexpr std::uint8_t WeekendSet = 65;

// Day-number helpers used throughout the calendar library; day numbers count
// whole days from 30 December 1899.
[[nodiscard]] QDate DateOfDayNumber(int dayNumber);
[[nodiscard]] int DayNumberOfDate(const QDate &date); // NoDay for an invalid date
[[nodiscard]] int DayNumberOf(int year, int month, int day); // NoDay when no such day
[[nodiscard]] int WholeDays(double dateTime);
// 1 Sunday .. 7 Saturday.
[[nodiscard]] int DayOfWeekOf(int dayNumber);

[[nodiscard]] int EasterDayNumber(std::uint16_t year);
[[nodiscard]] bool IsDaylightSavingTime(double dateTime);
[[nodiscard]] bool IsDayInSet(int weekday, std::uint8_t weekdays);
[[nodiscard]] bool RangeHasWeekday(int weekday, int firstDay, int lastDay);
[[nodiscard]] int WeekdayCount(std::uint8_t weekdays);
[[nodiscard]] double AddToDateTime(double dateTime, double amount);

// style 0 short, 1 with details, 2 with long names; seriesEnd a day number or NoDay.
void RecurrenceText(const TRecurrence &recurrence, int style, QString &text, double first,
                    int seriesEnd);
void DayText(const QString &defaultText, QString &text, double date, double reference);
void SpanText(QString &text, double duration);
void RegionName(TState country, int region, bool longForm, QString &text);

void ClearHolidayData(THolidayData &holiday);
void ClearDays(TDayBuffer &days);

// Comma texts as the filters hold them; both texts are given in upper case.
[[nodiscard]] bool CommaItemsMatch(const QString &items, const QString &allowed, bool all);

[[nodiscard]] int HexToInt(const QString &text);
