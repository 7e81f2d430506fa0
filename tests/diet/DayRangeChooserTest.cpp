/*
 * Tests the day-range chooser on a bare month calendar core: which days between start and end
 * count under the weekend and holiday ticks, the date label, the calendar marks, and how shift-
 * and ctrl-clicks and the start and end commands move the range. The chooser is built on the
 * fixture's calendar with a region number for holidays. Days are the integer day values of
 * DateTimeValue.
 */
#include "controls/calendar/MonthCalendarCore.h"
#include "diet/DayRangeChooser.h"
#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

namespace {

// Converts a date to the integer day value that the chooser and calendar use.
int dayOf(int year, int month, int day)
{
    return int(DateTimeValue::fromDate(QDate(year, month, day)));
}

struct DayRangeChooserTest : ::testing::Test {
    TMonthCalendarCore calendar;
    // Nordrhein-Westfalen.
    TDayRangeChooser chooser{calendar, 9};

    std::vector<int> days(std::initializer_list<int> daysOfJune)
    {
        std::vector<int> result;
        for (const int day : daysOfJune)
            result.push_back(dayOf(2025, 6, day));
        return result;
    }
};

} // namespace

TEST_F(DayRangeChooserTest, TheTickedKindsOfDayChooseTheDays)
{
    struct Case {
        int From;
        int To;
        bool Holidays;
        std::vector<int> Expected;
        const char *Label;
    };
    // Pfingstsonntag 08.06. and Pfingstmontag 09.06.2025 are holidays.
    const Case cases[] = {
        {6, 10, false, days({6, 10}), "06.06.2025 - 10.06.2025 (2 Tage)"},
        {6, 10, true, days({6, 8, 9, 10}), "06.06.2025 - 10.06.2025 (4 Tage)"},
        {13, 17, true, days({13, 16, 17}), "13.06.2025 - 17.06.2025 (3 Tage)"},
    };
    // 6–10 June 2025 runs Friday to Tuesday: without holidays only 6 and 10 remain; with holidays
    // Sunday 8 and Monday 9 return while Saturday 7 stays out, so a holiday counts even on a
    // weekend. The label counts chosen days, not the span.
    chooser.Weekends = false;
    for (const Case &c : cases) {
        chooser.Holidays = c.Holidays;
        chooser.SetRange(dayOf(2025, 6, c.From), dayOf(2025, 6, c.To), true);
        EXPECT_EQ(chooser.Days(), c.Expected) << c.Label;
        EXPECT_EQ(chooser.DateLabel().toStdString(), c.Label);
    }
    // The marks follow the chosen days of the shown month.
    EXPECT_EQ(calendar.Mark(13), 1);
    EXPECT_EQ(calendar.Mark(14), 0);
    EXPECT_EQ(calendar.Mark(6), 0);
}

TEST_F(DayRangeChooserTest, ClicksAndCommandsMoveTheEnds)
{
    chooser.SetRange(dayOf(2025, 6, 10), dayOf(2025, 6, 12), true);
    // A shift-click before the start moves the start; one after the end moves the end.
    chooser.ShiftClick(dayOf(2025, 6, 4));
    EXPECT_EQ(chooser.StartDay(), dayOf(2025, 6, 4));
    EXPECT_EQ(chooser.EndDay(), dayOf(2025, 6, 12));
    chooser.ShiftClick(dayOf(2025, 6, 20));
    EXPECT_EQ(chooser.EndDay(), dayOf(2025, 6, 20));

    // "Als Enddatum" before the start changes nothing.
    calendar.SetDate(dayOf(2025, 6, 2));
    chooser.TakeAsEnd();
    EXPECT_EQ(chooser.EndDay(), dayOf(2025, 6, 20));
    // "Als Startdatum" after the end neither.
    calendar.SetDate(dayOf(2025, 6, 21));
    chooser.TakeAsStart();
    EXPECT_EQ(chooser.StartDay(), dayOf(2025, 6, 4));
    // It moves the calendar back to the start.
    EXPECT_EQ(calendar.Date(), dayOf(2025, 6, 4));
    calendar.SetDate(dayOf(2025, 6, 21));
    chooser.TakeAsEnd();
    EXPECT_EQ(chooser.EndDay(), dayOf(2025, 6, 21));

    chooser.DeleteEnd();
    // DeleteEnd collapses the range onto its start and moves the calendar there; a single day gets
    // the weekday label.
    EXPECT_EQ(chooser.EndDay(), chooser.StartDay());
    EXPECT_EQ(calendar.Date(), dayOf(2025, 6, 4));
    EXPECT_EQ(chooser.DateLabel().toStdString(), "Mi, 04.06.2025");

    // CtrlClick replaces the whole range with one day.
    chooser.CtrlClick(dayOf(2025, 6, 18));
    EXPECT_EQ(chooser.Days(), days({18}));
}

TEST_F(DayRangeChooserTest, AMovedCalendarKeepsTheRange)
{
    chooser.SetRange(dayOf(2025, 6, 2), dayOf(2025, 6, 2), true);
    calendar.SetDate(dayOf(2025, 6, 5));
    // Moving the calendar leaves a single-day range on its own day.
    EXPECT_EQ(chooser.Days(), days({2}));
    // A single day shows the calendar's day.
    EXPECT_EQ(chooser.DateLabel().toStdString(), "Do, 05.06.2025");
}
