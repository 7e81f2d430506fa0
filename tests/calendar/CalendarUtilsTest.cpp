/*
 * Tests the free calendar helpers: Easter dates, daylight-saving boundaries, weekday sets and day
 * arithmetic, German recurrence, day and span texts, comma-list matching and hex parsing. Most
 * tests run a table of cases through one helper and add the case's input to the failure message.
 * dateOf builds the DateTimeValue doubles that the helpers take.
 */
#include "controls/calendar/CalendarUtils.h"

#include "platform/DateTimeValue.h"
#include "util/CommaText.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

double dateOf(int year, int month, int day, int hour = 0, int minute = 0)
{
    return DateTimeValue::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

}

TEST(CalendarUtils, EasterSundayOverARunOfYears)
{
    struct Case { int year, month, day; };
    const Case cases[] = {
        {1954, 4, 18}, {1981, 4, 19}, {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24}, {2014, 4, 20},
        {2019, 4, 21}, {2023, 4, 9}, {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5}, {2035, 3, 25},
        {2049, 4, 18}, {2077, 4, 11}, {2099, 4, 12},
        // outside 1900..2099, where the short form of the rule fails
        {1818, 3, 22}, {1886, 4, 25}, {2100, 3, 28}, {2200, 4, 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateOfDayNumber(EasterDayNumber(std::uint16_t(c.year))), QDate(c.year, c.month, c.day)) << c.year;
    // Year 0 returns day number 0.
    EXPECT_EQ(EasterDayNumber(0), 0);
}

TEST(CalendarUtils, DaylightSavingTimeTakesWholeSundays)
{
    struct Case { double when; bool summer; };
    // Summer time starts and ends at whole Sundays: 31 March 2024 01:00 is summer and the Saturday
    // evening before is not. The 1990 season ends on 30 September, and 1979 has no summer time at
    // all.
    const Case cases[] = {
        {dateOf(2024, 3, 31, 1), true}, {dateOf(2024, 3, 30, 23, 59), false},
        {dateOf(2024, 10, 27, 1), false}, {dateOf(2024, 10, 26, 23), true},
        {dateOf(1990, 9, 30), false}, {dateOf(1990, 9, 29), true},
        {dateOf(1979, 7, 1), false}, {dateOf(2024, 1, 15), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsDaylightSavingTime(c.when), c.summer) << DateTimeValue::toDateTime(c.when).toString().toStdString();
}

TEST(CalendarUtils, WeekdaySets)
{
    // Weekday n maps to bit n−1, as the 10 → "Mo, Mi" case below shows, with Sunday as 1. Day 0 is
    // never in a set.
    EXPECT_TRUE(IsDayInSet(2, WorkingDaySet));
    EXPECT_FALSE(IsDayInSet(1, WorkingDaySet));
    EXPECT_TRUE(IsDayInSet(7, WeekendSet));
    EXPECT_FALSE(IsDayInSet(0, EveryDaySet));
    EXPECT_EQ(WeekdayCount(EveryDaySet), 7);
    // WeekdayCount counts set bits, so 0xFF gives 8 and 10 gives 2.
    EXPECT_EQ(WeekdayCount(0xFF), 8);
    EXPECT_EQ(WeekdayCount(10), 2);
    const int monday = DayNumberOf(2024, 1, 1);
    EXPECT_EQ(DayOfWeekOf(monday), 2);
    // Monday to Friday holds Friday (6) but not Sunday (1), and a reversed range holds nothing.
    EXPECT_TRUE(RangeHasWeekday(6, monday, monday + 4));
    EXPECT_FALSE(RangeHasWeekday(1, monday, monday + 4));
    EXPECT_FALSE(RangeHasWeekday(2, monday + 1, monday));
    EXPECT_EQ(AddToDateTime(10.5, 1.25), 11.75);
    // A negative value moves away from zero: -10.5 plus 1.25 gives -11.75.
    EXPECT_EQ(AddToDateTime(-10.5, 1.25), -11.75);
}

TEST(CalendarUtils, RecurrenceTexts)
{
    const double tuesday = dateOf(2024, 1, 2);  // Tuesday 2 January 2024
    const double march31 = dateOf(2024, 3, 31); // Easter Sunday
    // Going by the expected texts, the first recurrence field selects once (0), weekday set (1),
    // weekly (2), monthly (3) or yearly (4). The case's style picks among wordings, and seriesEnd
    // is NoDay for an open series.
    struct Case { TRecurrence r; int style; double first; int seriesEnd; const char *text; };
    const Case cases[] = {
        {{1, 0, 1, 0, EveryDaySet}, 0, tuesday, NoDay, "jeden Tag"},
        {{1, 0, 1, 0, WorkingDaySet}, 0, tuesday, NoDay, "jeden Werktag"},
        {{1, 0, 1, 0, WeekendSet}, 0, tuesday, NoDay, "jedes Wochenende"},
        {{1, 0, 1, 0, 10}, 0, tuesday, NoDay, "jeden Mo, Mi"},
        {{1, 0, 1, 0, 4}, 0, tuesday, NoDay, "jeden Dienstag"},
        {{2, 0, 1, 0, 0}, 0, tuesday, NoDay, "jede Woche Di"},
        {{2, 0, 2, 0, 0}, 1, tuesday, NoDay, "alle 2 Wochen Dienstags"},
        {{3, 0, 1, 0, 0}, 1, tuesday, NoDay, "jeden Monat am 2."},
        {{3, 0, 3, 1, 0}, 0, tuesday, NoDay, "jeden 3. Monat"},
        {{3, 0, 2, 7, 0}, 1, tuesday, NoDay, "an jedem letzten Tag in jedem 2. Monat"},
        {{3, 0, 1, 6, 0}, 2, tuesday, NoDay, "an jedem letzten Dienstag im Monat"},
        {{3, 0, 1, 1, 0}, 1, tuesday, NoDay, "an jedem 1. Di im Monat"},
        {{4, 0, 1, 0, 0}, 1, march31, NoDay, "jedes Jahr am 31.3."},
        {{4, 0, 2, 0, 0}, 0, march31, NoDay, "jedes 2. Jahr"},
        {{4, 16, 1, 8, 0}, 1, march31, DayNumberOf(2030, 12, 31), "jedes Jahr an Ostersonntag bis 31.12.2030"},
        {{4, 0, 3, 6, 0}, 2, march31, NoDay, "alle 3 Jahre am letzten Sonntag im März"},
        {{4, 0, 1, 7, 0}, 1, march31, NoDay, "jedes Jahr am letzten Tag im Mär."},
        {{4, 0, 1, 5, 0}, 1, march31, NoDay, "jedes Jahr am 5. So im Mär."},
        {{0, 0, 1, 0, 0}, 1, march31, NoDay, "einmalig"},
    };
    for (const Case &c : cases) {
        QString text;
        RecurrenceText(c.r, c.style, text, c.first, c.seriesEnd);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

TEST(CalendarUtils, DayAndSpanTexts)
{
    // Saturday 15 June 2024 at 10:00. Relative names compare days, not times, so 16 June 23:00 is
    // "Morgen" and 15 June 01:00 is "Heute".
    const double reference = dateOf(2024, 6, 15, 10);
    struct Case { double day; const char *text; };
    const Case cases[] = {
        {dateOf(2024, 6, 17), "Übermorgen"}, {dateOf(2024, 6, 16, 23), "Morgen"},
        {dateOf(2024, 6, 15, 1), "Heute"}, {dateOf(2024, 6, 14), "Gestern"},
        {dateOf(2024, 6, 13), "Vorgestern"}, {dateOf(2024, 6, 12), "12.06."},
        {dateOf(2023, 6, 12), "12.06.2023"}, {1e9, "kein Datum"},
    };
    for (const Case &c : cases) {
        QString text;
        DayText(QStringLiteral("kein Datum"), text, c.day, reference);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }

    struct Span { double days; const char *text; };
    const Span spans[] = {
        {1.5, "1 Tag, 12 Std."}, {0.25, "6 Std."}, {0, ""}, {3, "3 Tage"},
        {2 + 1.0 / 24 + 30.0 / 1440, "2 Tage, 1 Std., 30 min"}, {45.0 / 1440, "45 min"},
    };
    for (const Span &s : spans) {
        // The preset "alt" shows that SpanText replaces the text; zero gives an empty string.
        QString text = QStringLiteral("alt");
        SpanText(text, s.days);
        EXPECT_EQ(text, QString::fromUtf8(s.text)) << s.days;
    }
}

TEST(CalendarUtils, CommaItemsMatchAnyOrAll)
{
    struct Case { const char *items, *allowed; bool all, result; };
    // The flag chooses any-match or all-match. Quoted items keep their spaces, comparison ignores
    // case, and an empty list on either side never matches.
    const Case cases[] = {
        {"A,B", "B,C", false, true}, {"A,B", "B,C", true, false}, {"B", "B,C", true, true},
        {"", "B,C", false, false}, {"A", "", false, false},
        {"\"MAX MUSTER\",EVA", "EVA,\"MAX MUSTER\"", true, true},
        {"MAX MUSTER", "MAX", true, false}, {"max", "MAX", true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommaItemsMatch(QString::fromUtf8(c.items), QString::fromUtf8(c.allowed), c.all), c.result)
            << c.items << " / " << c.allowed;
    // Items are trimmed, quotes protect commas, and a trailing comma adds an empty item.
    EXPECT_EQ(ParseCommaText(QStringLiteral(" a , \"b,c\" d,"), CommaTextStyle::Delimited),
              (QStringList{QStringLiteral("a"), QStringLiteral("b,c"), QStringLiteral("d"), QString()}));
}

TEST(CalendarUtils, HexToInt)
{
    EXPECT_EQ(HexToInt(QStringLiteral("ff")), 255);
    // One bad digit makes the whole result 0.
    EXPECT_EQ(HexToInt(QStringLiteral("1g")), 0);
    EXPECT_EQ(HexToInt(QString()), 0);
    EXPECT_EQ(HexToInt(QStringLiteral("80FF00")), 0x80FF00);
}
