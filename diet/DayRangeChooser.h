#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class TMonthCalendarCore;

// The days an entry of the consumption and intake dialogs goes to: a range
// from StartDay to EndDay (day numbers) filtered by the kinds of day ticked,
// chosen on a month calendar that marks them.
class TDayRangeChooser {
public:
    // Sets the calendar up: weeks from Monday, Saturdays counted as Sundays,
    // the holidays of the state (a number as the settings keep it).
    TDayRangeChooser(TMonthCalendarCore &calendar, std::uint8_t germanState);

    [[nodiscard]] int StartDay() const { return m_startDay; }
    [[nodiscard]] int EndDay() const { return m_endDay; }
    [[nodiscard]] const std::vector<int> &Days() const { return m_days; }
    [[nodiscard]] int CurrentDay() const;

    bool Weekdays = true;
    bool Weekends = true;
    bool Holidays = true;

    // Both ends; an end before the start is taken as the start. Then UpdateDays.
    void SetRange(int startDay, int endDay, bool moveCalendar);
    // Shift + click: a day after the start becomes the end, else the start.
    void ShiftClick(int day);
    // Ctrl + click: the day alone.
    void CtrlClick(int day);
    // "Als Startdatum": the shown day, unless it is after the end.
    void TakeAsStart();
    // "Als Enddatum": the shown day, unless it is before the start.
    void TakeAsEnd();
    // "Enddatum löschen".
    void DeleteEnd();
    // The calendar moved: a single chosen day goes with it, as the label names the calendar's
    // day then; a range stays.
    void FollowCalendar();

    // Rebuilds Days, marks them and, when asked, moves the calendar to the start.
    void UpdateDays(bool moveCalendar);
    // Marks the chosen days of the shown month.
    void MarkDays();
    // "06.06.2025 - 10.06.2025 (2 Tage)" for a range, else the shown day ("Fr, 06.06.2025").
    [[nodiscard]] QString DateLabel() const;

private:
    [[nodiscard]] bool Counts(int day) const;
    [[nodiscard]] bool IsRange() const { return m_endDay > m_startDay && m_startDay > 0; }

    TMonthCalendarCore &m_calendar;
    int m_startDay = 0;
    int m_endDay = 0;
    std::vector<int> m_days;
};
