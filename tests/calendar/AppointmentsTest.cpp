/*
 * Checks how appointments decide whether and how they fall on a given day: recurrence kinds, spans
 * over several days, exceptions, holidays, protection, alarms and links to other appointment
 * types. It also covers filtering, alarm and recurrence texts, durations, per-day summaries, list
 * events, and the clean-up of names when a contact person is deleted. occurrenceOn and recurrence
 * build the inputs, and TOccurrence results are compared field by field as Kind, DayIndex and
 * DaysLeft.
 */
#include "controls/calendar/AppointmentList.h"
#include "controls/calendar/CalendarSource.h"

#include "CalendarTestDates.h"

#include <gtest/gtest.h>

using namespace CalendarTestDates;

namespace {

// Asks for the occurrence in the mode passed as 0, which counts from the appointment itself; the
// alarm test passes 1 instead.
TOccurrence occurrenceOn(const TAppointment &appointment, int date, int dayKind = 0, int holidayCode = 0,
                         std::uint8_t listOptions = 0)
{
    TOccurrence result;
    appointment.Occurrence(dayKind, holidayCode, result, 0, listOptions, true, date);
    return result;
}

// Each field is narrowed to a byte, matching the width of TRecurrence's fields.
TRecurrence recurrence(int kind, int interval, int ordinal = 0, int holidayCode = 0)
{
    TRecurrence r;
    r.Kind = std::uint8_t(kind);
    r.Interval = std::uint8_t(interval);
    r.Ordinal = std::uint8_t(ordinal);
    r.HolidayCode = std::uint8_t(holidayCode);
    return r;
}

}

TEST(Appointments, OccurrencesOfSeriesAndSpans)
{
    struct Case
    {
        const char *what;
        double start, duration;
        TRecurrence recurrence;
        int date;
        int holidayCode;
        TOccurrence expected;
    };
    const double tuesday = at(2024, 1, 2, 9);
    const double friday = at(2024, 1, 5, 10);
    const double january31 = at(2024, 1, 31, 8);
    const double january15 = at(2024, 1, 15, 8);
    // For a one-day occurrence Kind is 4; a span over several days gives 2 on its first day, 1 in
    // between and 3 on its last, with DayIndex counting up from 0 and DaysLeft counting down.
    // Friday 10:00 plus 2.5 days ends Sunday 22:00, which is why the span covers three days.
    const Case cases[] = {
        {"weekly, every second week", tuesday, 1.0 / 24, recurrence(2, 2), day(2024, 1, 16), 0, {4, 0, 0}},
        {"weekly, the week between", tuesday, 1.0 / 24, recurrence(2, 2), day(2024, 1, 9), 0, {0, 0, 0}},
        {"weekly, another weekday", tuesday, 1.0 / 24, recurrence(2, 2), day(2024, 1, 17), 0, {0, 0, 0}},
        {"weekly, before the start", tuesday, 1.0 / 24, recurrence(2, 1), day(2023, 12, 26), 0, {0, 0, 0}},
        {"span, first day", friday, 2.5, recurrence(0, 1), day(2024, 1, 5), 0, {2, 0, 2}},
        {"span, middle day", friday, 2.5, recurrence(0, 1), day(2024, 1, 6), 0, {1, 1, 1}},
        {"span, last day", friday, 2.5, recurrence(0, 1), day(2024, 1, 7), 0, {3, 2, 0}},
        {"span, the day after", friday, 2.5, recurrence(0, 1), day(2024, 1, 8), 0, {0, 0, 0}},
        {"last day of February", january31, 0.1, recurrence(3, 1, 7), day(2024, 2, 29), 0, {4, 0, 0}},
        {"last day of April", january31, 0.1, recurrence(3, 1, 7), day(2024, 4, 30), 0, {4, 0, 0}},
        {"not the last day", january31, 0.1, recurrence(3, 1, 7), day(2024, 3, 30), 0, {0, 0, 0}},
        {"five months on: June", january15, 0.1, recurrence(3, 5), day(2024, 6, 15), 0, {4, 0, 0}},
        {"five months on: November", january15, 0.1, recurrence(3, 5), day(2024, 11, 15), 0, {4, 0, 0}},
        {"month numbers only: April", january15, 0.1, recurrence(3, 5), day(2025, 4, 15), 0, {0, 0, 0}},
        {"last Monday of the month", january15, 0.1, recurrence(3, 1, 6), day(2024, 1, 29), 0, {4, 0, 0}},
        {"third Monday of the month", january15, 0.1, recurrence(3, 1, 3), day(2024, 2, 19), 0, {4, 0, 0}},
        {"yearly on Easter Sunday", january15, 0.1, recurrence(4, 1, 8, 16), day(2025, 4, 20), 16, {4, 0, 0}},
        {"yearly, another holiday", january15, 0.1, recurrence(4, 1, 8, 16), day(2025, 4, 21), 17, {0, 0, 0}},
        {"yearly by date", january15, 0.1, recurrence(4, 2), day(2026, 1, 15), 0, {4, 0, 0}},
        {"yearly, odd year", january15, 0.1, recurrence(4, 2), day(2025, 1, 15), 0, {0, 0, 0}},
        {"interval 0 never matches", january15, 0.1, recurrence(0, 0), day(2024, 1, 15), 0, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        TAppointment appointment;
        appointment.Start = c.start;
        appointment.Duration = c.duration;
        appointment.Recurrence = c.recurrence;
        // The case's holiday code is passed as the day's code; the "another holiday" case gives
        // 17, which must not satisfy a series tied to 16.
        const TOccurrence r = occurrenceOn(appointment, c.date, 0, c.holidayCode);
        EXPECT_EQ(r.Kind, c.expected.Kind) << c.what;
        EXPECT_EQ(r.DayIndex, c.expected.DayIndex) << c.what;
        EXPECT_EQ(r.DaysLeft, c.expected.DaysLeft) << c.what;
    }
}

TEST(Appointments, ExceptionsExclusionsAndProtection)
{
    TAppointment appointment;
    appointment.Start = at(2024, 1, 1, 9);
    appointment.Duration = 1.0 / 24;
    appointment.Recurrence = recurrence(1, 1);
    // Kind 1 with every weekday set makes the series recur daily until SeriesEnd.
    appointment.Recurrence.Weekdays = EveryDaySet;
    appointment.SeriesEnd = day(2024, 1, 31);
    // 10 January is cancelled outright, while 11 January keeps the occurrence but moves it by
    // shift 4.
    appointment.Exceptions.Items = {{day(2024, 1, 10), CancelledShift}, {day(2024, 1, 11), 4}};

    EXPECT_EQ(occurrenceOn(appointment, day(2024, 1, 9)).Kind, 4);
    EXPECT_EQ(occurrenceOn(appointment, day(2024, 1, 10)).Kind, 0);
    // 1 February lies past SeriesEnd, so the series no longer occurs there.
    EXPECT_EQ(occurrenceOn(appointment, day(2024, 2, 1)).Kind, 0);

    TDayTimes times;
    appointment.DayTimes(day(2024, 1, 11), times);
    EXPECT_EQ(times.Shift, 4);
    EXPECT_NEAR(times.StartTime, 10.0 / 24, 1e-9);
    // The end is one second short of 11:00, so one hour from 10:00 ends at 10:59:59.
    EXPECT_NEAR(times.EndTime, 11.0 / 24 - 1.0 / 86400, 1e-9);
    // The expected start is the series' first day at the shifted hour of 10:00.
    EXPECT_NEAR(appointment.StartOnDay(day(2024, 1, 11)), at(2024, 1, 1, 10), 1e-9);
    appointment.DayTimes(day(2024, 1, 12), times);
    // A day without an exception reports CancelledShift as its shift, along with the unshifted
    // 9:00 start.
    EXPECT_EQ(times.Shift, CancelledShift);
    EXPECT_NEAR(times.StartTime, 9.0 / 24, 1e-9);

    appointment.Exceptions.ExcludeKinds = dkHoliday;
    EXPECT_EQ(occurrenceOn(appointment, day(2024, 1, 9), dkHoliday).Kind, 0);
    // Only day kinds in ExcludeKinds suppress the series; a school holiday still shows it.
    EXPECT_EQ(occurrenceOn(appointment, day(2024, 1, 9), dkSchoolHoliday).Kind, 4);

    appointment.Flags = afProtected;
    EXPECT_EQ(occurrenceOn(appointment, day(2024, 1, 9)).Kind, 0);
    // A protected appointment is hidden unless the list options include loShowProtected.
    EXPECT_EQ(occurrenceOn(appointment, day(2024, 1, 9), 0, 0, loShowProtected).Kind, 4);
}

TEST(Appointments, AlarmModeStartsBeforeTheAppointment)
{
    TAppointment appointment;
    appointment.Start = at(2024, 3, 10, 9);
    appointment.Duration = 0.5;
    appointment.Alarm = {2, 0};
    TOccurrence r;
    // Mode 1 counts from the alarm: two days before the start, 8 March is the first day, with
    // DayIndex -2 and two days left up to 10 March.
    EXPECT_TRUE(appointment.Occurrence(0, 0, r, 1, 0, true, day(2024, 3, 8)));
    EXPECT_EQ(r.Kind, 2);
    EXPECT_EQ(r.DayIndex, -2);
    EXPECT_EQ(r.DaysLeft, 2);
    // 7 March lies before the alarm day, so there is no occurrence.
    EXPECT_FALSE(appointment.Occurrence(0, 0, r, 1, 0, true, day(2024, 3, 7)));
}

TEST(Appointments, LinkedTypesDecideTheDay)
{
    TAppointmentTypeList types;
    types.Add()->SetName(QStringLiteral("Schule"));
    types.Add()->SetName(QStringLiteral("Hort"));
    TAppointmentList list;
    list.SetTypes(&types);
    TAppointment *school = list.Add(at(2024, 1, 1, 8), 0.25);
    school->TypeIndex = 0;
    school->Recurrence = recurrence(2, 1); // Mondays
    TAppointment *care = list.Add(at(2024, 1, 1, 13), 0.1);
    care->TypeIndex = 1;
    care->Recurrence = recurrence(1, 1);
    care->Recurrence.Weekdays = WorkingDaySet;
    // LinkMode 1 lets care occur only on days when a type named "Schule" occurs; the Monday school
    // series makes that 8 January and not 9 January.
    care->Exceptions.LinkMode = 1;
    care->Exceptions.LinkType = QStringLiteral("Schule");

    EXPECT_EQ(occurrenceOn(*care, day(2024, 1, 8)).Kind, 4);
    EXPECT_EQ(occurrenceOn(*care, day(2024, 1, 9)).Kind, 0);
    // LinkMode 2 reverses this, so care occurs only on days without school.
    care->Exceptions.LinkMode = 2;
    EXPECT_EQ(occurrenceOn(*care, day(2024, 1, 8)).Kind, 0);
    EXPECT_EQ(occurrenceOn(*care, day(2024, 1, 9)).Kind, 4);

    // Each names the other's type: the check must come back instead of
    // recursing; the inner look stops at the appointment already asking.
    school->Exceptions.LinkMode = 1;
    school->Exceptions.LinkType = QStringLiteral("Hort");
    EXPECT_EQ(occurrenceOn(*school, day(2024, 1, 8)).Kind, 0);
    EXPECT_EQ(occurrenceOn(*care, day(2024, 1, 8)).Kind, 0);
    EXPECT_EQ(occurrenceOn(*school, day(2024, 1, 9)).Kind, 0);
}

TEST(Appointments, FilterByTypeAttendeesUsersTextAndFlags)
{
    TAppointmentTypeList types;
    TAppointmentType *work = types.Add();
    work->SetName(QStringLiteral("Arbeit"));
    work->SetGroup(QStringLiteral("Beruf"));
    TAppointmentList list;
    list.SetTypes(&types);
    TAppointment *meeting = list.Add(at(2024, 1, 1, 8), 0.1);
    meeting->TypeIndex = 0;
    meeting->Attendees = QStringLiteral("Max");
    meeting->Location = QStringLiteral("Büro");
    meeting->Text = QStringLiteral("Planung Q1");
    TAppointmentFilter *filter = list.Filter();
    int filterEvents = 0;
    list.OnFilter = [&](TAppointmentList *) { ++filterEvents; };

    EXPECT_TRUE(meeting->PassesFilter());
    filter->SetAttendees(QStringLiteral("MAX,EVA"));
    // Until SetActive(true), every appointment passes, whatever the criteria.
    EXPECT_TRUE(meeting->PassesFilter()); // inactive filter
    filter->SetActive(true);
    EXPECT_TRUE(meeting->PassesFilter());
    meeting->Attendees = QStringLiteral("Max,Tom");
    // Tom is not among the filter's attendees, so the appointment fails, while Max alone passes
    // regardless of case.
    EXPECT_FALSE(meeting->PassesFilter());
    meeting->Attendees.clear();
    // An appointment with no attendees fails the attendee filter unless foNoAttendee is set.
    EXPECT_FALSE(meeting->PassesFilter());
    filter->SetOptions(foNoAttendee);
    EXPECT_TRUE(meeting->PassesFilter());

    filter->SetTypes(QStringLiteral("privat,arbeit"));
    // Type names are stored in upper case, so comparison ignores case.
    EXPECT_EQ(filter->Types(), QStringLiteral("PRIVAT,ARBEIT"));
    EXPECT_TRUE(meeting->PassesFilter());
    filter->SetTypes(QStringLiteral("privat"));
    EXPECT_FALSE(meeting->PassesFilter());
    filter->SetGroup(QStringLiteral("beruf"));
    // A matching group lets the appointment pass even though its type is no longer listed.
    EXPECT_TRUE(meeting->PassesFilter());

    filter->SetLocation(QStringLiteral("Büro, Halle"));
    // Listed locations may be separated by a comma and a space.
    EXPECT_TRUE(meeting->PassesFilter());
    filter->SetText(QStringLiteral("planung"));
    // Text is matched as a part of the appointment's text, ignoring case.
    EXPECT_TRUE(meeting->PassesFilter());
    filter->SetText(QStringLiteral("Urlaub"));
    EXPECT_FALSE(meeting->PassesFilter());
    filter->SetText(QString());

    filter->SetFlags(afDone);
    EXPECT_FALSE(meeting->PassesFilter());
    meeting->Flags = afDone | afDelete;
    // The appointment passes once it carries afDone, even with afDelete set as well.
    EXPECT_TRUE(meeting->PassesFilter());
    EXPECT_GT(filterEvents, 5);
    const int before = filterEvents;
    filter->SetFlags(afDone);
    // Setting flags to the value they already hold fires no OnFilter.
    EXPECT_EQ(filterEvents, before);
}

TEST(Appointments, AlarmTexts)
{
    struct Case { int kind; double offset; int state; bool withState; const char *text; };
    // Kind 1 gives hours and days before the appointment, kind 0 whole days, and kind -1 empties
    // the text; a withState of true appends the state in brackets. 0.5 days becomes "12 Std.",
    // 1.25 days becomes "1 Tag, 6 Std.".
    const Case cases[] = {
        {1, 0.5, asEnabled, true, "12 Std. vorher (Alarmierung aktiviert)"},
        {1, 1.25, asDone, true, "1 Tag, 6 Std. vorher (Alarmierung ist erfolgt)"},
        {1, 0, asDisabled, true, "zum Terminzeitpunkt (Alarmierung deaktiviert)"},
        {1, 0, asRepeatPending, true, "zum Terminzeitpunkt (Erneute Alarmierung folgt)"},
        {0, 2, asEnabled, false, "2 Tage vorher"},
        {0, 1, asEnabled, false, "1 Tag vorher"},
        {0, 0, asEnabled, false, "Am gleichen Tag"},
        {-1, 3, asEnabled, true, ""},
    };
    for (const Case &c : cases) {
        TAppointment appointment;
        appointment.Alarm = {c.offset, std::int8_t(c.kind)};
        appointment.AlarmState = std::uint8_t(c.state);
        // The text is seeded with a value so that the empty result for kind -1 proves it was
        // overwritten, not left alone.
        QString text = QStringLiteral("alt");
        appointment.AlarmText(c.withState, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    TAppointment yearly;
    yearly.Start = at(2024, 3, 31, 10);
    yearly.Recurrence = recurrence(4, 1, 8, 16);
    yearly.SeriesEnd = day(2030, 12, 31);
    QString text;
    yearly.RecurrenceDescription(1, text);
    EXPECT_EQ(text, QStringLiteral("jedes Jahr an Ostersonntag bis 31.12.2030"));
    // The field caption list is expected to hold 31 entries.
    EXPECT_EQ(TAppointment::FieldCaptions().size(), 31);
}

TEST(Appointments, DurationsAndTypes)
{
    TAppointmentTypeList types;
    types.Add()->SetName(QStringLiteral("Sport"));
    TAppointmentList list;
    list.SetTypes(&types);
    TAppointment *appointment = list.Add(at(2024, 5, 1, 10), 0.25);
    appointment->PauseBegin = 12.0 / 24;
    appointment->PauseEnd = 13.0 / 24;
    // One hour of pause is taken off the six-hour duration.
    EXPECT_NEAR(appointment->NetDuration(), 0.25 - 1.0 / 24, 1e-12);
    // 10:00 plus six hours ends at 16:00; the pause does not shorten the end, and the end is one
    // second early.
    EXPECT_NEAR(appointment->EndTime(), at(2024, 5, 1, 16) - 1.0 / 86400, 1e-9);
    appointment->AllDay = true;
    appointment->Duration = 2.7;
    // For an all-day appointment only whole days count, so 2.7 gives 2.
    EXPECT_EQ(appointment->NetDuration(), 2);
    // No type has been assigned yet, so the name is empty.
    EXPECT_EQ(appointment->TypeName(), QString());
    appointment->TypeIndex = 0;
    EXPECT_EQ(appointment->TypeName(), QStringLiteral("Sport"));
    appointment->TypeIndex = 1;
    // Index 1 is past the only type, so no type is returned.
    EXPECT_EQ(appointment->AppointmentType(), nullptr);
}

TEST(Appointments, DayInfoTakesTheHighestTypeAndTheSourceCategory)
{
    TAppointmentTypeList types;
    types.Add()->SetColor(0x0000FF);
    types.Add()->SetColor(0x00FF00);
    TAppointmentList list;
    list.SetTypes(&types);
    list.Add(at(2024, 5, 2, 8), 0.1)->TypeIndex = 1;
    list.Add(at(2024, 5, 2, 10), 0.1)->TypeIndex = 0;
    TColor color = 0;
    int typeIndex = 0;
    // Two appointments on the day give 2; the higher type index, 1, supplies the day's colour.
    EXPECT_EQ(list.DayInfo(day(2024, 5, 2), 0, color, typeIndex, 0), 2);
    EXPECT_EQ(typeIndex, 1);
    EXPECT_EQ(color, 0x00FF00);
    EXPECT_EQ(list.DayInfo(day(2024, 5, 3), 0, color, typeIndex, 0), 0);
    // An empty day reports -2 and NoDayColor.
    EXPECT_EQ(typeIndex, -2);
    EXPECT_EQ(color, NoDayColor);

    // Appointments of an external calendar: the greatest category wins.
    TCalendarSource source;
    // Each entry maps a category to a colour in #RRGGBB form.
    source.SetColorTable({QStringLiteral("A=#000010"), QStringLiteral("B=#000020")});
    TAppointmentList external;
    for (const char *category : {"A", "B", "A"}) {
        TAppointment *appointment = external.Add(at(2024, 5, 2, 12), 0.1);
        appointment->Source = &source;
        appointment->Category = QString::fromLatin1(category);
    }
    EXPECT_EQ(external.DayInfo(day(2024, 5, 2), 0, color, typeIndex, 0), 3);
    // B's #000020 with its bytes reversed, so the greater category B wins over the two A entries;
    // external appointments report type index -1.
    EXPECT_EQ(color, 0x200000);
    EXPECT_EQ(typeIndex, -1);
}

TEST(Appointments, ListEventsOnAddChangeAndDelete)
{
    TAppointmentList list;
    QStringList events;
    list.OnBeforeChange = [&](TAppointmentList *, TAppointment *a, TDataChange c) {
        events << QStringLiteral("before %1 %2").arg(a ? a->ID : 0).arg(int(c));
    };
    list.OnChange = [&](TAppointmentList *, TAppointment *a, TDataChange c) {
        events << QStringLiteral("change %1 %2").arg(a ? a->ID : 0).arg(int(c));
    };
    list.OnAdd = [&](TAppointmentList *, double) { events << QStringLiteral("add"); };
    list.OnDelete = [&](TAppointmentList *, double date) { events << QStringLiteral("delete %1").arg(date); };
    list.OnAppointmentMoved = [&](TAppointmentList *, TAppointment *, double old) {
        events << QStringLiteral("moved %1").arg(old);
    };
    TAppointment *a = list.Add(100.5, 0.1);
    list.Add(200.5, 0.1);
    a->Start = 101.5;
    // Changed is given the old start, which fires an edit event and then OnAppointmentMoved with
    // 100.5.
    list.Changed(a, 100.5);
    list.Delete(0);
    // Index 5 does not exist, so nothing happens.
    list.Delete(5);
    list.Clear();
    // IDs 1 and 2 are handed out in order; deletion reports the removed appointment's start,
    // 101.5, to OnDelete.
    EXPECT_EQ(events, (QStringList{"before 0 0", "change 1 0", "add", "before 0 0", "change 2 0", "add",
                                   "change 1 1", "moved 100.5", "before 1 2", "change 0 2", "delete 101.5",
                                   "before 0 2", "change 0 2"}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Modified());
}

TEST(Appointments, DeletingAPersonRemovesExactlyThatName)
{
    TContactPersonList persons;
    persons.Add(QStringLiteral("Max"));
    persons.Add(QStringLiteral("Eva"));
    TAppointmentList appointments;
    appointments.SetPersons(&persons);
    TAppointment *a = appointments.Add(1000, 0.1);
    a->Attendees = QStringLiteral("Eva,Max,Evan");
    a->Users = QStringLiteral("\"Eva\", \"Max Muster\"");
    TAppointment *b = appointments.Add(1000, 0.1);
    b->Attendees = QStringLiteral("Evan");
    int changes = 0;
    appointments.OnChange = [&](TAppointmentList *, TAppointment *, TDataChange c) {
        changes += c == TDataChange::dcEdit;
    };

    // Deleting Eva runs through every appointment of the linked list.
    persons.Delete(1);
    EXPECT_EQ(a->Attendees, QStringLiteral("Max,Evan"));
    // Users are quoted names; only the exact "Eva" entry is removed, and the separator goes with
    // it.
    EXPECT_EQ(a->Users, QStringLiteral("\"Max Muster\""));
    EXPECT_EQ(b->Attendees, QStringLiteral("Evan"));
    // Only a changed, so exactly one edit event is fired; b's Evan is not Eva.
    EXPECT_EQ(changes, 1);
    // Only whole entries are compared, so Evan is kept.
    EXPECT_EQ(RemoveNameFromCommaList(QStringLiteral("Max,Evan"), QStringLiteral("Eva")), QStringLiteral("Max,Evan"));
    EXPECT_EQ(RemoveNameFromCommaList(QStringLiteral("Eva"), QStringLiteral("Eva")), QString());
}

TEST(Appointments, ExtremeValuesStayInRange)
{
    TAppointment appointment;
    // Values far outside any real date must be clamped instead of overflowing.
    appointment.Start = 1e300;
    appointment.Duration = -1e300;
    appointment.Alarm = {1e300, 1};
    TOccurrence r;
    appointment.Occurrence(0, 0, r, 1, 0, true, day(2024, 1, 1));
    // The DayIndex is clamped to the day minus 1000000000.
    EXPECT_EQ(r.DayIndex, day(2024, 1, 1) - 1000000000);
    appointment.Start = -1e300;
    appointment.Duration = 0;
    EXPECT_FALSE(appointment.Occurrence(0, 0, r, 1, 0, true, day(2024, 1, 1)));
    QString text;
    appointment.Alarm = {1e300, 0};
    appointment.AlarmText(false, text);
    // The day count is written in full, yet the German suffix is still present.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Tage vorher")));
    SpanText(text, 1e300);
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Tage")));
}
