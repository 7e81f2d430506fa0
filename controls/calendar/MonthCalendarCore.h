#pragma once

#include "MonthHolidays.h"

#include "util/DateRoutines.h"

#include <QFlags>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The year calendar has options of the same names with other values, so the
// month calendar's stay in a namespace of their own.
namespace QZCal {

enum TCalendarOption : std::uint16_t {
    coAutoDeleteMarks = 1 << 0,
    coCalcHolidays = 1 << 1,
    coGridLines = 1 << 2,
    coReadOnly = 1 << 3,
    coFrameSelection = 1 << 4,
    coShowMarks = 1 << 5,
    coShowMonthSelection = 1 << 6,
    coShowDayNames = 1 << 7,
    coShowWeekNumbers = 1 << 8,
    coShowToday = 1 << 9,
    coUseCurrentDate = 1 << 10,
};
Q_DECLARE_FLAGS(TCalendarOptions, TCalendarOption)

}
Q_DECLARE_OPERATORS_FOR_FLAGS(QZCal::TCalendarOptions)

// The date, layout and holiday logic of the month calendar grid, without the
// grid: which cell holds which day, what a cell reads, and how the date moves.
// The window draws it and forwards clicks and keys.
class TMonthCalendarCore
{
public:
    using TNotifyEvent = std::function<void(TMonthCalendarCore *)>;
    static constexpr QZCal::TCalendarOptions DefaultOptions{
        QZCal::coAutoDeleteMarks | QZCal::coCalcHolidays | QZCal::coGridLines | QZCal::coFrameSelection
        | QZCal::coShowMarks | QZCal::coShowDayNames | QZCal::coUseCurrentDate};

    TMonthCalendarCore();

    [[nodiscard]] double Date() const { return m_date; }
    void SetDate(double date);
    // 1 year, 2 month, 3 day; -1 for any other index.
    [[nodiscard]] int GetDatePart(int index) const;
    void SetDatePart(int index, int value);
    void NextMonth() { ShiftMonths(1); }
    void PrevMonth() { ShiftMonths(-1); }
    void NextYear() { ShiftYear(1); }
    void PrevYear() { ShiftYear(-1); }
    void ShiftMonths(int months);

    [[nodiscard]] QZCal::TCalendarOptions CalendarOptions() const { return m_options; }
    void SetCalendarOptions(QZCal::TCalendarOptions options);
    [[nodiscard]] TGermanState GermanState() const { return m_holidays.GermanState(); }
    void SetGermanState(TGermanState state);
    [[nodiscard]] bool SaturdayAsSunday() const { return m_holidays.SaturdayAsSunday(); }
    void SetSaturdayAsSunday(bool on);
    [[nodiscard]] TDayOfWeek StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeek day);

    [[nodiscard]] double MonthStart() const { return m_monthStart; }
    [[nodiscard]] int DaysThisMonth() const { return m_daysThisMonth; }
    [[nodiscard]] int DayOfYear() const { return m_dayOfYear; }
    [[nodiscard]] int WeekNumber() const { return m_weekNumber; }
    [[nodiscard]] QString HolidayText() const { return m_holidayText; }

    [[nodiscard]] int HolidayCode(double date) const { return m_holidays.HolidayCode(date); }
    [[nodiscard]] int DayKind(double date) const { return m_holidays.DayKind(date); }
    // The code of a day of the shown month, kept for that day; slot 0 is the date's.
    int DayHolidayCode(int day);
    [[nodiscard]] int KeptHolidayCode(int day) const;
    // Days 1..31 of the shown month; others are ignored.
    void SetMark(int day, std::uint8_t mark);
    [[nodiscard]] std::uint8_t Mark(int day) const;

    // Layout of the grid (-1 for a row or column that is not shown).
    [[nodiscard]] int TitleRow() const { return m_titleRow; }
    [[nodiscard]] int DayNamesRow() const { return m_dayNamesRow; }
    [[nodiscard]] int FirstWeekRow() const { return m_firstWeekRow; }
    [[nodiscard]] int TodayRow() const { return m_todayRow; }
    [[nodiscard]] int WeekNumberColumn() const { return m_weekNumberColumn; }
    [[nodiscard]] int FirstDayColumn() const { return m_firstDayColumn; }
    [[nodiscard]] int RowCount() const { return m_rowCount; }
    [[nodiscard]] int ColumnCount() const { return m_columnCount; }
    [[nodiscard]] int MonthStartOffset() const { return m_monthStartOffset; }
    // The cell of the date, where the grid's selection belongs.
    [[nodiscard]] int DateColumn() const { return m_dateColumn; }
    [[nodiscard]] int DateRow() const { return m_dateRow; }
    [[nodiscard]] bool Updating() const { return m_updating; }

    [[nodiscard]] int CellToDay(int column, int row) const;
    // 1 Sunday .. 7 Saturday.
    [[nodiscard]] int CellWeekDay(int column) const;
    [[nodiscard]] QString CellText(int column, int row) const;
    // The date of a day cell; -1 for any other cell.
    [[nodiscard]] double DateOfCell(int column, int row) const;
    // "Heute: " and today's date.
    [[nodiscard]] static QString TodayText();
    // May the grid select the cell? Selecting a day cell makes it the date.
    bool SelectCell(int column, int row);
    // A mouse press and release over the same cell: the arrows and today's cells.
    void CellClicked(int column, int row);

    void UpdateCalendar();

    TNotifyEvent OnBeforeChange;
    TNotifyEvent OnChange;
    TNotifyEvent OnMonthChange;
    TNotifyEvent OnYearChange;
    // The grid must be drawn again.
    TNotifyEvent OnInvalidate;

private:
    void ShiftYear(int years);
    void DoMonthChange();
    void Fire(const TNotifyEvent &event);

    double m_date = 0;
    QZCal::TCalendarOptions m_options = DefaultOptions;
    TMonthHolidays m_holidays;
    TDayOfWeek m_startOfWeek = TDayOfWeek::dowMonday;
    double m_monthStart = 0;
    int m_daysThisMonth = 0;
    int m_dayOfYear = 0;
    int m_weekNumber = 0;
    QString m_holidayText;
    std::array<int, 32> m_holidayCodes{};
    std::array<std::uint8_t, 32> m_marks{};
    int m_titleRow = -1;
    int m_dayNamesRow = -1;
    int m_firstWeekRow = 0;
    int m_todayRow = -1;
    int m_weekNumberColumn = -1;
    int m_firstDayColumn = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_monthStartOffset = 1;
    int m_dateColumn = 0;
    int m_dateRow = 0;
    bool m_updating = false;
};
