#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The country whose holidays the calendar shows; stored in one byte.
enum class TState : std::uint8_t { stGermany, stAustria, stSwitzerland, stLiechtenstein, stOther };

inline constexpr int NoDay = -50000;

// Colours as the files keep them: 0x00BBGGRR; the same type as the colour
// routines of the controls, so both can be used together.
using TColor = std::int32_t;
inline constexpr TColor WhiteColor = 0xFFFFFF;
// The per-day colour that means "no colour".
inline constexpr TColor NoDayColor = 0x1FFFFFFF;

// What the holiday rules found for one day.
struct THolidayData
{
    std::uint8_t Code = 0; // 0 none, 1..52 a rule, 53 an entry of the holiday file
    std::int32_t Date = NoDay;
    std::int32_t DayOfYear = 0;
    QString Name;
    std::uint8_t IsHoliday = 0;
    std::uint8_t IsSpecialDay = 0;

    friend bool operator==(const THolidayData &, const THolidayData &) = default;
};

// Tables of one year, indexed by the day of the year 1..366; slot 0 is unused.
using TYearHolidays = std::array<THolidayData, 367>;
using TDayBuffer = std::array<std::uint8_t, 367>;

// Day-kind bits, shared by the exclusions of appointments and the day views.
enum DayKindBit : int { dkSchoolHoliday = 1, dkBreak = 2, dkHoliday = 4, dkUserPeriod = 8 };

[[nodiscard]] constexpr int DayKindFlags(bool isHoliday, bool schoolHoliday, bool breakDay, bool userPeriod)
{
    return (isHoliday ? dkHoliday : 0) | (schoolHoliday ? dkSchoolHoliday : 0)
           | (breakDay ? dkBreak : 0) | (userPeriod ? dkUserPeriod : 0);
}
