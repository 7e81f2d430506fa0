/*
 * Tests TMonthHolidays, which computes Easter and a code for any date by German state. Public
 * holidays get positive codes, special days negative ones, and other days 0. HolidayName maps each
 * code back to its text, so one lookup serves both signs. DayKind ranks a date 2 for a holiday, 1
 * for a Sunday and 0 otherwise, following the Saturday and holiday switches.
 */
#include "controls/calendar/MonthHolidays.h"

#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

namespace {

double holidayDate(int year, int month, int day)
{
    // Dates are compared as the double that DateTimeValue builds from a QDate.
    return DateTimeValue::fromDate(QDate(year, month, day));
}

}

TEST(MonthHolidays, EasterSundayAsDate)
{
    EXPECT_EQ(TMonthHolidays::EasterSunday(2014), holidayDate(2014, 4, 20));
    EXPECT_EQ(TMonthHolidays::EasterSunday(2011), holidayDate(2011, 4, 24));
    EXPECT_EQ(TMonthHolidays::EasterSunday(1981), holidayDate(1981, 4, 19));
    EXPECT_EQ(TMonthHolidays::EasterSunday(2100), holidayDate(2100, 3, 28));
    // Year 0 yields 0 instead of a date.
    EXPECT_EQ(TMonthHolidays::EasterSunday(0), 0);
}

TEST(MonthHolidays, CodesByStateAndOrder)
{
    using enum TGermanState;
    struct Case { TGermanState state; int y, m, d, code; const char *name; };
    // One calendar object serves all cases, so each case sets its state first. 31 October and the
    // Day of Repentance count only in states that keep them. 1 May 2008 gives Ascension's code 10,
    // Mother's Day keeps -10 on 4 May 2008, and 1899 yields no code at all.
    const Case cases[] = {
        {gsNordrhein_Westfalen, 2024, 11, 1, 4, "Allerheiligen"},
        {gsNordrhein_Westfalen, 2024, 10, 31, 0, ""},
        {gsSachsen, 2024, 10, 31, 16, "Reformationstag"},
        {gsSachsen, 2024, 11, 20, 17, "Buß- und Bettag"},
        {gsNordrhein_Westfalen, 2024, 11, 20, 0, ""},
        {gsNordrhein_Westfalen, 2008, 5, 1, 10, "Christi Himmelfahrt"},
        {gsNordrhein_Westfalen, 2035, 5, 6, -10, "Muttertag"},
        {gsNordrhein_Westfalen, 2008, 5, 4, -10, "Muttertag"},
        {gsNordrhein_Westfalen, 2023, 12, 24, -20, "Heiligabend"},
        {gsNordrhein_Westfalen, 2023, 12, 3, -16, "1. Advent"},
        {gsNordrhein_Westfalen, 2024, 2, 12, -4, "Rosenmontag"},
        {gsNordrhein_Westfalen, 2024, 11, 24, -25, "Totensonntag"},
        {gsNordrhein_Westfalen, 2024, 5, 30, 13, "Fronleichnam"},
        {gsBerlin, 2024, 5, 30, 0, ""},
        {gsNone, 2024, 1, 1, 1, "Neujahr"},
        {gsNone, 2024, 1, 6, 0, ""},
        {gsBayern, 2024, 1, 6, 14, "Heilige 3 Könige"},
        {gsBayern, 1899, 12, 25, 0, ""},
        // holidays some states added later, by year
        {gsNiedersachsen, 2017, 10, 31, 0, ""},
        {gsNiedersachsen, 2018, 10, 31, 16, "Reformationstag"},
        {gsHamburg, 2024, 10, 31, 16, "Reformationstag"},
        {gsBerlin, 2018, 3, 8, 0, ""},
        {gsBerlin, 2019, 3, 8, 18, "Internationaler Frauentag"},
        {gsMecklenburg_Vorpommern, 2022, 3, 8, 0, ""},
        {gsMecklenburg_Vorpommern, 2023, 3, 8, 18, "Internationaler Frauentag"},
        {gsThueringen, 2019, 9, 20, 19, "Weltkindertag"},
        {gsSachsen, 2019, 9, 20, 0, ""},
        {gsNordrhein_Westfalen, 2100, 3, 28, 8, "Ostersonntag"},
    };
    TMonthHolidays calendar;
    for (const Case &c : cases) {
        calendar.SetGermanState(c.state);
        const int code = calendar.HolidayCode(holidayDate(c.y, c.m, c.d));
        EXPECT_EQ(code, c.code) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(TMonthHolidays::HolidayName(code), QString::fromUtf8(c.name));
    }
}

TEST(MonthHolidays, DayKindsFollowTheOptions)
{
    TMonthHolidays calendar;
    EXPECT_EQ(calendar.DayKind(holidayDate(2008, 5, 1)), 2);
    EXPECT_EQ(calendar.DayKind(holidayDate(2024, 6, 16)), 1); // Sunday
    EXPECT_EQ(calendar.DayKind(holidayDate(2024, 6, 15)), 0); // Saturday
    // Saturday ranks as a Sunday only after SetSaturdayAsSunday. With holidays off, Christmas 2024
    // loses its code and, falling on a Wednesday, ranks 0.
    calendar.SetSaturdayAsSunday(true);
    EXPECT_EQ(calendar.DayKind(holidayDate(2024, 6, 15)), 1);
    calendar.SetCalcHolidays(false);
    EXPECT_EQ(calendar.HolidayCode(holidayDate(2024, 12, 25)), 0);
    EXPECT_EQ(calendar.DayKind(holidayDate(2024, 12, 25)), 0); // a Wednesday
}
