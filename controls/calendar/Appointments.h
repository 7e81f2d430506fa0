#pragma once

#include "CalendarTypes.h"
#include "CalendarUtils.h"

#include <QFlags>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TAppointmentList;
class TAppointmentType;
class TCalendarSource;

enum TAppointmentFlag : std::uint8_t { afDelete = 1, afProtected = 2, afDone = 4 };
Q_DECLARE_FLAGS(TAppointmentFlags, TAppointmentFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAppointmentFlags)

// Shared by the appointment and the task filter.
enum TItemFilterOption : std::uint8_t {
    foNoCategory = 1, foNoLocation = 2, foNoAttendee = 4, foNoUser = 8, foLiteral = 16
};
Q_DECLARE_FLAGS(TItemFilterOptions, TItemFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TItemFilterOptions)

// List options of appointment and task lists.
inline constexpr std::uint8_t loShowProtected = 2;

struct TAlarm
{
    double Offset = 0;     // days
    std::int8_t Kind = -1; // -1 none; appointments: 0 whole days before, else a time before
};

// Alarm states.
enum : std::uint8_t { asDisabled = 0, asDone = 1, asEnabled = 2, asRepeatPending = 3 };

// How the appointment moves on one day; CancelledShift drops it that day.
struct TExceptionEntry
{
    std::int32_t Date = NoDay;
    std::int8_t Shift = 0; // quarter hours
};
inline constexpr std::int8_t CancelledShift = -128;

struct TAppointmentExceptions
{
    std::vector<TExceptionEntry> Items;
    std::uint8_t ExcludeKinds = 0; // day-kind bits on which the appointment does not occur
    std::uint8_t LinkMode = 0;     // 1 only with, 2 only without an appointment of LinkType
    QString LinkType;

    // The entry of the day, nullptr when none.
    [[nodiscard]] const TExceptionEntry *EntryOf(int dayNumber) const;
};

// Which part of its span an appointment shows on a day.
struct TOccurrence
{
    int Kind = 0; // 0 none, 1 a middle day, 2 the first, 3 the last, 4 a one-day span
    int DayIndex = 0;
    int DaysLeft = 0;
};

struct TDayTimes
{
    double StartTime = 0;
    double EndTime = 0;
    double PauseBegin = 0;
    double PauseEnd = 0;
    int Shift = CancelledShift; // CancelledShift when the day has no entry
};

class TAppointment
{
public:
    explicit TAppointment(TAppointmentList *owner = nullptr) : m_owner(owner) {}

    [[nodiscard]] TAppointmentList *Owner() const { return m_owner; }

    TAlarm Alarm;
    std::uint8_t AlarmState = asDisabled;
    QString Attendees; // comma list of names
    const TCalendarSource *Source = nullptr;
    QString Category;  // a colour name of the source
    QString Comment;
    QString Contact;
    bool AllDay = false;
    double Duration = 0; // days
    std::int32_t SeriesEnd = NoDay;
    TAppointmentExceptions Exceptions;
    TAppointmentFlags Flags;
    QString Link;
    QString Location;
    std::int32_t ID = 0;
    double PauseBegin = -1;
    double PauseEnd = -1;
    TRecurrence Recurrence;
    double Start = 0;
    QString Text;
    std::int32_t TypeIndex = -1;
    QString Users; // comma list of names

    [[nodiscard]] double EndTime() const;
    [[nodiscard]] double NetDuration() const;
    [[nodiscard]] double StartOnDay(int dayNumber) const;
    void DayTimes(int dayNumber, TDayTimes &times) const;
    [[nodiscard]] TAppointmentType *AppointmentType() const;
    [[nodiscard]] QString TypeName() const;
    void AlarmText(bool withState, QString &text) const;
    void RecurrenceDescription(int style, QString &text) const;
    [[nodiscard]] bool PassesFilter() const;
    // Mode 0 the appointment itself, 1 its alarm span; date a day number.
    bool Occurrence(int dayKind, int holidayCode, TOccurrence &result, int mode, std::uint8_t listOptions,
                    bool checkFilter, int date) const;

    // The field captions in the order the library lists them.
    [[nodiscard]] static const QStringList &FieldCaptions();

private:
    [[nodiscard]] bool ExcludesDay(int dayNumber, int dayKind) const;

    TAppointmentList *m_owner;
    // Set while this appointment's link rule looks at the others, so two
    // appointments that name each other's types cannot recurse forever.
    mutable bool m_checkingLinks = false;
};

// Does the recurrence repeat the anchor day onto the day?
[[nodiscard]] bool RecurrenceMatches(const TRecurrence &recurrence, int day, int anchor, int holidayCode);
