/*
 * Tests the appointment and task day views and the appointment type pickers against shared
 * calendar data. The fixture pins the clock to 04.03.2024 08:00, attaches an appointment list and
 * a task list to a TCalendarData, and resets the sort column and direction of TAppointmentDayView,
 * which all views share. Times are doubles counted in days, so Hour is one twenty-fourth of a day.
 * The views read rows from the data, label days relative to the pinned today, and follow the
 * data's date and selection where their options ask for it.
 */
#include "controls/AppointmentDayView.h"
#include "controls/AppointmentTypePickers.h"
#include "controls/TaskDayView.h"

#include "controls/calendar/AppointmentList.h"
#include "controls/calendar/Tasks.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Dates are counted in days, so an hour is 1/24 and 14 * Hour is 14:00.
constexpr double Hour = 1.0 / 24;

double dayViewDate(int year, int month, int day)
{
    return DateTimeValue::fromDate(QDate(year, month, day));
}

QStringList column(const QTreeWidget &view, int c)
{
    QStringList texts;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        texts << view.topLevelItem(i)->text(c);
    return texts;
}

class DayViews : public ::testing::Test
{
protected:
    // The sort column and direction are shared by all views, so a header click in one test would
    // otherwise change the row order in the next.
    void SetUp() override
    {
        Clock::setTimeSource([] { return QDateTime(QDate(2024, 3, 4), QTime(8, 0)); });
        data.SetNotificationActive(true);
        data.SetAppointments(&appointments);
        data.SetTasks(&tasks);
        TAppointmentDayView::SortColumn = 0;
        TAppointmentDayView::SortDirection = 0;
    }
    // Detaches the lists from the data and restores the normal clock.
    void TearDown() override
    {
        data.SetAppointments(nullptr);
        data.SetTasks(nullptr);
        Clock::setTimeSource({});
    }
    // Durations are given in hours and stored in days: 1.5 hours becomes 0.0625.
    TAppointment *add(double start, double hours, const QString &text)
    {
        TAppointment *a = appointments.Add(start, hours * Hour);
        a->Text = text;
        return a;
    }
    TTask *addTask(int status, const QString &text)
    {
        // Tasks take a whole day number, here the pinned today.
        TTask *t = tasks.Add(int(dayViewDate(2024, 3, 4)));
        t->Status = std::uint8_t(status);
        t->Text = text;
        return t;
    }

    TAppointmentList appointments;
    TTaskList tasks;
    TCalendarData data;
};

}

// The view shows the day's appointments, including last night's shift, which runs from 22:00 on 3
// March until 02:00 and so is labelled Gestern. The appointment on 5 March is left out. Sorted by
// time, the all-day entry comes first and the shift that began yesterday comes last. A row past
// the end gives an empty text.
TEST_F(DayViews, AppointmentRowsShowTheDaysTimes)
{
    add(dayViewDate(2024, 3, 4) + 14 * Hour, 1.5, "Einkauf");
    add(dayViewDate(2024, 3, 3) + 22 * Hour, 4, "Nachtschicht");
    TAppointment *allDay = add(dayViewDate(2024, 3, 4), 24, "Geburtstag");
    allDay->AllDay = true;
    add(dayViewDate(2024, 3, 5) + 9 * Hour, 1, "morgen");

    TAppointmentDayView view;
    view.SetOptions(TDayViewOption::dvSortByTime);
    view.SetData(&data);
    view.SetDate(dayViewDate(2024, 3, 4));
    ASSERT_EQ(view.topLevelItemCount(), 3);
    // By the time of day each began, the night shift of yesterday last.
    EXPECT_EQ(column(view, 1), (QStringList{"Geburtstag", "Einkauf", "Nachtschicht"}));
    EXPECT_EQ(view.CellText(0, 0), "Heute");
    EXPECT_EQ(view.CellText(1, 0), "14:00 h");
    EXPECT_EQ(view.CellText(1, 5), "15:30 h");
    EXPECT_EQ(view.CellText(2, 0), "Gestern");
    EXPECT_EQ(view.CellText(2, 5), "02:00 h");
    QString span;
    SpanText(span, 1.5 * Hour);
    EXPECT_EQ(view.CellText(1, 6), span);
    EXPECT_EQ(view.CellText(3, 0), "");
    EXPECT_EQ(view.headerItem()->text(10), "Benutzer");
    EXPECT_EQ(view.FindItem(allDay), view.topLevelItem(0));

    // A click on a column header sorts every view by it; a second click reverses.
    view.resize(900, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
                      QPoint(view.header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(column(view, 1), (QStringList{"Einkauf", "Geburtstag", "Nachtschicht"}));
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
                      QPoint(view.header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(column(view, 1), (QStringList{"Nachtschicht", "Geburtstag", "Einkauf"}));
}

// With dvSyncDate, the view takes its date from the data's SetDate. Adding an appointment to the
// data's selection selects its row.
TEST_F(DayViews, AppointmentViewFollowsTheDataAndItsSelection)
{
    TAppointment *first = add(dayViewDate(2024, 3, 6) + 9 * Hour, 1, "A");
    add(dayViewDate(2024, 3, 6) + 10 * Hour, 1, "B");
    TAppointmentDayView view;
    view.SetOptions(TDayViewOption::dvSyncDate);
    view.SetData(&data);
    data.SetDate(dayViewDate(2024, 3, 6));
    EXPECT_EQ(view.Date(), dayViewDate(2024, 3, 6));
    ASSERT_EQ(view.topLevelItemCount(), 2);

    data.SelectedAppointments().Add(first->ID, 0);
    EXPECT_TRUE(view.FindItem(first)->isSelected());
    EXPECT_FALSE(view.topLevelItem(1)->isSelected());

    // Overlapping items are not marked unless the list is told to.
    EXPECT_FALSE(view.DayItems()->Items(1)->Collision);
}

// A sort key of -3 lists open tasks first, then in progress, then done, and 3 reverses the status
// order. Within a status the texts keep one order in both cases, with Zwiebeln before Äpfel, so
// the texts are not compared by German alphabet.
TEST_F(DayViews, TasksSortByStatusThenText)
{
    addTask(tsInProgress, "Brot backen");
    addTask(tsOpen, "Zwiebeln kaufen");
    addTask(tsOpen, "Äpfel schälen");
    addTask(tsDone, "Abwasch");
    TTaskDayView view;
    view.SetDate(dayViewDate(2024, 3, 4));
    view.SetOptions(TTaskViewOption::tvShowDone);
    view.SetSortKey(-3);
    view.SetData(&data);
    EXPECT_EQ(column(view, 2), (QStringList{"Zwiebeln kaufen", "Äpfel schälen", "Brot backen", "Abwasch"}));
    // Hidden done tasks would drop Abwasch; tvShowDone keeps it in both sorts.
    view.SetSortKey(3);
    EXPECT_EQ(column(view, 2), (QStringList{"Abwasch", "Brot backen", "Zwiebeln kaufen", "Äpfel schälen"}));
    EXPECT_EQ(column(view, 0).first(), "Heute");
}

// tpStandardTypes leaves three of the five types, starting with Termin, so Jahrestag is at index 2
// and Allgemein is not listed (-1). The list box with tpOtherTypes | tpOnlyListedNames keeps only
// listed names that are not standard types, and matches "kochkurs" regardless of case. Setting the
// names again after a rename refills the list.
TEST(AppointmentTypePickers, ListTheTypesTheOptionsAllow)
{
    TAppointmentTypeList types;
    for (const char *name : {"Allgemein", "Termin", "Geburtstag", "Jahrestag", "Kochkurs"})
        types.Add()->SetName(QString::fromUtf8(name));
    TAppointmentTypeComboBox combo;
    combo.SetTypes(&types);
    EXPECT_EQ(combo.count(), 5);
    combo.SetTypeOptions(tpStandardTypes);
    EXPECT_EQ(combo.itemText(0), "Termin");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.IndexOfType(types.Items(3)), 2);
    EXPECT_EQ(combo.IndexOfType(types.Items(0)), -1);

    TAppointmentTypeListBox list;
    list.SetTypeNames({"kochkurs", "Termin"});
    list.SetTypeOptions(tpOtherTypes | tpOnlyListedNames);
    list.SetTypes(&types);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "Kochkurs");
    types.Items(4)->SetName("Backkurs");
    list.SetTypeNames({"Backkurs"});
    EXPECT_EQ(list.IndexOfType(types.Items(4)), 0);
}
