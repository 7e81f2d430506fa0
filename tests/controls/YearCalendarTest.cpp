/*
 * Pins down the year calendar's cell geometry, date-to-cell mapping, date-part clamping, day
 * colours, selection and hit testing. The YearCalendar fixture fixes the clock and selects 10
 * January 2023, so each test starts on a known year and "today" cannot move with the real date.
 * Tests reach cells through centreOf, which goes date, then DateToCell, then CellRect. A single
 * geometry test builds TYearCalendarGeometry straight from a size without any widget.
 */
#include "controls/QZYearCalendar.h"

#include "WidgetTesting.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Dates are passed around as the double that DateTimeValue makes from a calendar day; a fraction
// such as +0.5 carries a time of day.
double yearDate(int year, int month, int day)
{
    return DateTimeValue::fromDate(QDate(year, month, day));
}

class YearCalendar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed time source makes anything the calendar derives from the current time the same
        // on every run.
        Clock::setTimeSource([] { return QDateTime(QDate(2030, 6, 12), QTime(10, 30)); });
        calendar = std::make_unique<TQZYearCalendar>();
        // Selecting a 2023 date makes 2023 the year the calendar shows, which every date the tests
        // look up must fall in.
        calendar->SetSelectedDate(yearDate(2023, 1, 10));
    }
    void TearDown() override
    {
        // The calendar is destroyed before the time source is cleared, so it never sees the real
        // clock.
        calendar.reset();
        // An empty function hands the time source back to the default.
        Clock::setTimeSource({});
    }

    QPoint centreOf(double date) const
    {
        int column = 0;
        int row = 0;
        // Failing here keeps a date outside the shown year from silently landing on cell (0,0).
        EXPECT_TRUE(calendar->DateToCell(date, column, row));
        return calendar->CellRect(column, row).center();
    }

    std::unique_ptr<TQZYearCalendar> calendar;
};

}

TEST(YearCalendarGeometry, CellsArePureFunctionsOfTheSize)
{
    // 672 pixels across give 24 per cell, because a point just past 28 * 24 lies outside the
    // cells.
    const auto g = TYearCalendarGeometry::FromSize(QSize(672, 388), 16);
    EXPECT_EQ(g.CellWidth, 24);
    EXPECT_EQ(g.RowHeight, 18);
    // Day rows begin at y = 32, below the header band, and row 6 starts a further 16 pixels lower
    // than six plain rows would put it.
    EXPECT_EQ(g.CellRect(0, 0), QRect(0, 32, 24, 18));
    EXPECT_EQ(g.CellRect(0, 6).top(), 32 + 6 * 18 + 16);
    int column = 0;
    int row = 0;
    ASSERT_TRUE(g.CellAtPos(QPoint(30, 33 + 6 * 18 + 16), column, row));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 6);
    // A point in the header band still counts as a hit, with row -1 rather than a failure.
    ASSERT_TRUE(g.CellAtPos(QPoint(30, 8), column, row));
    EXPECT_EQ(row, -1);
    EXPECT_FALSE(g.CellAtPos(QPoint(28 * 24 + 1, 100), column, row));
    // Scroll bars keep cells at their minimum size.
    EXPECT_EQ(TYearCalendarGeometry::FromSize(QSize(200, 100), 16, QSize(16, 16)).CellWidth, 16);
}

TEST_F(YearCalendar, SundayNewYearStandsInTheLastColumn)
{
    EXPECT_EQ(calendar->Geometry().CellWidth, 24);
    EXPECT_EQ(calendar->Geometry().RowHeight, 18);
    int column = 0;
    int row = 0;
    // 1 January 2023 is a Sunday, and it lands in column 6, so weeks run from Monday in column 0.
    ASSERT_TRUE(calendar->DateToCell(yearDate(2023, 1, 1), column, row));
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 0);
    // With the Sunday in column 6, column 0 of row 0 stands for day 1 - 6 = -5 of January.
    EXPECT_EQ(calendar->Layout().StartOffset[0], -5);
    bool inMonth = true;
    EXPECT_EQ(calendar->CellToDate(6, 0, inMonth), yearDate(2023, 1, 1));
    inMonth = true;
    // Column 5 would hold 31 December 2022, which is outside the shown year, so no date comes
    // back.
    EXPECT_EQ(calendar->CellToDate(5, 0, inMonth), TQZYearCalendar::NoDate);
}

TEST_F(YearCalendar, DatePartsStayInsideTheMonth)
{
    calendar->SetSelectedDate(yearDate(2024, 1, 31) + 0.5);
    // Moving 31 January 2024 to month 2 clamps the day to 29, the last day of the leap February,
    // and the +0.5 time stays.
    calendar->SetDatePart(2, 2);
    EXPECT_EQ(calendar->SelectedDate(), yearDate(2024, 2, 29) + 0.5);
    // Asking for day 31 in February 2024 clamps it to 29.
    calendar->SetDatePart(3, 31);
    EXPECT_EQ(calendar->Day(), 29);
    // Setting part 4 to 1 leaves both the date and its time untouched.
    calendar->SetDatePart(4, 1);
    EXPECT_EQ(calendar->SelectedDate(), yearDate(2024, 2, 29) + 0.5);
}

TEST_F(YearCalendar, DayColoursShowAsBackgroundsEvenWhenSelected)
{
    // Indices 0 and 367 lie outside the days of the year and report no colour.
    EXPECT_EQ(calendar->GetDayColor(0), clNone);
    EXPECT_EQ(calendar->GetDayColor(367), clNone);
    // An index beyond the year is ignored rather than stored, so day 366 stays uncoloured.
    calendar->SetDayColor(400, clRed);
    EXPECT_EQ(calendar->GetDayColor(366), clNone);

    calendar->SetDayColor(20, clLime); // 20 January
    calendar->SetDayColor(21, clLime);
    // Clicking 21 January and pressing Shift+Right selects 21 and 22.
    QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, centreOf(yearDate(2023, 1, 21)));
    QTest::keyClick(calendar.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(calendar->SelectedCount(), 2);
    // Not shown, so without focus: the selection takes its inactive colour.
    ASSERT_FALSE(calendar->hasFocus());
    const QImage image = WidgetTesting::render(*calendar);
    for (int day : {20, 21, 22}) {
        const QRect cell = calendar->CellRect(0, 0);
        // Every cell has the size of cell (0,0), so the cell's centre minus half its size plus
        // (3,3) gives a point near its top-left corner, away from any text.
        const QPoint corner = centreOf(yearDate(2023, 1, day)) - cell.center() + cell.topLeft() + QPoint(3, 3);
        // The 20th and 21st show lime, the 21st even though it is selected. The uncoloured 22nd
        // shows the inactive selection colour.
        const TColor expected = day == 22 ? ColorToRGB(calendar->BackgroundColors().Color(TCalendarColor::SelInactive)) : clLime;
        EXPECT_EQ(WidgetTesting::pixel(image, corner.x(), corner.y()), expected) << day;
    }
}

TEST_F(YearCalendar, AnotherYearClearsTheSelectionOnce)
{
    QSignalSpy years(calendar.get(), &TQZYearCalendar::OnYearChange);
    QTest::mousePress(calendar.get(), Qt::LeftButton, {}, centreOf(yearDate(2023, 3, 6)));
    QTest::mouseMove(calendar.get(), centreOf(yearDate(2023, 3, 9)));
    // This move is built by hand so that its buttons say the left button is held, which a drag
    // needs in order to extend the selection to the 10th.
    QMouseEvent move(QEvent::MouseMove, centreOf(yearDate(2023, 3, 10)), calendar->mapToGlobal(centreOf(yearDate(2023, 3, 10))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(calendar.get(), &move);
    QTest::mouseRelease(calendar.get(), Qt::LeftButton, {}, centreOf(yearDate(2023, 3, 10)));
    // Dragging from 6 to 10 March selects the five days 6, 7, 8, 9 and 10.
    EXPECT_EQ(calendar->SelectedCount(), 5);
    EXPECT_EQ(calendar->FirstSelectedDate(), yearDate(2023, 3, 6));
    EXPECT_EQ(calendar->LastSelectedDate(), yearDate(2023, 3, 10));

    // A date in 2024 changes the year, which fires one year-change signal and empties the
    // selection.
    calendar->SetSelectedDate(yearDate(2024, 3, 6));
    EXPECT_EQ(years.count(), 1);
    EXPECT_EQ(calendar->SelectedCount(), 0);
    // A second date in the same year fires no further signal.
    calendar->SetSelectedDate(yearDate(2024, 3, 7));
    EXPECT_EQ(years.count(), 1);
}

TEST_F(YearCalendar, DateAtPosFindsNeighbouringDaysButNoHeaders)
{
    // 1 March 2023 is a Wednesday: the two cells before it hold the end of February.
    int column = 0;
    int row = 0;
    ASSERT_TRUE(calendar->DateToCell(yearDate(2023, 3, 1), column, row));
    // The cell left of 1 March holds 28 February, so a position finds a date even outside that
    // month's own days.
    EXPECT_EQ(calendar->DateAtPos(calendar->CellRect(column - 1, row).center()), yearDate(2023, 2, 28));
    // Points in the weekday header and on a month header give no date, but GetHitInfo still tells
    // which header was hit.
    EXPECT_EQ(calendar->DateAtPos(QPoint(50, 5)), TQZYearCalendar::NoDate);
    EXPECT_EQ(calendar->DateAtPos(calendar->Geometry().MonthHeaderRect(5).center()), TQZYearCalendar::NoDate);
    EXPECT_EQ(calendar->GetHitInfo(QPoint(50, 5)).kind, TCalHitInfo::WeekdayHeader);
    const TCalHitInfo hit = calendar->GetHitInfo(centreOf(yearDate(2023, 7, 14)));
    EXPECT_EQ(hit.kind, TCalHitInfo::DayCell);
    EXPECT_EQ(hit.day, 14);
    EXPECT_EQ(hit.month, 7);
    EXPECT_TRUE(hit.inMonth);
}
