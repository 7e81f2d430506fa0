/*
 * Tests TMonthCalendarCore, which lays a month out as a grid of rows and columns, maps cells to
 * texts and dates, and moves its date. It raises events around each change. The fixture pins the
 * clock to 12 March 2024 at 6:00, so today and the default date are fixed. record writes each
 * event's name to log in the order the events fire. The tests read the layout, cell contents,
 * navigation by calls and by clicks on the title and today rows, and the holiday codes of the
 * shown month.
 */
#include "controls/calendar/MonthCalendarCore.h"

#include "platform/Clock.h"

#include "CalendarTestDates.h"

#include <gtest/gtest.h>

using namespace CalendarTestDates;
using namespace QZCal;

namespace {

class MonthCalendarCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every clock read in these tests returns 12 March 2024 06:00. TearDown clears the source,
        // so later tests see the real time again.
        Clock::setTimeSource([] { return QDateTime(QDate(2024, 3, 12), QTime(6, 0)); });
    }
    void TearDown() override { Clock::setTimeSource({}); }

    void record(TMonthCalendarCore &calendar)
    {
        calendar.OnBeforeChange = [this](TMonthCalendarCore *) { log << QStringLiteral("before"); };
        calendar.OnChange = [this](TMonthCalendarCore *) { log << QStringLiteral("change"); };
        calendar.OnMonthChange = [this](TMonthCalendarCore *) { log << QStringLiteral("month"); };
        calendar.OnYearChange = [this](TMonthCalendarCore *) { log << QStringLiteral("year"); };
    }

    QStringList log;
};

}

TEST_F(MonthCalendarCore, LayoutFollowsTheOptions)
{
    TMonthCalendarCore calendar;
    // Without options the calendar starts on the pinned date and has no title row. It shows the
    // day names above six week rows in seven columns.
    EXPECT_EQ(calendar.Date(), at(2024, 3, 12, 6));
    EXPECT_EQ(calendar.TitleRow(), -1);
    EXPECT_EQ(calendar.DayNamesRow(), 0);
    EXPECT_EQ(calendar.FirstWeekRow(), 1);
    EXPECT_EQ(calendar.RowCount(), 7);
    EXPECT_EQ(calendar.ColumnCount(), 7);

    // A title row pushes the day names and weeks down by one, and the today row follows the six
    // weeks at row 8. Week numbers take column 0, so days start at column 1.
    calendar.SetCalendarOptions(TMonthCalendarCore::DefaultOptions | coShowMonthSelection | coShowWeekNumbers
                                | coShowToday);
    EXPECT_EQ(calendar.TitleRow(), 0);
    EXPECT_EQ(calendar.DayNamesRow(), 1);
    EXPECT_EQ(calendar.FirstWeekRow(), 2);
    EXPECT_EQ(calendar.TodayRow(), 8);
    EXPECT_EQ(calendar.RowCount(), 9);
    EXPECT_EQ(calendar.FirstDayColumn(), 1);
    EXPECT_EQ(calendar.ColumnCount(), 8);
    EXPECT_EQ(TMonthCalendarCore::TodayText(), QStringLiteral("Heute: 12.03.2024"));
}

TEST_F(MonthCalendarCore, CellsOfAMonth)
{
    TMonthCalendarCore calendar;
    calendar.SetCalendarOptions(TMonthCalendarCore::DefaultOptions | coShowWeekNumbers);
    // 15 June is a Saturday in week row 3: row 1 holds 1 and 2 June, and row 2 starts with 3 June.
    // Column 0 shows week numbers 22 to 27. Cells outside June, such as column 5 of row 1 or the
    // July days of row 6, have empty text and date -1.
    calendar.SetDate(at(2024, 6, 15, 9)); // 1 June 2024 is a Saturday
    EXPECT_EQ(calendar.MonthStartOffset(), -4);
    EXPECT_EQ(calendar.DateColumn(), 6);
    EXPECT_EQ(calendar.DateRow(), 3);
    struct Case { int column, row; const char *text; double date; };
    const Case cases[] = {
        {1, 0, "Mo", -1}, {7, 0, "So", -1}, {0, 0, "", -1}, {0, 1, "22", -1}, {0, 6, "27", -1},
        {5, 1, "", -1}, {6, 1, "1", at(2024, 6, 1)}, {7, 1, "2", at(2024, 6, 2)}, {1, 6, "", -1},
        {1, 2, "3", at(2024, 6, 3)}, {1, 6, "", -1}, {2, 5, "25", at(2024, 6, 25)}, {7, 5, "30", at(2024, 6, 30)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(calendar.CellText(c.column, c.row), QString::fromUtf8(c.text)) << c.column << "/" << c.row;
        EXPECT_EQ(calendar.DateOfCell(c.column, c.row), c.date) << c.column << "/" << c.row;
    }
    // With Sunday first, Sunday's name moves to column 1 and Saturday 1 June to column 7.
    calendar.SetStartOfWeek(TDayOfWeek::dowSunday);
    EXPECT_EQ(calendar.CellText(1, 0), QStringLiteral("So"));
    EXPECT_EQ(calendar.CellText(7, 1), QStringLiteral("1"));
}

TEST_F(MonthCalendarCore, MovingTheDate)
{
    TMonthCalendarCore calendar;
    record(calendar);
    calendar.SetDate(at(2024, 3, 12, 20));
    // A new time on the same day raises no event. Moving to another month and year raises before,
    // change, month and year in that order and clears the marks.
    EXPECT_TRUE(log.isEmpty()); // the same day
    calendar.SetMark(5, 1);
    calendar.SetDate(at(2025, 3, 1, 8));
    EXPECT_EQ(log, (QStringList{"before", "change", "month", "year"}));
    EXPECT_EQ(calendar.Mark(5), 0);
    EXPECT_EQ(calendar.MonthStart(), at(2025, 3, 1));

    calendar.SetDate(at(2024, 1, 31, 8));
    log.clear();
    // From 31 January the next month clamps to 29 February 2024 and the next year to 28 February
    // 2025. The previous month keeps the clamped 28. The hour is 6, the pinned clock's, not the 8
    // given to SetDate.
    calendar.NextMonth();
    EXPECT_EQ(calendar.Date(), at(2024, 2, 29, 6));
    EXPECT_EQ(log, (QStringList{"before", "change", "month"}));
    calendar.NextYear();
    EXPECT_EQ(calendar.Date(), at(2025, 2, 28, 6));
    calendar.PrevMonth();
    EXPECT_EQ(calendar.Date(), at(2025, 1, 28, 6));

    calendar.SetDate(at(2024, 4, 10, 8));
    log.clear();
    // Part 3 is the day. 31 April is refused after OnBeforeChange has fired, so the day stays 10,
    // yet coUseCurrentDate is cleared. Part 2 sets the month, and part 4 reads as -1.
    calendar.SetDatePart(3, 31);
    EXPECT_EQ(log, (QStringList{"before"}));
    EXPECT_EQ(calendar.GetDatePart(3), 10);
    EXPECT_FALSE(calendar.CalendarOptions().testFlag(coUseCurrentDate));
    calendar.SetDatePart(2, 5);
    EXPECT_EQ(calendar.Date(), at(2024, 5, 10, 6));
    EXPECT_EQ(calendar.GetDatePart(4), -1);
}

TEST_F(MonthCalendarCore, ClicksOnArrowsAndToday)
{
    TMonthCalendarCore calendar;
    calendar.SetCalendarOptions(TMonthCalendarCore::DefaultOptions | coShowMonthSelection | coShowToday);
    calendar.SetDate(at(2024, 5, 20, 8));
    // In the title row, column 0 goes back a year, column 1 back a month, column 5 forward a month
    // and column 6 forward a year. May 2024 thus becomes May 2023, then April, then June, then
    // 2024.
    calendar.CellClicked(0, 0);
    EXPECT_EQ(calendar.GetDatePart(1), 2023);
    calendar.CellClicked(1, 0);
    EXPECT_EQ(calendar.GetDatePart(2), 4);
    calendar.CellClicked(5, 0);
    calendar.CellClicked(5, 0);
    EXPECT_EQ(calendar.GetDatePart(2), 6);
    calendar.CellClicked(6, 0);
    EXPECT_EQ(calendar.GetDatePart(1), 2024);
    calendar.CellClicked(3, 0); // the today row is shown, so the title does not jump
    EXPECT_EQ(calendar.GetDatePart(2), 6);
    // A click in the today row jumps to the pinned date.
    calendar.CellClicked(2, calendar.TodayRow());
    EXPECT_EQ(calendar.Date(), at(2024, 3, 12, 6));

    EXPECT_TRUE(calendar.SelectCell(3, 3));
    // Row 1 holds the day names here, so it cannot be selected. In read-only mode a week cell
    // cannot be selected either.
    EXPECT_FALSE(calendar.SelectCell(3, 1));
    calendar.SetCalendarOptions(calendar.CalendarOptions() | coReadOnly);
    EXPECT_FALSE(calendar.SelectCell(4, 3));
}

TEST_F(MonthCalendarCore, HolidaysOfTheShownMonth)
{
    TMonthCalendarCore calendar;
    // 1 May 2008 is Ascension Day. The day accessors take a day of the shown month: day 22 of May
    // 2008 is Corpus Christi, which Berlin does not keep.
    calendar.SetDate(at(2008, 5, 1, 12));
    EXPECT_EQ(calendar.HolidayText(), QStringLiteral("Christi Himmelfahrt"));
    EXPECT_EQ(calendar.DayHolidayCode(11), 11);
    EXPECT_EQ(calendar.KeptHolidayCode(11), 11);
    EXPECT_EQ(calendar.DayKind(at(2008, 5, 1)), 2);
    calendar.SetGermanState(TGermanState::gsBerlin);
    EXPECT_EQ(calendar.DayHolidayCode(22), 0); // Corpus Christi
    // Clearing coCalcHolidays empties the text and the computed codes, but KeptHolidayCode still
    // returns 11 after the move to June.
    calendar.SetCalendarOptions(calendar.CalendarOptions() & ~TCalendarOptions(coCalcHolidays));
    EXPECT_EQ(calendar.HolidayText(), QString());
    EXPECT_EQ(calendar.DayHolidayCode(1), 0);
    calendar.SetDate(at(2008, 6, 1, 12));
    EXPECT_EQ(calendar.KeptHolidayCode(11), 11); // kept: codes are cleared only while they are computed
}
