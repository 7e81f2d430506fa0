/*
 * Decides on which days an appointment falls and how it shows there: recurrence rules, per-day
 * exceptions (shifted or cancelled days, excluded day kinds, links to appointments of another
 * type), alarm text and the list's filter. Occurrence is the central test: it checks the filter
 * and protection, then the series window and exclusions, then tries RecurrenceMatches for each day
 * the appointment spans, and reports where the day lies in a multi-day span. Day numbers are whole
 * days, times are fractions of a day, and exception shifts count in quarter hours. An appointment
 * reaches its type and filter through its owning list.
 */
#include "Appointments.h"

#include "AppointmentList.h"
#include "CalendarSource.h"

#include "platform/DateTimeValue.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double OneSecond = 1.0 / 86400.0;
// 1/96 of a day is fifteen minutes.
constexpr double QuarterHour = 1.0 / 96.0;

double timeOfDay(double dateTime)
{
    // floor keeps the result in [0, 1) for negative values too.
    return dateTime - std::floor(dateTime);
}

bool lastDayOfMonth(const QDate &date)
{
    return date.day() == date.daysInMonth();
}

bool lastWeekdayOfMonth(const QDate &date)
{
    // True in the last seven days. For example, in a 31-day month the 25th gives 32 > 31, true,
    // and the 24th gives 31, false.
    return date.day() + 7 > date.daysInMonth();
}

int weekdayOrdinal(const QDate &date)
{
    // Days 1 to 7 give 1, days 8 to 14 give 2, and so on.
    return (date.day() - 1) / 7 + 1;
}

}

const TExceptionEntry *TAppointmentExceptions::EntryOf(int dayNumber) const
{
    for (const TExceptionEntry &entry : Items) {
        if (entry.Date == dayNumber)
            return &entry;
    }
    return nullptr;
}

// anchor is the appointment day that day is tested against; an interval of 0 never matches.
bool RecurrenceMatches(const TRecurrence &r, int day, int anchor, int holidayCode)
{
    const int n = r.Interval;
    if (n == 0)
        return false;
    switch (r.Kind) {
    case 0:
        return day == anchor;
    case 1:
        // For example, with anchor 100 and interval 3, day 106 matches and day 107 does not; with
        // interval 1 the weekday set decides.
        if (n > 1)
            return (day - anchor) % n == 0;
        return IsDayInSet(DayOfWeekOf(day), r.Weekdays);
    case 2:
        // Whole weeks between the two days must be a multiple of n, on the same weekday. For
        // example, with n 2 and anchor 0, day 14 gives -2 % 2 = 0, a match, and day 7 gives -1, no
        // match.
        return ((anchor - day) / 7) % n == 0 && DayOfWeekOf(day) == DayOfWeekOf(anchor);
    case 3:
    case 4: {
        const QDate d = DateOfDayNumber(day);
        const QDate p = DateOfDayNumber(anchor);
        if (!d.isValid() || !p.isValid())
            return false;
        const bool sameWeekday = d.dayOfWeek() == p.dayOfWeek();
        if (r.Kind == 3) {
            if ((d.month() - p.month()) % n != 0)
                return false;
            // Ordinal 0 matches the same day of the month, 6 the last such weekday, 7 the month's
            // last day, and others the anchor's n-th such weekday.
            switch (r.Ordinal) {
            case 0: return d.day() == p.day();
            case 6: return sameWeekday && lastWeekdayOfMonth(d);
            case 7: return lastDayOfMonth(d);
            default: return sameWeekday && weekdayOrdinal(d) == weekdayOrdinal(p);
            }
        }
        if ((d.year() - p.year()) % n != 0)
            return false;
        const bool sameMonth = d.month() == p.month();
        switch (r.Ordinal) {
        case 0: return sameMonth && d.day() == p.day();
        case 6: return sameMonth && sameWeekday && lastWeekdayOfMonth(d);
        case 7: return sameMonth && lastDayOfMonth(d);
        // Matches only on an equal nonzero holiday code, in any month of a matching year.
        case 8: return holidayCode != 0 && holidayCode == r.HolidayCode;
        default: return sameMonth && sameWeekday && weekdayOrdinal(d) == weekdayOrdinal(p);
        }
    }
    default:
        return false;
    }
}

double TAppointment::EndTime() const
{
    // One second is taken off the end. For example, start 10.5 with duration 0.5 ends just before
    // day 11, so the appointment stays on day 10.
    return AddToDateTime(Start, Duration) - OneSecond;
}

double TAppointment::NetDuration() const
{
    // The pause counts only when it begins at 0 or later and before its end. For example, 9 hours
    // with a 30-minute pause gives 8.5 hours.
    if (AllDay)
        return std::trunc(Duration);
    if (PauseBegin >= 0 && PauseBegin < PauseEnd)
        return Duration - (PauseEnd - PauseBegin);
    return Duration;
}

double TAppointment::StartOnDay(int dayNumber) const
{
    const TExceptionEntry *entry = Exceptions.EntryOf(dayNumber);
    // With no entry or a cancelled day, Start is unchanged; a shift of 4 moves it by one hour.
    if (!entry || entry->Shift == CancelledShift)
        return Start;
    return Start + entry->Shift * QuarterHour;
}

void TAppointment::DayTimes(int dayNumber, TDayTimes &times) const
{
    times.StartTime = timeOfDay(Start);
    times.EndTime = timeOfDay(EndTime());
    times.PauseBegin = PauseBegin;
    times.PauseEnd = PauseEnd;
    const TExceptionEntry *entry = Exceptions.EntryOf(dayNumber);
    // Without an entry, Shift reads CancelledShift while the times stay unshifted.
    times.Shift = entry ? entry->Shift : CancelledShift;
    if (entry && entry->Shift != CancelledShift) {
        const double shift = entry->Shift * QuarterHour;
        times.StartTime += shift;
        times.EndTime += shift;
        times.PauseBegin += shift;
        times.PauseEnd += shift;
    }
}

TAppointmentType *TAppointment::AppointmentType() const
{
    if (!m_owner || !m_owner->Types())
        return nullptr;
    return m_owner->Types()->Items(TypeIndex);
}

QString TAppointment::TypeName() const
{
    const TAppointmentType *type = AppointmentType();
    return type ? type->Name() : QString();
}

void TAppointment::AlarmText(bool withState, QString &text) const
{
    text.clear();
    // Kind -1 gives empty text; kind 0 counts whole days before, and other kinds a time span
    // before.
    if (Alarm.Kind == -1)
        return;
    if (Alarm.Kind == 0) {
        if (Alarm.Offset > 0) {
            const double days = std::trunc(Alarm.Offset);
            text = QString::number(days, 'f', 0)
                   + (days == 1 ? QStringLiteral(" Tag vorher") : QStringLiteral(" Tage vorher"));
        } else {
            text = QStringLiteral("Am gleichen Tag");
        }
    } else if (Alarm.Offset != 0) {
        SpanText(text, Alarm.Offset);
        text += QStringLiteral(" vorher");
    } else {
        text = QStringLiteral("zum Terminzeitpunkt");
    }
    if (!withState)
        return;
    switch (AlarmState) {
    case asDisabled: text += QStringLiteral(" (Alarmierung deaktiviert)"); break;
    case asDone: text += QStringLiteral(" (Alarmierung ist erfolgt)"); break;
    case asEnabled: text += QStringLiteral(" (Alarmierung aktiviert)"); break;
    case asRepeatPending: text += QStringLiteral(" (Erneute Alarmierung folgt)"); break;
    default: break;
    }
}

void TAppointment::RecurrenceDescription(int style, QString &text) const
{
    RecurrenceText(Recurrence, style, text, Start, SeriesEnd);
}

bool TAppointment::PassesFilter() const
{
    // Without a filter, or with an inactive one, every appointment passes.
    const TAppointmentFilter *filter = m_owner ? m_owner->Filter() : nullptr;
    if (!filter || !filter->Active())
        return true;
    const TAppointmentType *type = AppointmentType();
    bool result = true;
    // Group takes precedence over the type list; names are compared in upper case, as TypeList
    // holds them.
    if (!filter->Group().isEmpty()) {
        result = type && type->Group().toUpper() == filter->Group().toUpper();
    } else if (!filter->Types().isEmpty()) {
        // A sourced appointment is matched by its source name; without a source, a type index of
        // 64 or more never matches.
        if (Source)
            result = filter->TypeList().contains(Source->Name().toUpper());
        else if (TypeIndex < 64 && type)
            result = filter->TypeList().contains(type->Name().toUpper());
        else
            result = false;
    }
    result = result && filter->passesSharedTests(*this);
    // The flags must equal the filter's flags, with afDelete allowed in addition. For example, a
    // filter of afProtected passes afProtected plus afDelete.
    if (result && filter->Flags() != TAppointmentFlags()) {
        if (Flags.testFlag(afDelete))
            result = (filter->Flags() | afDelete) == Flags;
        else
            result = Flags == filter->Flags();
    }
    return result;
}

bool TAppointment::ExcludesDay(int dayNumber, int dayKind) const
{
    // dayKind is tested as a bit mask against the excluded kinds.
    if (dayKind & Exceptions.ExcludeKinds)
        return true;
    if (const TExceptionEntry *entry = Exceptions.EntryOf(dayNumber); entry && entry->Shift == CancelledShift)
        return true;
    if (Exceptions.LinkMode == 0 || Exceptions.LinkType.isEmpty() || !m_owner || m_checkingLinks)
        return false;
    // Guards against recursion: the linked appointment's Occurrence calls its own ExcludesDay.
    m_checkingLinks = true;
    bool linkedStarts = false;
    for (int i = 0; i < m_owner->Count() && !linkedStarts; ++i) {
        const TAppointment *other = m_owner->Items(i);
        if (other == this || other->TypeName() != Exceptions.LinkType)
            continue;
        TOccurrence occurrence;
        // Holiday code 0 and checkFilter true, so filtered-out linked appointments do not count;
        // the loop stops at the first one that starts or falls wholly on the day (kinds 2 and 4).
        other->Occurrence(dayKind, 0, occurrence, 0, m_owner->ListOptions(), true, dayNumber);
        linkedStarts = occurrence.Kind == 2 || occurrence.Kind == 4;
    }
    m_checkingLinks = false;
    // LinkMode 1 excludes the day unless a linked appointment starts on it, 2 excludes it when one
    // does, and other modes never exclude.
    return Exceptions.LinkMode == 1 ? !linkedStarts : Exceptions.LinkMode == 2 && linkedStarts;
}

bool TAppointment::Occurrence(int dayKind, int holidayCode, TOccurrence &result, int mode,
                              std::uint8_t listOptions, bool checkFilter, int date) const
{
    result = TOccurrence{};
    if (checkFilter && !PassesFilter())
        return false;
    if (Flags.testFlag(afProtected) && !(listOptions & loShowProtected))
        return false;
    // In mode 1 the span runs from the alarm day up to the start day.
    const int first = WholeDays(mode == 1 ? Start - Alarm.Offset : Start);
    if (first > date || (SeriesEnd != NoDay && SeriesEnd < date))
        return false;
    if (ExcludesDay(date, dayKind))
        return false;
    const int last = WholeDays(mode == 1 ? Start : EndTime());
    // Each spanned day is tried as the anchor and the first match wins: kind 2 is the first day, 3
    // the last, 1 a middle day, and 4 a day with no span.
    if (first < last) {
        for (int anchor = first; anchor <= last; ++anchor) {
            if (!RecurrenceMatches(Recurrence, date, anchor, holidayCode))
                continue;
            // For example, start day 100, alarm offset 2 and mode 1 give first 98 and last 100.
            // Date 99 matches anchor 99, so DayIndex is 99 - 98 - 2 = -1, DaysLeft is 1 and Kind
            // is 1. The clamp keeps the int conversion in range.
            result.DayIndex = anchor - first - (mode == 1 ? int(std::trunc(std::clamp(Alarm.Offset, -1e9, 1e9))) : 0);
            result.DaysLeft = last - anchor;
            result.Kind = anchor == first ? 2 : anchor == last ? 3 : 1;
            break;
        }
    } else if (RecurrenceMatches(Recurrence, date, first, holidayCode)) {
        result.Kind = 4;
    }
    return result.Kind != 0;
}

const QStringList &TAppointment::FieldCaptions()
{
    // Built once on first use; the order gives each field's index.
    static const QStringList captions{
        QStringLiteral("Index"), QStringLiteral("Text"), QStringLiteral("Link"), QStringLiteral("Teilnehmer"),
        QStringLiteral("Ort"), QStringLiteral("Typ"), QStringLiteral("Kommentar"), QStringLiteral("Ganztaegig"),
        QStringLiteral("Beginn"), QStringLiteral("Beginn - Datum"), QStringLiteral("Beginn - Uhrzeit"),
        QStringLiteral("Ende"), QStringLiteral("Ende - Datum"), QStringLiteral("Ende - Uhrzeit"),
        QStringLiteral("Pause - Beginn"), QStringLiteral("Pause - Ende"), QStringLiteral("Serie - Wiederholung"),
        QStringLiteral("Serie - Wiederholung - Typ"), QStringLiteral("Serie - Wiederholung - Intervall 1"),
        QStringLiteral("Serie - Wiederholung - Intervall 2"), QStringLiteral("Serie - Wiederholung - Wochentage"),
        QStringLiteral("Serie - Enddatum"), QStringLiteral("Serie - Ausnahmen"), QStringLiteral("Alarm"),
        QStringLiteral("Alarm - Offset"), QStringLiteral("Alarm - Aktionen"), QStringLiteral("Alarm - Status"),
        QStringLiteral("Eigenschaft - Unerledigt"), QStringLiteral("Eigenschaft - Geschützt"),
        QStringLiteral("Eigenschaft - Löschen"), QStringLiteral("Benutzer")};
    return captions;
}
