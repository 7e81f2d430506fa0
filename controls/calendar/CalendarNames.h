#pragma once

#include <QString>

// Fixed German day and month names: the calendar texts must not change with the
// system locale, and Qt's German short forms ("Mo.", "März") differ from ours.
namespace CalendarNames {

// Weekday 1 Sunday .. 7 Saturday; empty outside.
[[nodiscard]] QString ShortDayName(int weekday);
[[nodiscard]] QString LongDayName(int weekday);
// Month 1..12; empty outside.
[[nodiscard]] QString ShortMonthName(int month);
[[nodiscard]] QString LongMonthName(int month);
// "Übermorgen" .. "Vorgestern" for (reference day - day) from -2 to 2; empty outside.
[[nodiscard]] QString RelativeDayName(int referenceMinusDay);

}
