/*
 * Fixed German name tables looked up by number. Each public function shifts its argument to a
 * zero-based index, and entry returns an empty string for any index outside the table.
 */
#include "CalendarNames.h"

#include <array>

namespace {

template<std::size_t N>
QString entry(const std::array<const char *, N> &table, int index)
{
    // Comparing against int(N) keeps a negative index from wrapping to a large unsigned value.
    if (index < 0 || index >= int(N))
        return {};
    return QString::fromUtf8(table[std::size_t(index)]);
}

constexpr std::array<const char *, 7> ShortDays{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
constexpr std::array<const char *, 7> LongDays{"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                               "Donnerstag", "Freitag", "Samstag"};
constexpr std::array<const char *, 12> ShortMonths{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                                   "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
constexpr std::array<const char *, 12> LongMonths{"Januar", "Februar", "März", "April",
                                                  "Mai", "Juni", "Juli", "August",
                                                  "September", "Oktober", "November", "Dezember"};
constexpr std::array<const char *, 5> RelativeDays{"Übermorgen", "Morgen", "Heute", "Gestern",
                                                   "Vorgestern"};

}

namespace CalendarNames {

// Weekday 1, Sunday, maps to index 0.
QString ShortDayName(int weekday) { return entry(ShortDays, weekday - 1); }
QString LongDayName(int weekday) { return entry(LongDays, weekday - 1); }
QString ShortMonthName(int month) { return entry(ShortMonths, month - 1); }
QString LongMonthName(int month) { return entry(LongMonths, month - 1); }
// The offset of 2 puts a difference of 0 on "Heute", and -2, a day two after the reference, on
// "Übermorgen".
QString RelativeDayName(int referenceMinusDay) { return entry(RelativeDays, referenceMinusDay + 2); }

}
