/*
 * Tests the date and time routines on day values whose fraction is the time of day. Plain tests
 * compare results with dates built by date() and times built by hms(). The FixedToday fixture pins
 * Clock so that readers filling in a missing year give 2026. The invalid-value loops check that
 * out-of-range and NaN inputs yield 0 rather than a date.
 */
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/DateRoutines.h"

#include <gtest/gtest.h>

namespace {

// Turns a calendar day into the value the routines return, so expectations need no hand-counted
// serial numbers.
double date(int year, int month, int day)
{
    return DateTimeValue::fromDate(QDate(year, month, day));
}

// Gives a time as a fraction of a day: hms(18, 30) is 66600 / 86400, about 0.771, and is added to
// a date() value for a date with time.
double hms(int hours, int minutes, int seconds = 0)
{
    return (hours * 3600 + minutes * 60 + seconds) / 86400.0;
}

// The value TextToDate returns for text it rejects.
constexpr double NoDate = DateTimeValue::NoDate;

// Fixes today's date for the readers that fill in the current year.
class FixedToday : public ::testing::Test {
protected:
    // Every Clock reading in these tests gives 9:00 on 10 May 2026, so "24.12." resolves to 24
    // December 2026.
    void SetUp() override
    {
        Clock::setTimeSource([] { return QDateTime(QDate(2026, 5, 10), QTime(9, 0)); });
    }
    // Clearing the source undoes the fixed day so it does not carry into later tests.
    void TearDown() override { Clock::setTimeSource({}); }
};

}

// TextToDate reads a first number over 12 as the day, equal first numbers day first, and otherwise
// month first. The year must be written out and above 100. The whole text must be a date, so
// leading words, a missing year or an impossible day give NoDate.
TEST(TextToDate, DecidesTheOrderFromTheNumbers)
{
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"24.12.2003", date(2003, 12, 24)},
        {"2003-12-24", date(2003, 12, 24)},
        {"01.02.2003", date(2003, 1, 2)},    // open order: month first
        {"13.02.2003", date(2003, 2, 13)},
        {"12/24/2003", date(2003, 12, 24)},  // separators are not compared
        {"5.5.5", NoDate},                   // equal first numbers: day first, but year 5
        {"24.12.03", NoDate},                // two-digit years are no years
        {"24.12.100", NoDate},
        {"24.12.101", date(101, 12, 24)},
        {"am 24.12.2003", NoDate},
        {"31.02.2003", NoDate},
        {"24.12.", NoDate},
        {"2003", NoDate},
        {"99999999999999999999.1.1", NoDate},
        {"10000-01-01", NoDate},
        {"0.0.0", NoDate},
        {"", NoDate},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// The time is only added when the second argument is true; otherwise a trailing time is dropped,
// and a rejected date stays NoDate even with a valid time after it.
TEST(TextToDate, AddsATimeBehindTheDateWhenAsked)
{
    EXPECT_DOUBLE_EQ(TextToDate(QStringLiteral("24.12.2003 18:30"), true), date(2003, 12, 24) + hms(18, 30));
    EXPECT_EQ(TextToDate(QStringLiteral("24.12.2003 18:30"), false), date(2003, 12, 24));
    EXPECT_EQ(TextToDate(QStringLiteral("24.12.2003"), true), date(2003, 12, 24));
    EXPECT_EQ(TextToDate(QStringLiteral("24.12.03 18:30"), true), NoDate);
}

// TextToTime reads clock times and unit words into a day fraction. A bare number is minutes, and a
// comma is skipped, so "1,5" reads as 15. "1 Stunde" gives one minute, because the singular is no
// hour word. 90 minutes, 24:00, negatives, overflow and unknown words all give 0.
TEST(TextToTime, ReadsClockTimesAndDurationWords)
{
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"1:30", hms(1, 30)},
        {"18:30:15", hms(18, 30, 15)},
        {"2 Std 30 Min", hms(2, 30)},
        {"2 Stunden", hms(2, 0)},
        {"3h", hms(3, 0)},
        {"1:30 h", hms(1, 30)},
        {"45 min", hms(0, 45)},
        {"20", hms(0, 20)},                // a bare number counts as minutes
        {"90 min", 0},
        {"1 Stunde", hms(0, 1)},           // the singular is no hour word
        {"1,5 Std", hms(15, 0)},           // the comma is ignored
        {"30 sek", hms(0, 30)},
        {"1 min 30 sek", hms(0, 1, 30)},
        {"24:00", 0},
        {"-5 min", 0},
        {"99999999999 min", 0},
        {"", 0},
        {"Prise", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TextToTime(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// TextToDateDef reads only German day.month[.year] and returns the default otherwise. Two-digit
// years map 03 to 2003 and 80 to 1980, and a missing year comes from the fixed clock. ISO text,
// three-digit years, trailing times and impossible days give -1. TextToTimeDef needs hours and
// minutes and allows seconds; it rejects 24:00, bare hours, letters and three-digit minutes.
TEST_F(FixedToday, GermanDateAndTimeOrTheDefault)
{
    const struct {
        const char *text;
        double expected;
    } dates[] = {
        {"24.12.2003", date(2003, 12, 24)},
        {" 1.2.2003 ", date(2003, 2, 1)},
        {"24.12.03", date(2003, 12, 24)},
        {"24.12.80", date(1980, 12, 24)},
        {"24.12.", date(2026, 12, 24)},
        {"24.12", date(2026, 12, 24)},
        {"31.02.2003", -1},
        {"2003-12-24", -1},
        {"24.12.2003 18:30", -1},
        {"24.12.203", -1},
        {"", -1},
        {"abc", -1},
    };
    for (const auto &c : dates)
        EXPECT_EQ(TextToDateDef(QString::fromUtf8(c.text), -1), c.expected) << c.text;

    const struct {
        const char *text;
        double expected;
    } times[] = {
        {"18:30", hms(18, 30)}, {"7:05:09", hms(7, 5, 9)}, {"0:00", 0},  {"24:00", -1},
        {"18", -1},             {"18:3x", -1},             {"", -1},     {"18:300", -1},
    };
    for (const auto &c : times)
        EXPECT_DOUBLE_EQ(TextToTimeDef(QString::fromUtf8(c.text), -1), c.expected) << c.text;
}

// The time fraction does not shift the day: 31 December 2004 plus 0.9 is still day 366 of that
// leap year.
TEST(DateParts, OfValidDatesAndZeroOtherwise)
{
    const double christmasEvening = date(2003, 12, 24) + hms(18, 45);
    EXPECT_EQ(DayOfDate(christmasEvening), 24);
    EXPECT_EQ(MonthOfDate(christmasEvening), 12);
    EXPECT_EQ(YearOfDate(christmasEvening), 2003);
    EXPECT_EQ(HourOfTime(christmasEvening), 18);
    EXPECT_EQ(MinuteOfTime(christmasEvening), 45);
    EXPECT_EQ(DayNumberOfYear(date(2004, 12, 31) + 0.9), 366);
    EXPECT_EQ(DayNumberOfYear(date(2003, 1, 1)), 1);

    // Values far outside the calendar and NaN give 0 from these part and week functions instead of
    // a date.
    for (const double invalid : {1e12, -1e12, std::nan("")}) {
        EXPECT_EQ(DayOfDate(invalid), 0);
        EXPECT_EQ(YearOfDate(invalid), 0);
        EXPECT_EQ(HourOfTime(invalid), 0);
        EXPECT_EQ(DayNumberOfYear(invalid), 0);
        EXPECT_EQ(FirstDayOfYear(invalid), 0);
        EXPECT_EQ(WeekNumber(invalid), 0);
    }
}

// 2000 and 2024 have a 29 February, while 1900 and 2100 do not; a month outside 1 to 12 or year 0
// gives 0.
TEST(MonthsAndYears, Table)
{
    EXPECT_EQ(DaysOfMonth(2000, 2), 29);
    EXPECT_EQ(DaysOfMonth(1900, 2), 28);
    EXPECT_EQ(DaysOfMonth(2024, 2), 29);
    EXPECT_EQ(DaysOfMonth(2023, 4), 30);
    EXPECT_EQ(DaysOfMonth(2023, 0), 0);
    EXPECT_EQ(DaysOfMonth(2023, 13), 0);
    EXPECT_EQ(DaysOfYear(2000), 366);
    EXPECT_EQ(DaysOfYear(2100), 365);
    EXPECT_EQ(FirstDayOfMonth(2024, 2), date(2024, 2, 1));
    EXPECT_EQ(LastDayOfMonth(2024, 2), date(2024, 2, 29));
    EXPECT_EQ(LastDayOfMonth(2024, 13), 0);
    EXPECT_EQ(FirstDayOfMonth(0, 1), 0);
    EXPECT_EQ(FirstDayOfYear(date(2024, 7, 3) + 0.5), date(2024, 1, 1));
    EXPECT_EQ(LastDayOfYear(date(2024, 7, 3)), date(2024, 12, 31));
}

// WeekNumber uses ISO weeks that start on Monday and belong to the year holding their Thursday. 1
// January 2010, a Friday, is therefore week 53 of 2009. WeeksOfYear returns 0 for year 10000.
TEST(Weeks, IsoNumbersAndOtherFirstDays)
{
    EXPECT_EQ(WeekNumber(date(2010, 1, 1)), 53);   // a Friday
    EXPECT_EQ(WeekNumber(date(2010, 1, 4)), 1);
    EXPECT_EQ(WeekNumber(date(2008, 12, 29)), 1);  // Monday of the week of 1 January 2009
    EXPECT_EQ(WeekNumber(date(2009, 12, 31)), 53);
    EXPECT_EQ(WeeksOfYear(2009), 53);
    EXPECT_EQ(WeeksOfYear(2010), 52);
    EXPECT_EQ(WeeksOfYear(2008), 52);              // 31 December 2008 lies in week 1
    EXPECT_EQ(WeeksOfYear(10000), 0);

    // Sunday weeks: 3 January 2010 starts a week whose fourth day is 6 January.
    EXPECT_EQ(WeekNumberFrom(1, date(2010, 1, 3)), 1);
    // 2 January 2010, a Saturday, still falls in the last Sunday week of 2009, numbered 52.
    EXPECT_EQ(WeekNumberFrom(1, date(2010, 1, 2)), 52);
    // The first-day values 0, -3 and 8 give the same week 53 as 2, the Monday numbering.
    for (const int monday : {2, 0, -3, 8})
        EXPECT_EQ(WeekNumberFrom(monday, date(2010, 1, 1)), 53) << monday;

    // DateOfWeekAndDay(week, year, day) counts day 2 as the Monday of the ISO week and day 1 as
    // the Sunday just before it. Days 0 and 9 fall back to Monday.
    EXPECT_EQ(DateOfWeekAndDay(1, 2010, 2), date(2010, 1, 4));
    EXPECT_EQ(DateOfWeekAndDay(1, 2010, 1), date(2010, 1, 3));
    EXPECT_EQ(DateOfWeekAndDay(1, 2010, 0), date(2010, 1, 4));
    EXPECT_EQ(DateOfWeekAndDay(1, 2010, 9), date(2010, 1, 4));
    EXPECT_EQ(DateOfWeekAndDay(53, 2009, 2), date(2009, 12, 28));
    // Week 1 of 2009 starts on 29 December 2008, so the result can lie in the year before.
    EXPECT_EQ(DateOfWeekAndDay(1, 2009, 2), date(2008, 12, 29));
    EXPECT_EQ(DateOfWeekAndDay(10, 2024, 7), date(2024, 3, 2));   // the Saturday before Monday 4 March
    // Week 0, week 65535 and year 0 give 0.
    EXPECT_EQ(DateOfWeekAndDay(0, 1, 2), 0);
    EXPECT_EQ(DateOfWeekAndDay(65535, 9999, 2), 0);
    EXPECT_EQ(DateOfWeekAndDay(1, 0, 2), 0);
}

TEST(RelativeDays, NamesAroundTheReferenceDay)
{
    // The reference is 16:48 on 12 March, and whole days are compared. today + 1.2 is 13 March at
    // about 21:36 and gives Morgen. today - 0.6 is still 12 March and gives Heute.
    const double today = date(2024, 3, 12) + 0.7;
    EXPECT_EQ(RelativeDayName(today, today + 2), QStringLiteral("Übermorgen"));
    EXPECT_EQ(RelativeDayName(today, today + 1.2), QStringLiteral("Morgen"));
    EXPECT_EQ(RelativeDayName(today, today - 0.6), QStringLiteral("Heute"));
    EXPECT_EQ(RelativeDayName(today, today - 1), QStringLiteral("Gestern"));
    EXPECT_EQ(RelativeDayName(today, today - 2), QStringLiteral("Vorgestern"));
    // Days three or more away and NaN have no name.
    EXPECT_EQ(RelativeDayName(today, today + 3), QString());
    EXPECT_EQ(RelativeDayName(today, today - 3), QString());
    EXPECT_EQ(RelativeDayName(today, std::nan("")), QString());
    // Saturday sits at 6 in TDayOfWeek; the constants below are a quarter hour and a second as day
    // fractions.
    EXPECT_EQ(int(TDayOfWeek::dowSaturday), 6);
    EXPECT_DOUBLE_EQ(DateTimeQuarterHour * 96, 1.0);
    EXPECT_DOUBLE_EQ(DateTimeSecond * 86400, 1.0);
}
