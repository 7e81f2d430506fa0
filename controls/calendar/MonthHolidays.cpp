/*
 * Works out German holiday and observance codes for a date and the federal state chosen, names
 * those codes from a fixed table, and rates days for the month grid. HolidayCode turns the date
 * into a day number and finds Easter Sunday, the fourth Advent Sunday and the state. It then runs
 * one rule per code, and the last rule that matches sets the result, so legal holidays (positive
 * codes) override observances (negative codes). DayKind builds on HolidayCode, and HolidayName
 * maps any code back to its text.
 */
#include "MonthHolidays.h"

#include "CalendarUtils.h"

#include "platform/DateTimeValue.h"

#include <algorithm>
#include <initializer_list>

namespace {

using enum TGermanState;

struct Observance
{
    int code;
    const char *name;
};

// Linear lookup table for HolidayName; every code from FirstCode to LastCode appears once, except
// 0, which means no holiday.
const Observance Names[] = {
    {-26, "Volkstrauertag"}, {-25, "Totensonntag"}, {-20, "Heiligabend"}, {-19, "4. Advent"},
    {-18, "3. Advent"}, {-17, "2. Advent"}, {-16, "1. Advent"}, {-15, "Silvester"},
    {-14, "Mariä Empfängnis"}, {-13, "Erntedankfest"}, {-12, "Mariä Geburt"},
    {-11, "Peter und Paul"}, {-10, "Muttertag"}, {-9, "Gründonnerstag"}, {-8, "Palmsonntag"},
    {-7, "Mariä Verkündigung"}, {-6, "Aschermittwoch"}, {-5, "Fastnacht"}, {-4, "Rosenmontag"},
    {-3, "Weiberfastnacht"}, {-2, "Valentinstag"}, {-1, "Mariä Lichtmeß"},
    {1, "Neujahr"}, {2, "Maifeiertag"}, {3, "Tag der deutschen Einheit"}, {4, "Allerheiligen"},
    {5, "1. Weihnachtstag"}, {6, "2. Weihnachtstag"}, {7, "Karfreitag"}, {8, "Ostersonntag"},
    {9, "Ostermontag"}, {10, "Christi Himmelfahrt"}, {11, "Pfingstsonntag"}, {12, "Pfingstmontag"},
    {13, "Fronleichnam"}, {14, "Heilige 3 Könige"}, {15, "Mariä Himmelfahrt"},
    {16, "Reformationstag"}, {17, "Buß- und Bettag"}, {18, "Internationaler Frauentag"},
    {19, "Weltkindertag"},
};

// True when state is one of the listed states; the per-state holidays use it.
bool in(TGermanState state, std::initializer_list<TGermanState> states)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Steps back one day at a time to a Sunday (DayOfWeekOf gives 1 for Sunday); a day that is already
// a Sunday is returned as it is.
int sundayOnOrBefore(int dayNumber)
{
    while (DayOfWeekOf(dayNumber) != 1)
        --dayNumber;
    return dayNumber;
}

}

double TMonthHolidays::EasterSunday(int year)
{
    // Years outside 1..9999 give 0, which the callers read as "no Easter"; the range check also
    // keeps the uint16_t cast from wrapping.
    if (year < 1 || year > 9999)
        return 0;
    return EasterDayNumber(std::uint16_t(year));
}

QString TMonthHolidays::HolidayName(int code)
{
    // Returns at once for 0, since no table entry uses it.
    if (code == 0)
        return {};
    for (const Observance &entry : Names) {
        if (entry.code == code)
            return QString::fromUtf8(entry.name);
    }
    return {};
}

int TMonthHolidays::HolidayCode(double date) const
{
    // With holiday calculation off, every day reads as an ordinary day.
    if (!m_calcHolidays)
        return 0;
    const QDate day = DateTimeValue::toDate(date);
    // Years before 1900 and invalid dates get no code.
    if (!day.isValid() || day.year() < 1900)
        return 0;
    const int year = day.year();
    const int d = WholeDays(date);
    // e is 0 only when EasterSunday rejects the year, and the "e != 0" guards keep every
    // Easter-based rule from matching then.
    const int e = int(EasterSunday(year));
    // The fourth Advent is the Sunday on or before December 24; the other Advent Sundays and the
    // November Sundays count back from it in whole weeks.
    const int advent4 = sundayOnOrBefore(DayNumberOf(year, 12, 24));
    auto fixed = [&](int month, int dayOfMonth) { return day.month() == month && day.day() == dayOfMonth; };
    const TGermanState s = m_state;

    int code = 0;
    // Later rules win where several match, so the checks run in the table's order.
    auto rule = [&](bool matches, int result) {
        if (matches)
            code = result;
    };
    // Example of the override: in a year when December 24 is a Sunday, rule -19 (4. Advent)
    // matches first and fixed(12, 24) then replaces it with -20 (Heiligabend).
    rule(fixed(2, 2), -1);
    rule(fixed(2, 14), -2);
    rule(e != 0 && d == e - 52, -3);
    rule(e != 0 && d == e - 48, -4);
    rule(e != 0 && d == e - 47, -5);
    rule(e != 0 && d == e - 46, -6);
    rule(fixed(3, 25), -7);
    rule(e != 0 && d == e - 7, -8);
    rule(e != 0 && d == e - 3, -9);
    // Second Sunday of May: the Sunday on or before April 30, plus two weeks. For example, April
    // 30, 2023 is a Sunday, so the result is May 14. When this date falls on Pentecost Sunday (e +
    // 49), it moves one week earlier.
    int mothersDay = sundayOnOrBefore(DayNumberOf(year, 4, 30)) + 14;
    if (e != 0 && mothersDay == e + 49)
        mothersDay -= 7;
    rule(d == mothersDay, -10);
    rule(fixed(6, 29), -11);
    rule(fixed(9, 8), -12);
    // Steps forward from September 29 to the first Sunday on or after it.
    int harvest = DayNumberOf(year, 9, 29);
    while (DayOfWeekOf(harvest) != 1)
        ++harvest;
    rule(d == harvest, -13);
    rule(fixed(12, 8), -14);
    rule(fixed(12, 31), -15);
    rule(d == advent4 - 21, -16);
    rule(d == advent4 - 14, -17);
    rule(d == advent4 - 7, -18);
    rule(d == advent4, -19);
    rule(fixed(12, 24), -20);
    rule(d == advent4 - 28, -25);
    rule(d == advent4 - 35, -26);
    rule(fixed(1, 1), 1);
    rule(fixed(5, 1), 2);
    rule(fixed(10, 3), 3);
    rule(fixed(11, 1) && in(s, {gsBaden_Wuerttemberg, gsBayern, gsNordrhein_Westfalen, gsRheinland_Pfalz, gsSaarland}), 4);
    rule(fixed(12, 25), 5);
    rule(fixed(12, 26), 6);
    rule(e != 0 && d == e - 2, 7);
    rule(e != 0 && d == e, 8);
    rule(e != 0 && d == e + 1, 9);
    rule(e != 0 && d == e + 39, 10);
    rule(e != 0 && d == e + 49, 11);
    rule(e != 0 && d == e + 50, 12);
    rule(e != 0 && d == e + 60
             && in(s, {gsBaden_Wuerttemberg, gsBayern, gsHessen, gsNordrhein_Westfalen, gsRheinland_Pfalz,
                       gsSaarland, gsThueringen}),
         13);
    rule(fixed(1, 6) && in(s, {gsBaden_Wuerttemberg, gsBayern, gsSachsen_Anhalt}), 14);
    rule(fixed(8, 15) && in(s, {gsBayern, gsSaarland}), 15);
    rule(fixed(10, 31)
             && (in(s, {gsBrandenburg, gsMecklenburg_Vorpommern, gsSachsen, gsSachsen_Anhalt, gsThueringen})
                 || (year >= 2018 && in(s, {gsBremen, gsHamburg, gsNiedersachsen, gsSchleswig_Holstein}))),
         16);
    // advent4 - 32 is the Wednesday before the Sunday at advent4 - 28.
    rule(d == advent4 - 32 && s == gsSachsen, 17);
    // Holidays the states added later; earlier years read as before.
    rule(fixed(3, 8) && ((s == gsBerlin && year >= 2019) || (s == gsMecklenburg_Vorpommern && year >= 2023)), 18);
    rule(fixed(9, 20) && s == gsThueringen && year >= 2019, 19);
    return code;
}

int TMonthHolidays::DayKind(double date) const
{
    // Any positive code, meaning a legal holiday in the chosen state, outranks the weekday check,
    // so a holiday that falls on a Sunday still gives 2.
    if (HolidayCode(date) > 0)
        return 2;
    const int weekday = DayOfWeekOf(WholeDays(date));
    // 7 is Saturday, which counts as Sunday only when m_saturdayAsSunday is set.
    if (weekday == 1 || (weekday == 7 && m_saturdayAsSunday))
        return 1;
    return 0;
}
