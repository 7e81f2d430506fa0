/*
 * Keeps a day range of day numbers on a month calendar core and the days in it that count by their
 * kind. Each command ends in UpdateDays, which collects the counted days between start and end,
 * moves the calendar when asked and marks the shown month. Days stays ascending, which MarkDays
 * relies on.
 */
#include "diet/DayRangeChooser.h"

#include "controls/calendar/MonthCalendarCore.h"
#include "util/DateText.h"

#include <algorithm>
#include <cmath>

TDayRangeChooser::TDayRangeChooser(TMonthCalendarCore &calendar, std::uint8_t germanState)
    : m_calendar(calendar)
{
    // A settings value above gsNone's number is clamped to gsNone.
    const auto lastState = std::uint8_t(TGermanState::gsNone);
    m_calendar.SetStartOfWeek(TDayOfWeek::dowMonday);
    m_calendar.SetSaturdayAsSunday(true);
    m_calendar.SetGermanState(TGermanState(std::min(germanState, lastState)));
    m_calendar.SetCalendarOptions(m_calendar.CalendarOptions() | QZCal::coCalcHolidays | QZCal::coShowMarks);
}

int TDayRangeChooser::CurrentDay() const
{
    // The calendar date carries a time fraction; the day is its integer part, e.g. 45000.75 gives
    // 45000.
    return int(std::floor(m_calendar.Date()));
}

void TDayRangeChooser::SetRange(int startDay, int endDay, bool moveCalendar)
{
    m_startDay = startDay;
    // An end before the start collapses the range: SetRange(10, 5) gives 10 to 10.
    m_endDay = std::max(startDay, endDay);
    UpdateDays(moveCalendar);
}

void TDayRangeChooser::ShiftClick(int day)
{
    // Start 10, end 12: a Shift click on 15 gives end 15, one on 8 gives start 8.
    if (day > m_startDay)
        m_endDay = day;
    else
        m_startDay = day;
    UpdateDays(false);
}

void TDayRangeChooser::CtrlClick(int day)
{
    m_startDay = m_endDay = day;
    UpdateDays(false);
}

void TDayRangeChooser::TakeAsStart()
{
    // A shown day after the end leaves the start, yet the calendar still jumps back to it.
    if (CurrentDay() <= m_endDay)
        m_startDay = CurrentDay();
    UpdateDays(true);
}

void TDayRangeChooser::TakeAsEnd()
{
    if (CurrentDay() >= m_startDay)
        m_endDay = CurrentDay();
    UpdateDays(false);
}

void TDayRangeChooser::DeleteEnd()
{
    m_endDay = m_startDay;
    UpdateDays(true);
}

void TDayRangeChooser::FollowCalendar()
{
    // Leaves UpdateDays to the caller.
    if (!IsRange())
        m_startDay = m_endDay = CurrentDay();
}

bool TDayRangeChooser::Counts(int day) const
{
    switch (m_calendar.DayKind(day)) {
    case 2:
        return Holidays;
    case 1:
        return Weekends;
    default:
        return Weekdays;
    }
}

void TDayRangeChooser::UpdateDays(bool moveCalendar)
{
    m_days.clear();
    // Ascending loop keeps m_days sorted for the binary search in MarkDays.
    for (int day = m_startDay; day <= m_endDay; ++day)
        if (Counts(day))
            m_days.push_back(day);
    // A start of 0 means no day chosen yet, so the calendar stays.
    if (moveCalendar && m_startDay > 0)
        m_calendar.SetDate(m_startDay);
    MarkDays();
}

void TDayRangeChooser::MarkDays()
{
    const int first = int(m_calendar.MonthStart());
    for (int day = 1; day <= m_calendar.DaysThisMonth(); ++day) {
        // Calendar day n of the month is day number first + n - 1; with first 45000, day 3 is
        // 45002.
        const bool chosen = std::binary_search(m_days.begin(), m_days.end(), first + day - 1);
        m_calendar.SetMark(day, chosen ? 1 : 0);
    }
}

QString TDayRangeChooser::DateLabel() const
{
    // The count is of days that pass the kind filter, not the span; a single day shows the
    // calendar's date.
    if (IsRange())
        return FormatDateTime(QStringLiteral("dd.mm.yyyy"), m_startDay) + QStringLiteral(" - ")
               + FormatDateTime(QStringLiteral("dd.mm.yyyy"), m_endDay) + QStringLiteral(" (")
               + QString::number(m_days.size()) + QStringLiteral(" Tage)");
    return FormatDateTime(QStringLiteral("ddd, dd.mm.yyyy"), m_calendar.Date());
}
