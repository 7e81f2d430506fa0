/*
 * Declares the calendar's shared data object and the interface of the views that follow it.
 * TCalendarData holds one date and, for that date's year, per-day tables indexed by day of the
 * year 1..366: holiday records, byte buffers for school holidays, breaks, notes and user periods,
 * and appointment counts, day-type indexes and colours. It links to an appointment list, a task
 * list and astronomical data by raw pointer, and hears of their changes and destruction through
 * the link callbacks. Registered controls are told of changes through NotifyControls with a kind
 * number, and time-account lists through NotifyTimeAccounts.
 */
#pragma once

#include "Astronomy.h"
#include "CalendarTypes.h"
#include "DataList.h"
#include "LinkRegistry.h"

#include <QFlags>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// Forward declarations suffice because these types appear here only as pointers and references.
// TIniList is held in a unique_ptr, so the destructor must be defined where TIniList is complete.
class TAppointment;
class TAppointmentList;
class TAppointmentType;
class TCalendarData;
class TIniList;
class TTaskList;

enum class THolidayCalculation : std::uint8_t { hcNone, hcManual, hcAutomatic };
enum class TDatePeriod : std::uint8_t { dpMonth, dpYear };

// Each option is a separate bit, so TDataOptions can hold any mix; for example doBreaks | doNotes
// is 12.
enum TDataOption : std::uint8_t {
    doOccupied = 1, doSchoolHol = 2, doBreaks = 4, doNotes = 8, doUserPeriods = 16
};
Q_DECLARE_FLAGS(TDataOptions, TDataOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDataOptions)

// Calendar controls, day and task views and time-account lists linked to the
// calendar data. Kinds: 0 settings, 1 date, 2 and 3 selection, 4 data
// recomputed, 5 appointments changed, 6 begin and 7 end of a batch.
class TCalendarDataControl
{
public:
    // The data pointer tells the control which object is calling. kind is one of the numbers
    // listed above.
    virtual void CalendarNotify(TCalendarData *data, int kind) = 0;
    // The data goes away; the control forgets it.
    virtual void CalendarDataDestroyed(TCalendarData *data) = 0;
    // Only time-account lists follow single appointments.
    virtual void AppointmentChanged(TAppointment *appointment, TAppointmentType *type) {}

protected:
    // The destructor is protected and non-virtual, so a TCalendarDataControl pointer cannot be
    // used to delete the control behind it.
    ~TCalendarDataControl() = default;
};

// One date and the per-day tables of its year: holidays and notable days,
// school holidays, breaks, notes, user periods, season days and appointments.
class TCalendarData : public TAstronomicalDataLink
{
public:
    using TNotifyEvent = std::function<void(TCalendarData *)>;
    using TSelItemEvent = std::function<void(TCalendarData *, int selectedNr)>;

    TCalendarData();
    virtual ~TCalendarData();
    // Copying is deleted so that each object keeps one identity for the pointers that controls and
    // links are given.
    TCalendarData(const TCalendarData &) = delete;
    TCalendarData &operator=(const TCalendarData &) = delete;

    // Properties
    [[nodiscard]] TAppointmentList *Appointments() const { return m_appointments; }
    void SetAppointments(TAppointmentList *list);
    [[nodiscard]] TTaskList *Tasks() const { return m_tasks; }
    void SetTasks(TTaskList *list);
    [[nodiscard]] TAstronomicalData *AstronomicalData() const { return m_astroData; }
    void SetAstroData(TAstronomicalData *data);
    [[nodiscard]] double Date() const { return m_date; }
    void SetDate(double date);
    [[nodiscard]] int Day() const;
    // SetDatePart takes 1 for the year, 2 for the month and 3 for the day, as these three setters
    // pass.
    void SetDay(int day) { SetDatePart(3, day); }
    [[nodiscard]] int Month() const;
    void SetMonth(int month) { SetDatePart(2, month); }
    [[nodiscard]] int Year() const;
    void SetYear(int year) { SetDatePart(1, year); }
    [[nodiscard]] int FederalState() const { return m_federalState; }
    void SetFederalState(int region);
    [[nodiscard]] THolidayCalculation HolidayCalculation() const { return m_holidayCalculation; }
    void SetHolidayCalculation(THolidayCalculation calculation);
    [[nodiscard]] QString HolidayFileName() const { return m_holidayFileName; }
    void SetHolidayFileName(const QString &fileName);
    [[nodiscard]] QString NamedayFileName() const { return m_namedayFileName; }
    void SetNamedayFileName(const QString &fileName);
    [[nodiscard]] bool NotificationActive() const { return m_notificationActive; }
    void SetNotificationActive(bool active);
    [[nodiscard]] TDataOptions Options() const { return m_options; }
    void SetOptions(TDataOptions options);
    [[nodiscard]] TDatePeriod Period() const { return m_period; }
    void SetPeriod(TDatePeriod period);
    [[nodiscard]] QString SchoolHolidayFileName() const { return m_schoolHolidayFileName; }
    void SetSchoolHolidayFileName(const QString &fileName);
    [[nodiscard]] TState State() const { return m_state; }
    void SetState(TState state);

    // Each event is an empty std::function until it is assigned.
    TNotifyEvent OnBeforeDateChange;
    TNotifyEvent OnDateChange;
    TNotifyEvent OnMonthChange;
    TNotifyEvent OnYearChange;
    // The selection events also pass the number of the selected item.
    TSelItemEvent OnSelAppointmentChange;
    TSelItemEvent OnSelTaskChange;

    // The settings texts of breaks, notes and user periods, filled by the user.
    [[nodiscard]] TIniList &Breaks() { return *m_breaks; }
    [[nodiscard]] TIniList &Notes() { return *m_notes; }
    [[nodiscard]] TIniList &UserPeriods() { return *m_userPeriods; }
    // These are returned by reference, so callers change the selection lists in place.
    [[nodiscard]] calendar::TDataList &SelectedAppointments() { return m_selectedAppointments; }
    [[nodiscard]] calendar::TDataList &SelectedTasks() { return m_selectedTasks; }

    // Each control once.
    void AddControl(TCalendarDataControl *control) { m_controls.add(control); }
    void RemoveControl(TCalendarDataControl *control) { m_controls.remove(control); }
    [[nodiscard]] int IndexOfControl(const TCalendarDataControl *control) const { return m_controls.indexOf(control); }
    void NotifyControls(int kind);
    void NotifyTimeAccounts(TAppointment *appointment, TAppointmentType *type);

    void Update(bool notifyAlways, bool recompute);
    void CalcHolidays(int firstDay, int lastDay);
    void CalcPeriodHolidays();
    void ReadDayAppointmentTypes();

    // GetHolidayOfDate takes an absolute day number, unlike GetHoliday, which takes a day of the
    // year.
    void GetHolidayOfDate(int dayNumber, THolidayData &holiday) const;
    [[nodiscard]] bool IsHolidayDate(double date) const;
    // Day of the year 1..366; an empty record or 0 outside.
    void GetHoliday(int day, THolidayData &holiday) const;
    // The four readers return the byte stored for a day of the year in the matching buffer. byteOf
    // is static because it needs only the buffer and the day.
    [[nodiscard]] int GetBreak(int day) const { return byteOf(m_breakDays, day); }
    [[nodiscard]] int GetNote(int day) const { return byteOf(m_noteDays, day); }
    [[nodiscard]] int GetSchoolHoliday(int day) const { return byteOf(m_schoolHolidayDays, day); }
    [[nodiscard]] int GetUserPeriod(int day) const { return byteOf(m_userPeriodDays, day); }
    [[nodiscard]] int GetAppointmentCount(int day) const;
    [[nodiscard]] int GetDayTypeIndex(int day) const;
    [[nodiscard]] TColor GetDayColor(int day) const;
    // Day-kind bits of a day of the year.
    [[nodiscard]] int DayKindOf(int day) const;
    [[nodiscard]] int DaysInMonthOf(int month) const;
    [[nodiscard]] int SelectedTaskIndex() const;

    // These hold cached figures of the current year and date as plain ints, and they stay zero
    // until something sets them.
    [[nodiscard]] int SpringStart() const { return m_springStart; }
    [[nodiscard]] int SummerStart() const { return m_summerStart; }
    [[nodiscard]] int AutumnStart() const { return m_autumnStart; }
    [[nodiscard]] int WinterStart() const { return m_winterStart; }
    [[nodiscard]] int FirstDayOfYear() const { return m_firstDayOfYear; }
    [[nodiscard]] int DaysInYear() const { return m_daysInYear; }
    [[nodiscard]] int DaysInMonth() const { return m_daysInMonth; }
    [[nodiscard]] int CurrentDayOfYear() const { return m_currentDayOfYear; }
    [[nodiscard]] int CurrentWeek() const { return m_currentWeek; }
    [[nodiscard]] int LastYear() const { return m_lastYear; }

    // TAstronomicalDataLink
    void AstronomicalDataChanged(TAstronomicalData *source) override;
    void AstronomicalDataDestroyed(TAstronomicalData *source) override;

    // Calls from the lists this object is linked to.
    void AppointmentListDestroyed(TAppointmentList *list);
    void TaskListDestroyed(TTaskList *list);

private:
    using DayInts = std::array<int, 367>;
    using DayColors = std::array<TColor, 367>;

    [[nodiscard]] static int byteOf(const TDayBuffer &days, int day);
    void SetDatePart(int index, int value);
    void ApplyCoordinates();
    void ReadHolidayFile();
    void ApplySeasonDays(THolidayData &holiday, int dayNumber) const;
    void SelectionChanged(const TSelItemEvent &event, calendar::TDataItem *item);

    // These are links to objects whose destruction this one is told of through the Destroyed
    // calls, so they can be reset to null.
    TAppointmentList *m_appointments = nullptr;
    TTaskList *m_tasks = nullptr;
    TAstronomicalData *m_astroData = nullptr;
    double m_date = 0;
    int m_federalState = 9;
    THolidayCalculation m_holidayCalculation = THolidayCalculation::hcNone;
    QString m_holidayFileName;
    QString m_namedayFileName;
    bool m_notificationActive = false;
    TDataOptions m_options;
    TDatePeriod m_period = TDatePeriod::dpYear;
    QString m_schoolHolidayFileName;
    TState m_state = TState::stGermany;

    // These per-day tables cover the year of m_date, and the braces start them zero-filled.
    TYearHolidays m_holidays{};
    TDayBuffer m_breakDays{};
    TDayBuffer m_noteDays{};
    TDayBuffer m_schoolHolidayDays{};
    TDayBuffer m_userPeriodDays{};
    DayInts m_appointmentCount{};
    DayInts m_dayTypeIndex{};
    DayColors m_dayColor{};
    // The lists are held on the heap so that TIniList can stay an incomplete type in this header.
    std::unique_ptr<TIniList> m_breaks;
    std::unique_ptr<TIniList> m_notes;
    std::unique_ptr<TIniList> m_userPeriods;
    calendar::TDataList m_selectedAppointments;
    calendar::TDataList m_selectedTasks;
    // The registry holds the controls that NotifyControls calls.
    LinkRegistry<TCalendarDataControl> m_controls;

    int m_springStart = 0;
    int m_summerStart = 0;
    int m_autumnStart = 0;
    int m_winterStart = 0;
    int m_firstDayOfYear = 0;
    int m_daysInYear = 0;
    int m_daysInMonth = 0;
    int m_currentDayOfYear = 0;
    int m_currentWeek = 0;
    int m_lastYear = 0;
    bool m_destroying = false;
};
