/*
 * Tests how TDayItemList builds the items of one day from an appointment list: their order, column
 * layout, splitting at midnight and collision flags. The DayItems fixture adds appointments with a
 * length in hours and fills the list for one day with a payload pointer. It reads columns and
 * texts back in item order.
 */
#include "controls/calendar/AppointmentList.h"
#include "controls/calendar/DayItemList.h"

#include "CalendarTestDates.h"

#include <gtest/gtest.h>

using namespace CalendarTestDates;

namespace {

// One hour as a fraction of a day.
constexpr double Hour = 1.0 / 24;

class DayItems : public ::testing::Test
{
protected:
    TAppointment *add(double start, double hours, const QString &text = {})
    {
        TAppointment *a = appointments.Add(start, hours * Hour);
        a->Text = text;
        return a;
    }
    int fill(int date, bool withColumns = true)
    {
        // Returns the number of items, as the first test checks.
        return list.CreateList(&appointments, &payload, 0, 0, withColumns, true, true, DateTimeQuarterHour, date);
    }
    std::vector<int> columns() const
    {
        std::vector<int> result;
        for (int i = 0; i < list.Count(); ++i)
            result.push_back(list.Items(i)->Column);
        return result;
    }
    std::vector<QString> texts() const
    {
        std::vector<QString> result;
        for (int i = 0; i < list.Count(); ++i)
            result.push_back(list.Items(i)->Appointment()->Text);
        return result;
    }

    TAppointmentList appointments;
    TDayItemList list;
    int payload = 7;
};

}

TEST_F(DayItems, OverlappingItemsShareColumns)
{
    // A runs 9 to 10 and B 9:30 to 11, so B needs column 1. C starts at 10:30, after A ends, and
    // reuses column 0.
    add(at(2024, 3, 4, 10, 30), 1, "C");
    add(at(2024, 3, 4, 9, 0), 1, "A");
    add(at(2024, 3, 4, 9, 30), 1.5, "B");
    add(at(2024, 3, 5, 9, 0), 1, "other day");
    EXPECT_EQ(fill(day(2024, 3, 4)), 3);
    EXPECT_EQ(texts(), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_EQ(columns(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.Current(), 0);
    EXPECT_TRUE(list.HasTimedItems());
    ASSERT_EQ(list.Payload().size(), 3u);
    // Each item carries the fixture's payload pointer.
    EXPECT_EQ(list.Payload()[2], &payload);

    // Without column layout each item gets its own column.
    fill(day(2024, 3, 4), false);
    EXPECT_EQ(list.ColumnCount(), 3);
}

TEST_F(DayItems, AllDayItemsComeFirstAndHoldTheirColumn)
{
    add(at(2024, 3, 4, 9, 0), 1, "timed");
    TAppointment *allDay = add(at(2024, 3, 4), 24, "all day");
    allDay->AllDay = true;
    // The all-day item sorts first in column 0 with zero start and end times.
    fill(day(2024, 3, 4));
    EXPECT_EQ(texts(), (std::vector<QString>{"all day", "timed"}));
    EXPECT_EQ(columns(), (std::vector<int>{0, 1}));
    EXPECT_EQ(list.Items(0)->StartTime, 0);
    EXPECT_EQ(list.Items(0)->EndTime, 0);
}

TEST_F(DayItems, AnItemOverMidnightSplitsOverBothDays)
{
    // 22:00 plus 4 hours runs to 2:00 on the next day.
    add(at(2024, 3, 4, 22, 0), 4, "night");
    add(at(2024, 3, 5, 8, 0), 1, "morning");
    fill(day(2024, 3, 4));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_NEAR(list.Items(0)->StartTime, 22 * Hour, 1e-9);
    // The first part ends two seconds before midnight.
    EXPECT_NEAR(list.Items(0)->EndTime, 1 - 2 * DateTimeSecond, 1e-9);

    fill(day(2024, 3, 5));
    EXPECT_EQ(texts(), (std::vector<QString>{"night", "morning"}));
    EXPECT_EQ(list.Items(0)->StartTime, 0);
    // On the second day the part starts at 0 and ends two seconds before 2:00.
    EXPECT_NEAR(list.Items(0)->EndTime, 2 * Hour - 2 * DateTimeSecond, 1e-9);
}

TEST_F(DayItems, CollisionsFollowTheOptions)
{
    // A runs 9 to 11, B 10 to 11 and C 10:30 to 11:30. The first item is never flagged.
    TAppointment *first = add(at(2024, 3, 4, 9, 0), 2, "A");
    first->Attendees = "Anna,Bernd";
    first->Location = "Küche";
    TAppointment *second = add(at(2024, 3, 4, 10, 0), 1, "B");
    second->Attendees = "bernd";
    TAppointment *third = add(at(2024, 3, 4, 10, 30), 1, "C");
    third->Location = "Küche";

    struct Case { std::uint8_t options; std::vector<bool> collisions; };
    const Case cases[] = {
        {0, {false, false, false}},
        {TDayItemList::coAnyOverlap, {false, true, true}},
        {TDayItemList::coSharedAttendee, {false, true, false}},
        {TDayItemList::coSameLocation, {false, false, true}},
    };
    for (const Case &c : cases) {
        list.SetCollisionOptions(c.options);
        fill(day(2024, 3, 4));
        std::vector<bool> found;
        for (int i = 0; i < list.Count(); ++i)
            found.push_back(list.Items(i)->Collision);
        EXPECT_EQ(found, c.collisions) << int(c.options);
    }
}

TEST_F(DayItems, TiesGoByTypeThenText)
{
    add(at(2024, 3, 4, 9, 0), 1, "zwiebeln")->TypeIndex = 1;
    add(at(2024, 3, 4, 9, 0), 1, "Äpfel")->TypeIndex = 2;
    add(at(2024, 3, 4, 9, 0), 1, "Brot")->TypeIndex = 1;
    fill(day(2024, 3, 4));
    // Equal starts are ordered by type index, then by text within a type.
    EXPECT_EQ(texts(), (std::vector<QString>{"Brot", "zwiebeln", "Äpfel"}));
}
