#pragma once

#include "CalendarTypes.h"

#include <QString>

#include <functional>

// The public holidays and notable days of Germany, Austria, Switzerland and
// Liechtenstein as pure functions of the year, the country and the region index.
namespace HolidayRules {

inline constexpr int FileEntryCode = 53;
inline constexpr int LastRuleCode = 52;
// Public holidays some states added later; numbered after the file entries so no stored code moves.
inline constexpr int WomensDayCode = 54;
inline constexpr int ChildrensDayCode = 55;

[[nodiscard]] QString CountryName(TState country);
// Number of regions of the country (0 for Liechtenstein and other countries).
[[nodiscard]] int RegionCount(TState country);
// The region's name, empty outside the country's table.
[[nodiscard]] QString RegionNameOf(TState country, int region);
// Name of a day code 1..52, 54 or 55; empty for any other code.
[[nodiscard]] QString DayCodeName(int code);

// The fixed-date rules for the day; the record should be empty before.
void ApplyFixedDateRules(THolidayData &day, int dayNumber, TState country, int region);

// The Easter, carnival, Advent, mother's-day and harvest-festival rules of the
// year, in their order. entryOf gives the record of a day number, or nullptr for
// a day the caller does not keep.
using DayEntry = std::function<THolidayData *(int dayNumber)>;
void ApplyMovableRules(int year, TState country, int region, const DayEntry &entryOf);

// Every rule for a whole year, with names and days of the year filled in.
[[nodiscard]] TYearHolidays HolidaysOfYear(int year, TState country, int region);

}
