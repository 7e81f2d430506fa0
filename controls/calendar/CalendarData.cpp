/*
 * Keeps one current date and per-day tables for its year (holidays, appointment counts, colours
 * and types, and break, note, user-period and school-holiday days), indexed by day of year 1 to
 * 366 with slot 0 unused. Setters store a value and call Update, which rebuilds the tables when
 * asked to or when the year changes. NotifyControls then tells linked controls with a kind: 0 for
 * settings or astronomical changes, 1 for the date, 2 for a selection and 4 after Update. The
 * object links itself to an appointment list, a task list and astronomical data, and unlinks when
 * either side goes away.
 */
#include "CalendarData.h"

#include "AppointmentList.h"
#include "CalendarFiles.h"
#include "CalendarUtils.h"
#include "HolidayRules.h"
#include "Tasks.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/IniList.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

namespace {

// Where the astronomical data stand for each German state (east negative).
struct Coordinates
{
    float longitude, latitude;
};
// Indexed by m_federalState 0 to 15 in ApplyCoordinates, longitude first.
constexpr std::array<Coordinates, 16> GermanStateCoordinates{{
    {-9.0f, 48.6f}, {-11.5f, 48.8f}, {-13.4f, 52.5f}, {-13.4f, 52.5f}, {-8.8f, 53.1f}, {-10.0f, 53.5f},
    {-8.7f, 50.5f}, {-12.2f, 53.7f}, {-8.8f, 53.1f}, {-7.5f, 51.6f}, {-7.3f, 50.2f}, {-7.0f, 49.2f},
    {-14.0f, 51.0f}, {-11.7f, 52.0f}, {-10.2f, 54.3f}, {-11.0f, 51.0f},
}};

// The highest region number SetFederalState accepts for each country; Germany's 15 matches the
// sixteen coordinate entries.
int highestRegion(TState state)
{
    switch (state) {
    case TState::stGermany: return 15;
    case TState::stAustria: return 8;
    default: return 25;
    }
}

}

TCalendarData::TCalendarData()
    : m_date(Clock::today())
    , m_breaks(std::make_unique<TIniList>())
    , m_notes(std::make_unique<TIniList>())
    , m_userPeriods(std::make_unique<TIniList>())
{
    const QDate today = DateTimeValue::toDate(m_date);
    m_daysInMonth = today.daysInMonth();
    m_currentDayOfYear = today.dayOfYear();
    m_currentWeek = today.weekNumber();
    // -2 marks a day with no appointment type; the same value is written back whenever the tables
    // are cleared.
    m_dayTypeIndex.fill(-2);
    m_dayColor.fill(NoDayColor);
    // Both selection lists report through SelectionChanged, which notifies controls with kind 2
    // before it fires the per-list event.
    m_selectedAppointments.SetOnChange([this](calendar::TCustomDataList *, calendar::TDataItem *item, TDataChange) {
        SelectionChanged(OnSelAppointmentChange, item);
    });
    m_selectedTasks.SetOnChange([this](calendar::TCustomDataList *, calendar::TDataItem *item, TDataChange) {
        SelectionChanged(OnSelTaskChange, item);
    });
}

TCalendarData::~TCalendarData()
{
    // Set first, so NotifyControls and the Update calls in the setters do nothing during teardown;
    // selection events are switched off before the links are dropped.
    m_destroying = true;
    m_selectedAppointments.SetEventsOn(false);
    m_selectedTasks.SetEventsOn(false);
    if (m_astroData)
        m_astroData->RemoveLink(this);
    if (m_appointments)
        m_appointments->RemoveLink(this);
    if (m_tasks)
        m_tasks->RemoveLink(this);
    m_controls.forEachFromLast([this](TCalendarDataControl *control) { control->CalendarDataDestroyed(this); });
}

int TCalendarData::Day() const
{
    return DateTimeValue::toDate(m_date).day();
}

int TCalendarData::Month() const
{
    return DateTimeValue::toDate(m_date).month();
}

int TCalendarData::Year() const
{
    return DateTimeValue::toDate(m_date).year();
}

void TCalendarData::SelectionChanged(const TSelItemEvent &event, calendar::TDataItem *item)
{
    NotifyControls(2);
    if (event)
        event(this, item ? item->Key : -1);
}

void TCalendarData::SetAppointments(TAppointmentList *list)
{
    if (list == m_appointments)
        return;
    // The old list is unlinked only while it does not report itself as being destroyed.
    if (m_appointments && !m_appointments->Destroying())
        m_appointments->RemoveLink(this);
    m_appointments = list;
    if (m_appointments)
        m_appointments->AddLink(this);
    if (!m_destroying)
        Update(true, true);
}

void TCalendarData::SetTasks(TTaskList *list)
{
    if (list == m_tasks)
        return;
    if (m_tasks && !m_tasks->Destroying())
        m_tasks->RemoveLink(this);
    m_tasks = list;
    if (m_tasks)
        m_tasks->AddLink(this);
    if (!m_destroying)
        Update(true, true);
}

void TCalendarData::SetAstroData(TAstronomicalData *data)
{
    if (data == m_astroData)
        return;
    if (m_astroData)
        m_astroData->RemoveLink(this);
    m_astroData = data;
    if (m_astroData) {
        m_astroData->AddLink(this);
        // The shared data gets the whole-day part of the current date, which also changes it for
        // every other object linked to it.
        m_astroData->SetDate(std::floor(m_date));
    }
}

void TCalendarData::AppointmentListDestroyed(TAppointmentList *list)
{
    if (list == m_appointments)
        SetAppointments(nullptr);
}

void TCalendarData::TaskListDestroyed(TTaskList *list)
{
    if (list == m_tasks)
        SetTasks(nullptr);
}

void TCalendarData::AstronomicalDataChanged(TAstronomicalData *)
{
    NotifyControls(0);
}

void TCalendarData::AstronomicalDataDestroyed(TAstronomicalData *source)
{
    if (source == m_astroData)
        m_astroData = nullptr;
}

void TCalendarData::SetDate(double date)
{
    // Non-finite dates are ignored. The change flags are worked out before m_date is overwritten,
    // and when either day is invalid only dayChanged can be true. Example: 31 January 10:00 to 1
    // February 09:00 sets monthChanged and dayChanged but not yearChanged.
    if (date == m_date || !std::isfinite(date))
        return;
    const QDate oldDay = DateTimeValue::toDate(m_date);
    const QDate newDay = DateTimeValue::toDate(date);
    const bool valid = oldDay.isValid() && newDay.isValid();
    const bool yearChanged = valid && oldDay.year() != newDay.year();
    const bool monthChanged = valid && (yearChanged || oldDay.month() != newDay.month());
    const bool dayChanged = std::floor(date) != std::floor(m_date);
    if (OnBeforeDateChange)
        OnBeforeDateChange(this);
    m_date = date;
    if (newDay.isValid()) {
        m_currentDayOfYear = newDay.dayOfYear();
        m_currentWeek = newDay.weekNumber();
        if (monthChanged)
            m_daysInMonth = newDay.daysInMonth();
    }
    NotifyControls(1);
    // Only a new year in year view or a new month in month view needs the tables refreshed; Update
    // itself notices the year change through m_lastYear.
    if ((yearChanged && m_period == TDatePeriod::dpYear) || (monthChanged && m_period == TDatePeriod::dpMonth))
        Update(false, false);
    if (yearChanged && OnYearChange)
        OnYearChange(this);
    if (monthChanged && OnMonthChange)
        OnMonthChange(this);
    // The astronomical data and OnDateChange follow whole-day changes only, not changes of the
    // time.
    if (dayChanged) {
        if (m_astroData)
            m_astroData->SetDate(std::floor(m_date));
        if (OnDateChange)
            OnDateChange(this);
    }
}

void TCalendarData::SetDatePart(int index, int value)
{
    const QDate date = DateTimeValue::toDate(m_date);
    if (!date.isValid())
        return;
    int year = date.year();
    int month = date.month();
    int day = date.day();
    // Index 1 sets the year, 2 the month and 3 the day. Out-of-range values, the current value and
    // any other index change nothing, and a day is checked against the current month's length.
    switch (index) {
    case 1:
        if (value < 1 || value > 9999 || value == year)
            return;
        year = value;
        break;
    case 2:
        if (value < 1 || value > 12 || value == month)
            return;
        month = value;
        break;
    case 3:
        if (value < 1 || value > m_daysInMonth || value == day)
            return;
        day = value;
        break;
    default:
        return;
    }
    if (OnBeforeDateChange)
        OnBeforeDateChange(this);
    // The day is cut to the new month's length and the time of day is kept: 31 January 2023 10:00
    // with month 2 becomes 28 February 2023 10:00.
    m_daysInMonth = QDate(year, month, 1).daysInMonth();
    day = std::min(day, m_daysInMonth);
    const double timeOfDay = m_date - std::floor(m_date);
    SetDate(DateTimeValue::fromDate(QDate(year, month, day)) + timeOfDay);
}

void TCalendarData::ApplyCoordinates()
{
    if (!m_astroData || m_state != TState::stGermany || m_federalState < 0 || m_federalState > 15)
        return;
    const Coordinates &place = GermanStateCoordinates[std::size_t(m_federalState)];
    // Only a coordinate that is still 0 is filled, so a position already set on the astronomical
    // data is kept.
    if (m_astroData->Latitude() == 0)
        m_astroData->SetLatitude(place.latitude);
    if (m_astroData->Longitude() == 0)
        m_astroData->SetLongitude(place.longitude);
}

void TCalendarData::SetFederalState(int region)
{
    // The comparison uses the raw value. After it, anything below -1 becomes -1 and anything above
    // the country's highest region becomes 0, so region 12 for Austria gives 0.
    if (region == m_federalState)
        return;
    if (region < -1)
        region = -1;
    else if (region > highestRegion(m_state))
        region = 0;
    m_federalState = region;
    ApplyCoordinates();
    Update(true, true);
    NotifyControls(0);
}

void TCalendarData::SetState(TState state)
{
    if (state == m_state)
        return;
    m_state = state;
    ApplyCoordinates();
    Update(true, true);
    NotifyControls(0);
}

void TCalendarData::SetHolidayCalculation(THolidayCalculation calculation)
{
    if (calculation == m_holidayCalculation)
        return;
    m_holidayCalculation = calculation;
    Update(true, true);
}

void TCalendarData::SetHolidayFileName(const QString &fileName)
{
    if (fileName == m_holidayFileName)
        return;
    m_holidayFileName = fileName;
    // Without holiday calculation the file is not read, so nothing needs rebuilding.
    if (m_holidayCalculation != THolidayCalculation::hcNone)
        Update(true, true);
}

void TCalendarData::SetNamedayFileName(const QString &fileName)
{
    if (fileName == m_namedayFileName)
        return;
    m_namedayFileName = fileName;
    // No forced rebuild: Update still notifies, but rebuilds only on a year change.
    Update(true, false);
}

void TCalendarData::SetNotificationActive(bool active)
{
    if (active == m_notificationActive)
        return;
    m_notificationActive = active;
    // Update does nothing while notification is off, so turning it back on rebuilds the tables
    // that went stale in the meantime.
    if (active)
        Update(true, true);
}

void TCalendarData::SetOptions(TDataOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    Update(true, true);
}

void TCalendarData::SetPeriod(TDatePeriod period)
{
    if (period == m_period)
        return;
    // Only a change from month to year needs holidays for the days outside the month; narrowing
    // the period keeps the year's data.
    const bool widened = m_period == TDatePeriod::dpMonth && period == TDatePeriod::dpYear;
    m_period = period;
    if (widened)
        Update(true, true);
}

void TCalendarData::SetSchoolHolidayFileName(const QString &fileName)
{
    if (fileName == m_schoolHolidayFileName)
        return;
    m_schoolHolidayFileName = fileName;
    Update(true, true);
}

void TCalendarData::NotifyControls(int kind)
{
    if (m_destroying || !m_notificationActive)
        return;
    m_controls.forEachFromLast([this, kind](TCalendarDataControl *control) { control->CalendarNotify(this, kind); });
}

void TCalendarData::NotifyTimeAccounts(TAppointment *appointment, TAppointmentType *type)
{
    if (m_destroying || !m_notificationActive)
        return;
    m_controls.forEachFromLast(
        [appointment, type](TCalendarDataControl *control) { control->AppointmentChanged(appointment, type); });
}

void TCalendarData::Update(bool notifyAlways, bool recompute)
{
    // While notification is off, the tables are not touched and keep their old contents.
    if (!m_notificationActive)
        return;
    const QDate date = DateTimeValue::toDate(m_date);
    if (!date.isValid())
        return;
    const int year = date.year();
    // A rebuild clears slots 1 to 366 and recomputes the year's first day number and the four
    // season starts as whole day numbers, each 0 when EquinoxDate fails. It then fills each table
    // the options ask for.
    if (recompute || year != m_lastYear) {
        for (int d = 1; d <= 366; ++d) {
            const auto i = std::size_t(d);
            m_appointmentCount[i] = 0;
            m_breakDays[i] = 0;
            m_dayColor[i] = NoDayColor;
            m_userPeriodDays[i] = 0;
            m_noteDays[i] = 0;
            m_holidays[i] = THolidayData{};
            m_dayTypeIndex[i] = -2;
            m_schoolHolidayDays[i] = 0;
        }
        m_daysInYear = QDate::isLeapYear(year) ? 366 : 365;
        m_firstDayOfYear = DayNumberOf(year, 1, 1);
        auto season = [year](int kind) {
            const AstronomyResult result = EquinoxDate(year, kind);
            return result.ok() ? WholeDays(result.Value) : 0;
        };
        m_winterStart = season(0);
        m_springStart = season(1);
        m_summerStart = season(2);
        m_autumnStart = season(3);
        if (m_holidayCalculation != THolidayCalculation::hcNone)
            CalcPeriodHolidays();
        if (m_options.testFlag(doBreaks))
            ReadPeriodDays(m_breaks.get(), year, m_breakDays);
        if (m_options.testFlag(doUserPeriods))
            ReadPeriodDays(m_userPeriods.get(), year, m_userPeriodDays);
        if (m_options.testFlag(doNotes))
            ReadNoteDays(m_notes.get(), year, m_noteDays);
        if (m_options.testFlag(doSchoolHol))
            ReadSchoolHolidayDays(m_schoolHolidayFileName, year, m_state, m_federalState, m_schoolHolidayDays);
    }
    // Appointment types are reread on every call, including calls that do no rebuild.
    if (m_appointments && m_options.testFlag(doOccupied))
        ReadDayAppointmentTypes();
    if (notifyAlways || year != m_lastYear)
        NotifyControls(4);
    // Stored last, so both year comparisons above still see the previous year.
    m_lastYear = year;
}

void TCalendarData::CalcPeriodHolidays()
{
    if (m_period == TDatePeriod::dpYear) {
        CalcHolidays(1, m_daysInYear);
        return;
    }
    const QDate date = DateTimeValue::toDate(m_date);
    if (!date.isValid())
        return;
    // Month view fills only the month's days: for March 2024, day 61 to 61 + 31 - 1 = 91.
    const int first = QDate(date.year(), date.month(), 1).dayOfYear();
    CalcHolidays(first, first + m_daysInMonth - 1);
}

void TCalendarData::CalcHolidays(int firstDay, int lastDay)
{
    if (lastDay < firstDay || m_holidayCalculation == THolidayCalculation::hcNone)
        return;
    firstDay = std::max(firstDay, 1);
    lastDay = std::min(lastDay, m_daysInYear);
    // Day numbers and date values share one scale here, so the first day number converts back to
    // its year.
    const int year = DateTimeValue::toDate(double(m_firstDayOfYear)).year();
    // Clears the range and applies the fixed-date rules with day number m_firstDayOfYear + d - 1.
    for (int d = firstDay; d <= lastDay; ++d) {
        THolidayData &day = m_holidays[std::size_t(d)];
        day = THolidayData{};
        if (m_holidayCalculation == THolidayCalculation::hcAutomatic)
            HolidayRules::ApplyFixedDateRules(day, m_firstDayOfYear + d - 1, m_state, m_federalState);
    }
    if (m_holidayCalculation == THolidayCalculation::hcAutomatic) {
        // The movable rules reach days only through this callback, which maps a day number to its
        // slot and returns nullptr outside the year. The rules can therefore write days outside
        // firstDay..lastDay.
        HolidayRules::ApplyMovableRules(year, m_state, m_federalState, [this](int dayNumber) -> THolidayData * {
            const int d = dayNumber - m_firstDayOfYear + 1;
            return d >= 1 && d <= m_daysInYear ? &m_holidays[std::size_t(d)] : nullptr;
        });
    }
    // The order decides which entry wins: file entries overwrite the rule results, and
    // ApplySeasonDays only fills days that still have no code.
    ReadHolidayFile();
    for (int start : {m_springStart, m_summerStart, m_autumnStart, m_winterStart}) {
        const int d = start - m_firstDayOfYear + 1;
        if (d >= 1 && d <= m_daysInYear)
            ApplySeasonDays(m_holidays[std::size_t(d)], start);
    }
    // Each day that got a code receives a name derived from the code when it has none, and its day
    // of year.
    for (int d = firstDay; d <= lastDay; ++d) {
        THolidayData &day = m_holidays[std::size_t(d)];
        if (day.Code == 0)
            continue;
        if (day.Name.isEmpty())
            day.Name = HolidayRules::DayCodeName(day.Code);
        day.DayOfYear = d;
    }
}

void TCalendarData::ApplySeasonDays(THolidayData &holiday, int dayNumber) const
{
    // Any holiday already on the day is kept. The spring start gets code 6, summer 25, autumn 30
    // and winter 48, marked as a special day rather than a holiday.
    if (holiday.Code != 0)
        return;
    int code = 0;
    if (dayNumber == m_springStart)
        code = 6;
    else if (dayNumber == m_summerStart)
        code = 25;
    else if (dayNumber == m_autumnStart)
        code = 30;
    else if (dayNumber == m_winterStart)
        code = 48;
    if (code == 0)
        return;
    holiday.Code = std::uint8_t(code);
    holiday.Date = dayNumber;
    holiday.IsSpecialDay = 1;
}

void TCalendarData::ReadHolidayFile()
{
    if (m_holidayFileName.isEmpty() || !QFileInfo(m_holidayFileName).isFile())
        return;
    TIniList file;
    if (!file.LoadFromFile(m_holidayFileName))
        return;
    const int year = DateTimeValue::toDate(double(m_firstDayOfYear)).year();
    QStringList sections;
    file.ReadSections(sections);
    // Only sections whose trimmed name is the table's year are read. Keys are MMDD, so "1224"
    // means 24 December; impossible dates and empty names are skipped.
    for (const QString &section : sections) {
        bool ok = false;
        if (section.trimmed().toInt(&ok) != year || !ok)
            continue;
        QStringList keys;
        file.ReadSection(section, keys);
        for (const QString &key : keys) {
            const QString digits = key.trimmed();
            if (digits.size() != 4)
                continue;
            bool monthOk = false;
            bool dayOk = false;
            const int month = digits.left(2).toInt(&monthOk);
            const int dayOfMonth = digits.mid(2).toInt(&dayOk);
            if (!monthOk || !dayOk || month < 1 || month > 12 || dayOfMonth < 1
                || dayOfMonth > QDate(year, month, 1).daysInMonth())
                continue;
            const QString name = file.ReadString(section, key, QString());
            if (name.isEmpty())
                continue;
            const int dayNumber = DayNumberOf(year, month, dayOfMonth);
            // The slot follows from the day number, and the entry replaces whatever the rules put
            // there.
            THolidayData &day = m_holidays[std::size_t(dayNumber - m_firstDayOfYear + 1)];
            day.Code = HolidayRules::FileEntryCode;
            day.Date = dayNumber;
            day.IsHoliday = 1;
            day.Name = name;
        }
    }
}

// Works out one day without the tables, in the same order as CalcHolidays: fixed and movable
// rules, then the holiday file, then the season start. The file is loaded again on every call.
void TCalendarData::GetHolidayOfDate(int dayNumber, THolidayData &holiday) const
{
    holiday = THolidayData{};
    const QDate date = DateOfDayNumber(dayNumber);
    if (!date.isValid())
        return;
    if (m_holidayCalculation == THolidayCalculation::hcAutomatic) {
        HolidayRules::ApplyFixedDateRules(holiday, dayNumber, m_state, m_federalState);
        HolidayRules::ApplyMovableRules(date.year(), m_state, m_federalState, [&](int day) {
            // The movable rules see only the requested day; every other day gets nullptr.
            return day == dayNumber ? &holiday : nullptr;
        });
    }
    if (m_holidayCalculation != THolidayCalculation::hcNone) {
        if (!m_holidayFileName.isEmpty() && QFileInfo(m_holidayFileName).isFile()) {
            TIniList file;
            if (file.LoadFromFile(m_holidayFileName)) {
                const QString name = file.ReadString(QString::number(date.year()), date.toString(QStringLiteral("MMdd")),
                                                     QString());
                if (!name.isEmpty()) {
                    holiday.Code = HolidayRules::FileEntryCode;
                    holiday.IsHoliday = 1;
                    holiday.Name = name;
                }
            }
        }
        ApplySeasonDays(holiday, dayNumber);
    }
    if (holiday.Code != 0) {
        if (holiday.Name.isEmpty())
            holiday.Name = HolidayRules::DayCodeName(holiday.Code);
        holiday.Date = dayNumber;
        holiday.DayOfYear = date.dayOfYear();
    }
}

bool TCalendarData::IsHolidayDate(double date) const
{
    THolidayData holiday;
    GetHolidayOfDate(WholeDays(date), holiday);
    // Season starts set only IsSpecialDay, so they do not count as holidays here.
    return holiday.IsHoliday != 0;
}

void TCalendarData::GetHoliday(int day, THolidayData &holiday) const
{
    holiday = day >= 1 && day <= 366 ? m_holidays[std::size_t(day)] : THolidayData{};
}

// Days outside 1 to 366 read as 0, just as the other getters return their empty values.
int TCalendarData::byteOf(const TDayBuffer &days, int day)
{
    return day >= 1 && day <= 366 ? days[std::size_t(day)] : 0;
}

int TCalendarData::GetAppointmentCount(int day) const
{
    return day >= 1 && day <= 366 ? m_appointmentCount[std::size_t(day)] : 0;
}

int TCalendarData::GetDayTypeIndex(int day) const
{
    return day >= 1 && day <= 366 ? m_dayTypeIndex[std::size_t(day)] : -2;
}

TColor TCalendarData::GetDayColor(int day) const
{
    return day >= 1 && day <= 366 ? m_dayColor[std::size_t(day)] : NoDayColor;
}

int TCalendarData::DayKindOf(int day) const
{
    if (day < 1 || day > 366)
        return 0;
    const auto i = std::size_t(day);
    return DayKindFlags(m_holidays[i].IsHoliday != 0, m_schoolHolidayDays[i] != 0, m_breakDays[i] != 0,
                        m_userPeriodDays[i] != 0);
}

int TCalendarData::DaysInMonthOf(int month) const
{
    const QDate date = DateTimeValue::toDate(m_date);
    if (!date.isValid() || month < 1 || month > 12)
        return 0;
    return QDate(date.year(), month, 1).daysInMonth();
}

int TCalendarData::SelectedTaskIndex() const
{
    // Answers only when exactly one task is selected, giving that item's Key.
    if (!m_tasks || m_selectedTasks.Count() != 1)
        return -1;
    return m_selectedTasks.Items(0)->Key;
}

void TCalendarData::ReadDayAppointmentTypes()
{
    if (m_destroying || !m_appointments || m_appointments->Count() == 0)
        return;
    int first = 1;
    int last = m_daysInYear;
    if (m_period == TDatePeriod::dpMonth) {
        const QDate date = DateTimeValue::toDate(m_date);
        if (!date.isValid())
            return;
        first = QDate(date.year(), date.month(), 1).dayOfYear();
        last = first + m_daysInMonth - 1;
    }
    // The clamp keeps month ranges inside the tables. Each day is reset to -2 and no colour before
    // DayInfo reports its count, colour and type index from the day number, day kind and holiday
    // code.
    for (int d = std::max(first, 1); d <= std::min(last, 366); ++d) {
        const auto i = std::size_t(d);
        m_dayTypeIndex[i] = -2;
        TColor color = NoDayColor;
        int typeIndex = -2;
        m_appointmentCount[i] = m_appointments->DayInfo(m_firstDayOfYear + d - 1, DayKindOf(d), color, typeIndex,
                                                        m_holidays[i].Code);
        m_dayColor[i] = color;
        m_dayTypeIndex[i] = typeIndex;
    }
}
