/*
 * Builds each calendar-related control with sample content, paints it at a fixed size and saves
 * the picture under control-forms beside the test program, so it can be inspected by eye. The only
 * checks are that the grab gives an image and that the folder and the file can be written. A
 * fixture pins the clock for every test, so pictures that depend on the current time come out the
 * same on each run.
 */
#include "controls/AppointmentDayView.h"
#include "controls/AppointmentTypePickers.h"
#include "controls/LEDMeter.h"
#include "controls/QZCalendar.h"
#include "controls/QZPeriodSelector.h"
#include "controls/QZYearCalendar.h"
#include "controls/TaskDayView.h"

#include "controls/calendar/AppointmentList.h"
#include "controls/calendar/Tasks.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Turns a calendar date into the double the controls take. The tests add fractions of a day to it;
// for example, 9.0 / 24 is nine o'clock.
double dateOf(int year, int month, int day)
{
    return DateTimeValue::fromDate(QDate(year, month, day));
}

// Each calendar control at a fixed size, painted to control-forms/<name>.png
// beside the test program so it can be looked at; painting must not fail.
void grabToGallery(QWidget &widget, const QString &name, QSize size)
{
    widget.resize(size);
    widget.show();
    // Runs the pending show, layout and paint events before grabbing, so the picture shows the
    // laid-out widget.
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/control-forms"));
    // mkpath(".") creates the folder and any missing parents, and it also succeeds when the folder
    // already exists.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(image.save(folder.filePath(name + QStringLiteral(".png")))) << name.toStdString();
}

class CalendarControlForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed time source, so anything the controls read through Clock is the same on every
        // run. TearDown hands Clock an empty source again after each test.
        Clock::setTimeSource([] { return QDateTime(QDate(2024, 12, 17), QTime(9, 0)); });
    }
    void TearDown() override { Clock::setTimeSource({}); }
};

}

TEST_F(CalendarControlForms, MonthCalendar)
{
    TQZCalendar calendar;
    calendar.SetCalendarOptions(calendar.CalendarOptions() | QZCal::coShowMonthSelection | QZCal::coShowWeekNumbers
                                | QZCal::coShowToday);
    calendar.SetDate(dateOf(2024, 12, 17));
    calendar.SetMark(3, 1);
    calendar.SetMark(11, 1);
    grabToGallery(calendar, QStringLiteral("month-calendar"), QSize(260, 200));
}

TEST_F(CalendarControlForms, YearCalendar)
{
    TQZYearCalendar calendar;
    calendar.SetSelectedDate(dateOf(2024, 12, 17));
    for (int day : {12, 40, 41, 100, 230})
        calendar.SetDayColor(day, 0xAAFFFF);
    grabToGallery(calendar, QStringLiteral("year-calendar"), QSize(672, 388));
}

TEST_F(CalendarControlForms, PeriodSelectors)
{
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    // One selector per selection style, stacked in one panel, so a single picture shows all four
    // styles in the long format.
    for (TSelectionStyle style : {TSelectionStyle::ssSelDay, TSelectionStyle::ssSelWeek, TSelectionStyle::ssSelMonth,
                                  TSelectionStyle::ssSelYear}) {
        auto *selector = new TQZPeriodSelector(&panel);
        selector->SetStyle(style);
        selector->SetDisplayFormat(TDisplayFormat::dfLong);
        selector->setFixedSize(250, 21);
        layout->addWidget(selector);
    }
    grabToGallery(panel, QStringLiteral("period-selectors"), QSize(270, 120));
}

TEST_F(CalendarControlForms, LEDMeters)
{
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    // Three meters at different positions, stacked for comparison in one picture.
    for (int position : {30, 80, 100}) {
        auto *meter = new TLEDMeter(&panel);
        meter->SetLEDContrast(6);
        meter->SetPosition(position);
        meter->setFixedSize(143, 16);
        layout->addWidget(meter);
    }
    grabToGallery(panel, QStringLiteral("led-meters"), QSize(170, 90));
}

TEST_F(CalendarControlForms, DayViewsAndTypePickers)
{
    TAppointmentList appointments;
    TTaskList tasks;
    TCalendarData data;
    data.SetNotificationActive(true);
    data.SetAppointments(&appointments);
    data.SetTasks(&tasks);
    const double today = dateOf(2024, 12, 17);
    // Start and length are in days. The first appointment starts at 9.0 / 24 and lasts 1.0 / 24,
    // which is one hour. The second starts half an hour later and lasts an hour and a half, so the
    // two overlap.
    appointments.Add(today + 9.0 / 24, 1.0 / 24)->Text = QStringLiteral("Kochkurs");
    appointments.Add(today + 9.5 / 24, 1.5 / 24)->Text = QStringLiteral("Einkauf Wochenmarkt");
    // Tasks are keyed by the whole day number, so int() cuts off any fraction of the day.
    tasks.Add(int(today))->Text = QStringLiteral("Sauerteig füttern");

    {
        // The inner block destroys the panel and the views in it before data is detached from the
        // lists below.
        QWidget panel;
        auto *layout = new QVBoxLayout(&panel);
        auto *appointmentView = new TAppointmentDayView(&panel);
        appointmentView->SetOptions(TDayViewOption::dvSortByTime);
        appointmentView->SetData(&data);
        appointmentView->SetDate(today);
        auto *taskView = new TTaskDayView(&panel);
        taskView->SetDate(today);
        taskView->SetData(&data);
        layout->addWidget(appointmentView);
        layout->addWidget(taskView);

        TAppointmentTypeList types;
        for (const char *name : {"Allgemein", "Termin", "Geburtstag", "Kochkurs"})
            types.Add()->SetName(QString::fromUtf8(name));
        auto *combo = new TAppointmentTypeComboBox(&panel);
        combo->SetTypes(&types);
        auto *list = new TAppointmentTypeListBox(&panel);
        list->SetTypes(&types);
        layout->addWidget(combo);
        layout->addWidget(list);
        grabToGallery(panel, QStringLiteral("day-views"), QSize(800, 520));
    }
    // Detaching leaves data with no pointers to the two local lists once the views that used them
    // are gone.
    data.SetAppointments(nullptr);
    data.SetTasks(nullptr);
}
