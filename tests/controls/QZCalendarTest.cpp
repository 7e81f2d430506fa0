#include "controls/QZCalendar.h"

#include "WidgetTesting.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

double calendarDate(int year, int month, int day)
{
    return DateTimeValue::fromDate(QDate(year, month, day));
}

class MonthCalendar : public ::testing::Test
{
protected:
    // A fixed "today" away from the dates the tests show, so no cell turns bold blue by chance.
    void SetUp() override
    {
        Clock::setTimeSource([] { return QDateTime(QDate(2030, 6, 12), QTime(10, 30)); });
        calendar.SetDate(calendarDate(2024, 1, 10));
    }
    void TearDown() override { Clock::setTimeSource({}); }

    QPoint centreOf(int column, int row) const { return calendar.CellRect(column, row).center(); }
    QPoint centreOfDay(int day) const
    {
        const TMonthCalendarCore &core = calendar.Core();
        const int offset = day - core.MonthStartOffset();
        return centreOf(offset % 7 + core.FirstDayColumn(), offset / 7 + core.FirstWeekRow());
    }

    TQZCalendar calendar;
};

}

TEST_F(MonthCalendar, SetDateMovesTheMonthAndFiresOnce)
{
    QSignalSpy months(&calendar, &TQZCalendar::OnMonthChange);
    QSignalSpy changes(&calendar, &TQZCalendar::OnChange);
    calendar.SetDate(calendarDate(2024, 2, 15) + 0.25);
    EXPECT_EQ(calendar.MonthStart(), calendarDate(2024, 2, 1));
    EXPECT_EQ(calendar.DaysThisMonth(), 29);
    EXPECT_EQ(calendar.Date(), calendarDate(2024, 2, 15) + 0.25);
    EXPECT_EQ(months.count(), 1);
    calendar.SetDate(calendarDate(2024, 2, 15) + 0.5);
    EXPECT_EQ(months.count(), 1);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(MonthCalendar, DayKindsOfHolidaysAndWeekends)
{
    EXPECT_EQ(calendar.DayKind(calendarDate(2024, 12, 25)), 2);
    EXPECT_EQ(calendar.DayKind(calendarDate(2024, 12, 28)), 0);
    calendar.SetSaturdayAsSunday(true);
    EXPECT_EQ(calendar.DayKind(calendarDate(2024, 12, 28)), 1);
}

TEST_F(MonthCalendar, DateAtPosFindsOnlyDayCells)
{
    calendar.SetCalendarOptions(calendar.CalendarOptions() | QZCal::coShowMonthSelection | QZCal::coShowWeekNumbers);
    const TMonthCalendarCore &core = calendar.Core();
    EXPECT_EQ(calendar.DateAtPos(centreOf(3, core.DayNamesRow())), -1);
    EXPECT_EQ(calendar.DateAtPos(centreOf(3, core.TitleRow())), -1);
    EXPECT_EQ(calendar.DateAtPos(centreOf(0, core.FirstWeekRow())), -1); // week number
    EXPECT_EQ(calendar.DateAtPos(centreOfDay(17)), calendarDate(2024, 1, 17));
    EXPECT_EQ(calendar.DateAtPos(QPoint(-3, 5)), -1);
}

TEST_F(MonthCalendar, MarksBelongToTheShownMonth)
{
    calendar.SetMark(5, 1);
    calendar.SetDate(calendarDate(2024, 1, 20));
    EXPECT_EQ(calendar.Mark(5), 1);
    calendar.SetDate(calendarDate(2025, 1, 20)); // same month, other year
    EXPECT_EQ(calendar.Mark(5), 0);
    EXPECT_EQ(calendar.MonthStart(), calendarDate(2025, 1, 1));
}

TEST_F(MonthCalendar, MarkedDaysAndHolidaysShowTheirColours)
{
    calendar.resize(280, 210);
    calendar.SetDate(calendarDate(2024, 12, 10));
    calendar.SetMark(12, 1);
    const QImage image = WidgetTesting::render(calendar);
    const QRect firstCell = calendar.CellRect(0, 0);
    auto cornerOfDay = [&](int day) {
        return centreOfDay(day) - QPoint(firstCell.width() / 2 - 2, firstCell.height() / 2 - 2);
    };
    EXPECT_EQ(WidgetTesting::pixel(image, cornerOfDay(12).x(), cornerOfDay(12).y()), ColorToRGB(clAqua));
    EXPECT_EQ(WidgetTesting::pixel(image, cornerOfDay(11).x(), cornerOfDay(11).y()), ColorToRGB(clWindow));

    // Christmas Day writes its number in the holiday colour.
    const QRect christmas(cornerOfDay(25), centreOfDay(25) + (centreOfDay(25) - cornerOfDay(25)));
    bool red = false;
    for (int y = christmas.top(); y <= christmas.bottom(); ++y)
        for (int x = christmas.left(); x <= christmas.right(); ++x)
            red = red || WidgetTesting::pixel(image, x, y) == clRed;
    EXPECT_TRUE(red);
}

TEST_F(MonthCalendar, MouseAndKeysPickDates)
{
    calendar.SetCalendarOptions(calendar.CalendarOptions() | QZCal::coShowMonthSelection);
    QSignalSpy changes(&calendar, &TQZCalendar::OnChange);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, centreOfDay(20));
    EXPECT_EQ(calendar.Day(), 20);
    EXPECT_EQ(changes.count(), 1);

    QTest::keyClick(&calendar, Qt::Key_Down);
    EXPECT_EQ(calendar.Day(), 27);
    QTest::keyClick(&calendar, Qt::Key_Left);
    EXPECT_EQ(calendar.Day(), 26);

    const int titleRow = calendar.Core().TitleRow();
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, centreOf(calendar.Core().FirstDayColumn() + 5, titleRow));
    EXPECT_EQ(calendar.Month(), 2);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, centreOf(0, titleRow));
    EXPECT_EQ(calendar.Year(), 2023);

    // Read-only calendars keep their date on a click.
    calendar.SetCalendarOptions(calendar.CalendarOptions() | QZCal::coReadOnly);
    const double before = calendar.Date();
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, centreOfDay(3));
    EXPECT_EQ(calendar.Date(), before);
}
