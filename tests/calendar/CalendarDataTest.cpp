/*
 * Tests TCalendarData end to end: when holiday tables are built, which callbacks fire in what
 * order, how date and region setters reject or clamp values, and how day tables fill from ini
 * lists and appointments. Most tests set up the data object first and call
 * SetNotificationActive(true) last. That last call is what makes the object compute its year, as
 * the first test proves. RecordingControl logs the notification kinds a control receives, and
 * holidayOf turns a calendar date into the day-of-year index that GetHoliday expects. Later tests
 * check selections, unlinking on destruction and time-account bookings.
 */
#include "controls/calendar/AppointmentList.h"
#include "controls/calendar/CalendarData.h"
#include "controls/calendar/Tasks.h"
#include "controls/calendar/TimeAccounts.h"

#include "util/IniList.h"

#include "CalendarTestDates.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace CalendarTestDates;

namespace {

// Control stub that appends "control <kind>" to an optional log and remembers which data object
// reported its destruction; log stays null when a test needs only the destruction pointer.
struct RecordingControl : TCalendarDataControl
{
    QStringList *log = nullptr;
    TCalendarData *gone = nullptr;
    // The kinds seen in the tests below are 1 and 4 on a year change and 2 on selection changes.
    void CalendarNotify(TCalendarData *, int kind) override
    {
        if (log)
            *log << QStringLiteral("control %1").arg(kind);
    }
    // Lets SelectionsAndUnlinking check that destroying the data object tells each registered
    // control.
    void CalendarDataDestroyed(TCalendarData *data) override { gone = data; }
};

// One-based day of the year, e.g. 2024-12-25 gives 335 + 25 = 360 because 2024 is a leap year.
int dayOfYear(int year, int month, int dayOfMonth)
{
    return QDate(year, month, dayOfMonth).dayOfYear();
}

// Lookups of days without an entry come back with Code 0, as the tests below expect.
THolidayData holidayOf(const TCalendarData &data, int year, int month, int dayOfMonth)
{
    THolidayData holiday;
    data.GetHoliday(dayOfYear(year, month, dayOfMonth), holiday);
    return holiday;
}

}

TEST(CalendarData, ComputesNothingUntilNotificationIsOn)
{
    // Season days are local days; fix the zone to central European time.
    SetTimeZoneBiasSource([] { return -60; });
    TCalendarData data;
    data.SetHolidayCalculation(THolidayCalculation::hcAutomatic);
    data.SetDate(at(2024, 6, 1, 12));
    // Calculation mode and date are set, but nothing is computed yet, so the lookup and the year
    // counters all read zero.
    EXPECT_EQ(holidayOf(data, 2024, 1, 1).Code, 0);
    EXPECT_EQ(data.LastYear(), 0);
    EXPECT_EQ(data.DaysInYear(), 0);

    // Turning notification on builds the 2024 table, which has 366 days because 2024 is a leap
    // year.
    data.SetNotificationActive(true);
    const THolidayData newYear = holidayOf(data, 2024, 1, 1);
    EXPECT_EQ(newYear.Code, 1);
    EXPECT_EQ(newYear.Name, QStringLiteral("Neujahr"));
    EXPECT_EQ(newYear.DayOfYear, 1);
    EXPECT_EQ(newYear.Date, day(2024, 1, 1));
    EXPECT_EQ(data.DaysInYear(), 366);
    EXPECT_EQ(data.FirstDayOfYear(), day(2024, 1, 1));
    EXPECT_EQ(data.LastYear(), 2024);
    // 22 is the ISO week that holds Saturday 1 June 2024.
    EXPECT_EQ(data.CurrentWeek(), 22);
    EXPECT_EQ(data.DayKindOf(dayOfYear(2024, 12, 25)), dkHoliday);

    // The season days fill days that no rule took.
    EXPECT_EQ(DateOfDayNumber(data.SpringStart()), QDate(2024, 3, 20));
    const THolidayData spring = holidayOf(data, 2024, 3, 20);
    EXPECT_EQ(spring.Code, 6);
    EXPECT_EQ(spring.Name, QStringLiteral("Frühlingsanfang"));
    EXPECT_EQ(spring.IsSpecialDay, 1);
    EXPECT_EQ(holidayOf(data, 2024, 12, 21).Code, 48);
    // Index 367 lies past the last day of a leap year, so the output stays equal to a
    // default-constructed value.
    THolidayData outside;
    data.GetHoliday(367, outside);
    EXPECT_EQ(outside, THolidayData{});
    // Resets the bias source so later tests do not inherit the fixed zone.
    SetTimeZoneBiasSource({});
}

TEST(CalendarData, NotificationOrderAcrossAYearChange)
{
    TCalendarData data;
    data.SetHolidayCalculation(THolidayCalculation::hcAutomatic);
    data.SetDate(at(2024, 12, 31, 10));
    data.SetNotificationActive(true);
    QStringList log;
    RecordingControl control;
    control.log = &log;
    // The control is added after notification is on, so only the coming date change shows up in
    // the log.
    data.AddControl(&control);
    data.OnBeforeDateChange = [&](TCalendarData *d) { log << QStringLiteral("before %1").arg(d->LastYear()); };
    data.OnYearChange = [&](TCalendarData *d) { log << QStringLiteral("year %1").arg(d->LastYear()); };
    data.OnMonthChange = [&](TCalendarData *) { log << QStringLiteral("month"); };
    data.OnDateChange = [&](TCalendarData *) { log << QStringLiteral("date"); };

    // On crossing into 2025 the before-callback still sees 2024. The controls get kinds 1 and 4,
    // then the year callback sees 2025, followed by the month and date callbacks.
    data.SetDate(at(2025, 1, 1, 10));
    EXPECT_EQ(log, (QStringList{"before 2024", "control 1", "control 4", "year 2025", "month", "date"}));
    EXPECT_EQ(holidayOf(data, 2025, 4, 20).Name, QStringLiteral("Ostersonntag"));
    // 2025 is not a leap year, so the rebuilt table holds 365 days.
    EXPECT_EQ(data.DaysInYear(), 365);

    log.clear();
    // Same day at another hour: only the before-callback and control kind 1 fire, with no year,
    // month or date callbacks.
    data.SetDate(at(2025, 1, 1, 18));
    EXPECT_EQ(log, (QStringList{"before 2025", "control 1"}));
    // The control is declared after data and is destroyed first, so it must be unregistered before
    // data's destructor runs.
    data.RemoveControl(&control);
}

TEST(CalendarData, DateParts)
{
    TCalendarData data;
    data.SetDate(at(2024, 4, 10, 15));
    int before = 0;
    data.OnBeforeDateChange = [&](TCalendarData *) { ++before; };
    // April has no 31st, so the date stays unchanged and no before-change callback fires.
    data.SetDay(31);
    EXPECT_EQ(data.Day(), 10);
    EXPECT_EQ(before, 0);
    // A valid day keeps the 15:00 time. The test expects the counter to reach 2 from this single
    // call.
    data.SetDay(30);
    EXPECT_EQ(data.Date(), at(2024, 4, 30, 15));
    EXPECT_EQ(before, 2);
    // Moving 30 April to February clamps the day to 29 in the leap year 2024.
    data.SetMonth(2);
    EXPECT_EQ(data.Date(), at(2024, 2, 29, 15));
    // Moving to 2023 clamps 29 February to the 28th.
    data.SetYear(2023);
    EXPECT_EQ(data.Date(), at(2023, 2, 28, 15));
    // Month 13 and year 0 are both rejected, and the date keeps its last value.
    data.SetMonth(13);
    data.SetYear(0);
    EXPECT_EQ(data.Date(), at(2023, 2, 28, 15));
    // DaysInMonthOf uses the current year, now 2023.
    EXPECT_EQ(data.DaysInMonthOf(2), 28);
}

TEST(CalendarData, RegionIndexIsKeptInRange)
{
    TCalendarData data;
    data.SetState(TState::stAustria);
    // For Austria the test expects index 20 to fall back to 0 and -5 to become -1.
    data.SetFederalState(20);
    EXPECT_EQ(data.FederalState(), 0);
    data.SetFederalState(-5);
    EXPECT_EQ(data.FederalState(), -1);
    data.SetState(TState::stSwitzerland);
    // Switzerland accepts index 25 unchanged.
    data.SetFederalState(25);
    EXPECT_EQ(data.FederalState(), 25);

    TAstronomicalData astro;
    astro.SetLongitude(-6.0f);
    // Once astro data is linked, choosing Germany region 1 sets its latitude but leaves the
    // longitude set by hand.
    data.SetAstroData(&astro);
    data.SetState(TState::stGermany);
    data.SetFederalState(1);
    EXPECT_EQ(astro.Latitude(), 48.8f);
    EXPECT_EQ(astro.Longitude(), -6.0f);
    // A date change passes the day and the summer-time flag on to the linked astro data.
    data.SetDate(at(2024, 7, 1, 9));
    EXPECT_EQ(astro.Date(), day(2024, 7, 1));
    EXPECT_TRUE(astro.IsSummerTime());
}

TEST(CalendarData, HolidayFileEntries)
{
    TCalendarData data;
    data.SetDate(at(2025, 3, 1));
    data.SetHolidayCalculation(THolidayCalculation::hcAutomatic);
    // The holiday file is set before notification, so its entries go into the first build of the
    // table.
    data.SetHolidayFileName(TestEnvironment::dataFile(QStringLiteral("calendar/holidays.ini")));
    data.SetNotificationActive(true);

    const THolidayData eve = holidayOf(data, 2025, 12, 24);
    EXPECT_EQ(eve.Code, 53);
    EXPECT_EQ(eve.Name, QStringLiteral("Bescherung"));
    EXPECT_EQ(eve.IsHoliday, 1);
    EXPECT_EQ(eve.IsSpecialDay, 1);
    EXPECT_EQ(holidayOf(data, 2025, 8, 15).Name, QStringLiteral("Dorffest"));
    // 4 July and 2 March have no entry of any source in 2025.
    EXPECT_EQ(holidayOf(data, 2025, 7, 4).Code, 0);
    EXPECT_EQ(holidayOf(data, 2025, 3, 2).Code, 0);
    EXPECT_EQ(holidayOf(data, 2025, 1, 2).Name, QStringLiteral("Berchtoldstag"));

    THolidayData single;
    // GetHolidayOfDate looks up by absolute date, so it reaches a 2024 entry while the loaded
    // table holds 2025. DayOfYear is counted within 2024.
    data.GetHolidayOfDate(day(2025, 12, 24), single);
    EXPECT_EQ(single, eve);
    data.GetHolidayOfDate(day(2024, 1, 2), single);
    EXPECT_EQ(single.Name, QStringLiteral("Nur 2024"));
    EXPECT_EQ(single.DayOfYear, 2);
    // IsHolidayDate ignores the time of day.
    EXPECT_TRUE(data.IsHolidayDate(at(2024, 1, 2, 12)));
    EXPECT_FALSE(data.IsHolidayDate(at(2024, 1, 3, 12)));

    // Only the file and the season days without the rules.
    data.SetHolidayCalculation(THolidayCalculation::hcManual);
    // The New Year rule drops out while the file entry for 24 December stays.
    EXPECT_EQ(holidayOf(data, 2025, 1, 1).Code, 0);
    EXPECT_EQ(holidayOf(data, 2025, 12, 24).Code, 53);
    // With hcNone even the file entries disappear.
    data.SetHolidayCalculation(THolidayCalculation::hcNone);
    EXPECT_EQ(holidayOf(data, 2025, 12, 24).Code, 0);
}

TEST(CalendarData, MonthPeriodNamesOnlyTheMonth)
{
    TCalendarData data;
    data.SetDate(at(2024, 5, 15));
    // The period limits the table to May 2024.
    data.SetPeriod(TDatePeriod::dpMonth);
    data.SetHolidayCalculation(THolidayCalculation::hcAutomatic);
    data.SetNotificationActive(true);
    const THolidayData mayDay = holidayOf(data, 2024, 5, 1);
    EXPECT_EQ(mayDay.Name, QStringLiteral("Maifeiertag"));
    EXPECT_EQ(mayDay.DayOfYear, dayOfYear(2024, 5, 1));
    // Easter Sunday falls in March, outside the period: Code and Date are kept, but the name is
    // empty and DayOfYear is 0.
    const THolidayData easter = holidayOf(data, 2024, 3, 31);
    EXPECT_EQ(easter.Code, 16);
    EXPECT_EQ(easter.Date, day(2024, 3, 31));
    EXPECT_EQ(easter.Name, QString());
    EXPECT_EQ(easter.DayOfYear, 0);
    // New Year's Day gives no entry at all, unlike Easter above.
    EXPECT_EQ(holidayOf(data, 2024, 1, 1).Code, 0);
}

TEST(CalendarData, DayTablesFromListsAndAppointments)
{
    TAppointmentTypeList types;
    types.Add()->SetColor(0x0000FF);
    types.Add()->SetColor(0x00FF00);
    TAppointmentList appointments;
    appointments.SetTypes(&types);
    // One-hour appointment repeating every day from 23 December, with holiday days excluded.
    TAppointment *daily = appointments.Add(at(2024, 12, 23, 8), 1.0 / 24);
    daily->TypeIndex = 0;
    daily->Recurrence.Kind = 1;
    daily->Recurrence.Weekdays = EveryDaySet;
    daily->Exceptions.ExcludeKinds = dkHoliday;

    TCalendarData data;
    data.SetDate(at(2024, 12, 1));
    data.SetHolidayCalculation(THolidayCalculation::hcAutomatic);
    // Each option flag turns on one of the day tables filled below.
    data.SetOptions(doOccupied | doBreaks | doNotes | doUserPeriods);
    // The keys are serial day numbers. The checks below show that the break covers 23 December
    // 2024, the note 25 December, and the user period reaches day 366.
    data.Breaks().WriteString(QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("45649;45650"));
    data.Notes().WriteString(QStringLiteral("2024"), QStringLiteral("45651"), QStringLiteral("Geschenke"));
    data.UserPeriods().WriteString(QStringLiteral("2024"), QStringLiteral("a"), QStringLiteral("45656;45657"));
    data.SetAppointments(&appointments);
    data.SetNotificationActive(true);

    const int dec23 = dayOfYear(2024, 12, 23);
    EXPECT_EQ(data.GetBreak(dec23), 1);
    EXPECT_EQ(data.GetBreak(dec23 + 2), 0);
    EXPECT_EQ(data.GetNote(dec23 + 2), 1);
    EXPECT_EQ(data.GetUserPeriod(366), 1);
    // On 23 December the break decides the day kind.
    EXPECT_EQ(data.DayKindOf(dec23), dkBreak);
    EXPECT_EQ(data.GetAppointmentCount(dec23), 1);
    // The day colour comes from the appointment's type, index 0.
    EXPECT_EQ(data.GetDayColor(dec23), 0x0000FF);
    EXPECT_EQ(data.GetAppointmentCount(dec23 + 2), 0); // Christmas Day is excluded
    // The test expects index -2 on a day whose only occurrence was excluded.
    EXPECT_EQ(data.GetDayTypeIndex(dec23 + 2), -2);
    // 22 December comes before the first occurrence.
    EXPECT_EQ(data.GetAppointmentCount(dec23 - 1), 0);

    TAppointment *extra = appointments.Add(at(2024, 12, 30, 9), 0.1);
    extra->TypeIndex = 1;
    // Changed updates the already built table without another SetNotificationActive call.
    appointments.Changed(extra, extra->Start);
    EXPECT_EQ(data.GetAppointmentCount(dayOfYear(2024, 12, 30)), 2);
    // 30 December holds occurrences of types 0 and 1; the test expects type 1 and its colour.
    EXPECT_EQ(data.GetDayTypeIndex(dayOfYear(2024, 12, 30)), 1);
    EXPECT_EQ(data.GetDayColor(dayOfYear(2024, 12, 30)), 0x00FF00);

    // An active filter whose text matches no appointment removes the day's counts.
    appointments.Filter()->SetText(QStringLiteral("nichts"));
    appointments.Filter()->SetActive(true);
    EXPECT_EQ(data.GetAppointmentCount(dayOfYear(2024, 12, 30)), 0);
}

TEST(CalendarData, SelectionsAndUnlinking)
{
    // Held by unique_ptr so the test can destroy the data object before the controls and lists it
    // is linked to.
    auto data = std::make_unique<TCalendarData>();
    data->SetNotificationActive(true);
    QStringList log;
    RecordingControl control;
    control.log = &log;
    data->AddControl(&control);
    QList<int> selected;
    data->OnSelAppointmentChange = [&](TCalendarData *, int key) { selected << key; };
    // Add and Clear each fire the selection callback, with the key first and -1 on clearing, and
    // each sends kind 2 to the controls.
    data->SelectedAppointments().Add(7, 0);
    data->SelectedAppointments().Clear();
    EXPECT_EQ(selected, (QList<int>{7, -1}));
    EXPECT_EQ(log, (QStringList{"control 2", "control 2"}));

    TTaskList tasks;
    EXPECT_EQ(data->SelectedTaskIndex(), -1);
    data->SetTasks(&tasks);
    // One selected task yields its key, and a second selection makes the index -1.
    data->SelectedTasks().Add(12, 1);
    EXPECT_EQ(data->SelectedTaskIndex(), 12);
    data->SelectedTasks().Add(13, 1);
    EXPECT_EQ(data->SelectedTaskIndex(), -1);

    {
        TAppointmentList shortLived;
        // The list records the data object as link 0 and clears data's pointer when it goes out of
        // scope.
        data->SetAppointments(&shortLived);
        EXPECT_EQ(shortLived.IndexOfLink(data.get()), 0);
    }
    EXPECT_EQ(data->Appointments(), nullptr);
    TCalendarData *raw = data.get();
    // Destroying the data object notifies the control and removes its link from the task list.
    data.reset();
    EXPECT_EQ(control.gone, raw);
    EXPECT_EQ(tasks.IndexOfLink(raw), -1);
}

TEST(CalendarData, TimeAccountsDropBookingsOfTrackedAppointments)
{
    TAppointmentTypeList types;
    types.Add()->SetName(QStringLiteral("Arbeit"));
    types.Add()->SetName(QStringLiteral("Freizeit"));
    TAppointmentList appointments;
    appointments.SetTypes(&types);
    TCalendarData data;
    data.SetAppointments(&appointments);
    data.SetNotificationActive(true);
    TTimeAccountList accounts;
    accounts.SetData(&data);
    TTimeAccount *account = accounts.Add();
    // The account tracks the type named "Arbeit", index 0.
    account->TypeNames = {QStringLiteral("Arbeit")};

    // Each case has a type index, the appointment start and whether the booking survives.
    struct Case { int typeIndex; double start; bool keeps; };
    // Against the account date of 10 March, type-0 appointments on 10 March and 1 March clear the
    // booking. One on 11 March, or one of the untracked type, leaves it.
    const Case cases[] = {
        {0, at(2024, 3, 11, 8), true},
        {1, at(2024, 3, 9, 8), true},
        {0, at(2024, 3, 10, 8), false},
        {0, at(2024, 3, 1, 8), false},
    };
    for (const Case &c : cases) {
        // Reset before each case, because a case that clears Booked would otherwise decide the
        // next.
        account->Date = day(2024, 3, 10);
        account->Booked = true;
        TAppointment *appointment = appointments.Add(c.start, 0.1);
        appointment->TypeIndex = c.typeIndex;
        appointments.Changed(appointment, appointment->Start);
        EXPECT_EQ(account->Booked, c.keeps) << c.typeIndex << " " << c.start;
    }

    // Switches the account from type names to a group and puts type 1 into that group.
    account->Booked = true;
    account->TypeNames.clear();
    account->GroupName = QStringLiteral("Beruf");
    types.Items(1)->SetGroup(QStringLiteral("Beruf"));
    appointments.Delete(appointments.Count() - 1);
    EXPECT_TRUE(account->Booked); // the deleted one was of the first type
    // Reporting a change of type 1, now in the tracked group, clears the booking.
    accounts.AppointmentChanged(nullptr, types.Items(1));
    EXPECT_FALSE(account->Booked);
}
