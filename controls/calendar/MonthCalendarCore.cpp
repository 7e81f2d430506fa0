/*
 * Keeps the calendar's date as a day-count double and derives from it everything a month grid
 * needs: day of year, week number, month start, holiday codes and the row and column of every day.
 * Each date setter follows one order: OnBeforeChange, store the date, UpdateCalendar, OnChange,
 * then DoMonthChange when the month moved and OnYearChange when the year did. UpdateCalendar
 * recomputes the layout and fires OnInvalidate. The per-day holiday code and mark arrays belong to
 * the shown month and are cleared on a month change when the matching option is set.
 */
#include "MonthCalendarCore.h"

#include "CalendarUtils.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "util/DateText.h"

#include <cmath>

using namespace QZCal;

namespace {

// The time-of-day part, always in 0..1 because floor also rounds negative values down: 3.75 gives
// 0.75, -1.25 gives 0.75.
double dayFraction(double dateTime)
{
    return dateTime - std::floor(dateTime);
}

// A remainder in 0..divisor-1 even for a negative value: -3 with 7 gives (-3 + 7) % 7 = 4.
int positiveModulo(int value, int divisor)
{
    return ((value % divisor) + divisor) % divisor;
}

}

// UpdateCalendar fills the day count and the layout; DoMonthChange then sets the month start that
// cell dates are counted from.
TMonthCalendarCore::TMonthCalendarCore()
    : m_date(Clock::now())
{
    m_holidays.SetCalcHolidays(m_options.testFlag(coCalcHolidays));
    UpdateCalendar();
    DoMonthChange();
}

void TMonthCalendarCore::Fire(const TNotifyEvent &event)
{
    if (event)
        event(this);
}

// Only the calendar day counts, so a new time on the same day changes nothing and fires no event.
// An old date that does not convert counts as a year change.
void TMonthCalendarCore::SetDate(double date)
{
    const QDate oldDay = DateTimeValue::toDate(m_date);
    const QDate newDay = DateTimeValue::toDate(date);
    if (!newDay.isValid() || newDay == oldDay)
        return;
    Fire(OnBeforeChange);
    m_date = date;
    UpdateCalendar();
    Fire(OnChange);
    const bool yearChanged = !oldDay.isValid() || oldDay.year() != newDay.year();
    if (yearChanged || oldDay.month() != newDay.month())
        DoMonthChange();
    if (yearChanged)
        Fire(OnYearChange);
}

int TMonthCalendarCore::GetDatePart(int index) const
{
    const QDate date = DateTimeValue::toDate(m_date);
    switch (index) {
    case 1: return date.year();
    case 2: return date.month();
    case 3: return date.day();
    default: return -1;
    }
}

// Values below 1, a year above 9999, a month above 12, a day past the month's length and a value
// equal to the current one change nothing.
void TMonthCalendarCore::SetDatePart(int index, int value)
{
    if (value < 1)
        return;
    Fire(OnBeforeChange);
    const QDate date = DateTimeValue::toDate(m_date);
    int year = date.year();
    int month = date.month();
    int day = date.day();
    bool monthDue = false;
    bool yearDue = false;
    switch (index) {
    case 1:
        if (value == year || value > 9999)
            return;
        year = value;
        monthDue = yearDue = true;
        break;
    case 2:
        if (value > 12 || value == month)
            return;
        month = value;
        monthDue = true;
        break;
    case 3:
        if (value > m_daysThisMonth || value == day)
            return;
        day = value;
        break;
    default:
        return;
    }
    // A day the new month lacks (29 February of another year) leaves the date as it is.
    const QDate changed(year, month, day);
    if (changed.isValid())
        m_date = DateTimeValue::fromDate(changed) + dayFraction(Clock::now());
    // Choosing a date part ends following the current date.
    m_options.setFlag(coUseCurrentDate, false);
    UpdateCalendar();
    Fire(OnChange);
    if (monthDue)
        DoMonthChange();
    if (yearDue)
        Fire(OnYearChange);
}

void TMonthCalendarCore::ShiftMonths(int months)
{
    const QDate date = DateTimeValue::toDate(m_date);
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(months);
    if (!first.isValid())
        return;
    Fire(OnBeforeChange);
    // The day is clamped to the target month: 31 January 2023 moved by one month gives 28 February
    // 2023.
    const QDate shifted(first.year(), first.month(), std::min(date.day(), first.daysInMonth()));
    m_date = DateTimeValue::fromDate(shifted) + dayFraction(Clock::now());
    UpdateCalendar();
    Fire(OnChange);
    DoMonthChange();
}

void TMonthCalendarCore::ShiftYear(int years)
{
    const QDate date = DateTimeValue::toDate(m_date);
    // 29 February first becomes 28, so moving to a year without a leap day still gives a valid
    // date instead of leaving the date unchanged.
    if (date.month() == 2 && date.day() == 29)
        SetDatePart(3, 28);
    SetDatePart(1, date.year() + years);
}

void TMonthCalendarCore::DoMonthChange()
{
    if (m_options.testFlag(coCalcHolidays))
        m_holidayCodes.fill(0);
    if (m_options.testFlag(coAutoDeleteMarks))
        m_marks.fill(0);
    const QDate date = DateTimeValue::toDate(m_date);
    m_monthStart = DateTimeValue::fromDate(QDate(date.year(), date.month(), 1));
    m_daysThisMonth = date.daysInMonth();
    Fire(OnMonthChange);
}

void TMonthCalendarCore::SetCalendarOptions(TCalendarOptions options)
{
    if (options == m_options)
        return;
    if (options.testFlag(coUseCurrentDate) && !m_options.testFlag(coUseCurrentDate))
        m_date = Clock::now();
    m_options = options;
    m_holidays.SetCalcHolidays(options.testFlag(coCalcHolidays));
    UpdateCalendar();
    Fire(OnInvalidate);
}

void TMonthCalendarCore::SetGermanState(TGermanState state)
{
    Fire(OnBeforeChange);
    m_holidays.SetGermanState(state);
    UpdateCalendar();
    Fire(OnChange);
}

void TMonthCalendarCore::SetSaturdayAsSunday(bool on)
{
    m_holidays.SetSaturdayAsSunday(on);
    Fire(OnInvalidate);
}

void TMonthCalendarCore::SetStartOfWeek(TDayOfWeek day)
{
    m_startOfWeek = day;
    UpdateCalendar();
}

int TMonthCalendarCore::DayHolidayCode(int day)
{
    if (day < 0 || day > 31)
        return 0;
    // Slot 0 stands for the date itself; slot n is the month's n-th day, n - 1 days after the
    // month start. The result is kept for KeptHolidayCode.
    const double date = day == 0 ? m_date : m_monthStart + day - 1;
    const int code = m_options.testFlag(coCalcHolidays) ? HolidayCode(date) : 0;
    m_holidayCodes[std::size_t(day)] = code;
    return code;
}

int TMonthCalendarCore::KeptHolidayCode(int day) const
{
    return day >= 0 && day <= 31 ? m_holidayCodes[std::size_t(day)] : 0;
}

void TMonthCalendarCore::SetMark(int day, std::uint8_t mark)
{
    if (day < 1 || day > 31)
        return;
    m_marks[std::size_t(day)] = mark;
    Fire(OnInvalidate);
}

std::uint8_t TMonthCalendarCore::Mark(int day) const
{
    return day >= 1 && day <= 31 ? m_marks[std::size_t(day)] : 0;
}

void TMonthCalendarCore::UpdateCalendar()
{
    m_updating = true;
    const QDate date = DateTimeValue::toDate(m_date);
    if (date.isValid()) {
        m_dayOfYear = date.dayOfYear();
        m_weekNumber = ::WeekNumber(m_date);
        m_daysThisMonth = date.daysInMonth();
        m_holidayText = TMonthHolidays::HolidayName(DayHolidayCode(0));
    }
    // Rows stack as title, day names, six week rows and the today row, each hidden one giving -1.
    // With all shown: title 0, names 1, first week 2, today 8, 9 rows; with none: first week 0, 6
    // rows.
    m_titleRow = m_options.testFlag(coShowMonthSelection) ? 0 : -1;
    m_dayNamesRow = m_options.testFlag(coShowDayNames) ? m_titleRow + 1 : -1;
    m_firstWeekRow = (m_dayNamesRow >= 0 ? m_dayNamesRow : m_titleRow) + 1;
    if (m_options.testFlag(coShowToday)) {
        m_todayRow = m_firstWeekRow + 6;
        m_rowCount = m_todayRow + 1;
    } else {
        m_todayRow = -1;
        m_rowCount = m_firstWeekRow + 6;
    }
    m_weekNumberColumn = m_options.testFlag(coShowWeekNumbers) ? 0 : -1;
    m_firstDayColumn = m_weekNumberColumn + 1;
    m_columnCount = m_firstDayColumn + 7;
    if (date.isValid()) {
        const int firstWeekday = DayOfWeekOf(DayNumberOf(date.year(), date.month(), 1));
        // The offset is 1 minus the number of blank cells before day 1, so it lies in -5..1. With
        // two blank cells it is -1, and day 1 falls in day-column index 2, since 2 + (-1) = 1.
        m_monthStartOffset = 1 - positiveModulo(firstWeekday - int(m_startOfWeek) + 6, 7);
        // day - offset is the cell's index counted from the first week row: day 10 with offset -1
        // gives index 11, which is column 4 of the second week row.
        m_dateColumn = (date.day() - m_monthStartOffset) % 7 + m_firstDayColumn;
        m_dateRow = (date.day() - m_monthStartOffset) / 7 + m_firstWeekRow;
    }
    m_updating = false;
    Fire(OnInvalidate);
}

int TMonthCalendarCore::CellToDay(int column, int row) const
{
    // A cell whose index falls outside 1..days of the month, such as one in the title or today
    // row, also gives 0.
    if (row <= m_dayNamesRow || column < m_firstDayColumn)
        return 0;
    const int day = column + m_monthStartOffset + (row - m_firstWeekRow) * 7 - m_firstDayColumn;
    return day >= 1 && day <= m_daysThisMonth ? day : 0;
}

int TMonthCalendarCore::CellWeekDay(int column) const
{
    // The day column's index is moved by the start-of-week value and wrapped to 0..6.
    return positiveModulo(column + int(m_startOfWeek) - m_firstDayColumn, 7) + 1;
}

QString TMonthCalendarCore::CellText(int column, int row) const
{
    if (row <= m_titleRow || column < 0)
        return {};
    if (column == m_weekNumberColumn) {
        if (row < m_firstWeekRow || row >= m_firstWeekRow + 6)
            return {};
        // Each week row takes its number from the date seven days per row after the month's first
        // day.
        const double weekStart = m_monthStart + (row - m_firstWeekRow) * 7;
        return QString::number(WeekNumberFrom(int(m_startOfWeek) + 1, weekStart));
    }
    if (row == m_dayNamesRow)
        return GermanShortDayNames[std::size_t(CellWeekDay(column) - 1)];
    const int day = CellToDay(column, row);
    return day > 0 ? QString::number(day) : QString();
}

double TMonthCalendarCore::DateOfCell(int column, int row) const
{
    const int day = CellToDay(column, row);
    const QDate date = DateTimeValue::toDate(m_date);
    // Dates before 1900 are not handed out.
    if (day <= 0 || !date.isValid() || date.year() < 1900)
        return -1;
    const QDate cell(date.year(), date.month(), day);
    return cell.isValid() ? DateTimeValue::fromDate(cell) : -1;
}

QString TMonthCalendarCore::TodayText()
{
    return QStringLiteral("Heute: ") + GermanFormat::date(DateTimeValue::toDate(Clock::now()));
}

bool TMonthCalendarCore::SelectCell(int column, int row)
{
    const int day = CellToDay(column, row);
    // Read-only blocks selection by the user but not the selection made while UpdateCalendar runs.
    if (day <= 0 || (m_options.testFlag(coReadOnly) && !m_updating))
        return false;
    SetDatePart(3, day);
    return true;
}

void TMonthCalendarCore::CellClicked(int column, int row)
{
    // In the title row, columns 0 and 1 go back a year or a month and the last two day columns go
    // forward. The columns between them go to today only when no today row is shown.
    if (row == m_titleRow && m_titleRow >= 0) {
        if (column == 0)
            PrevYear();
        else if (column == 1)
            PrevMonth();
        else if (column == m_firstDayColumn + 5)
            NextMonth();
        else if (column == m_firstDayColumn + 6)
            NextYear();
        else if (column > 2 && column < m_firstDayColumn + 5 && !m_options.testFlag(coShowToday))
            SetDate(Clock::now());
    } else if (row == m_todayRow && m_todayRow >= 0) {
        SetDate(Clock::now());
    }
}
