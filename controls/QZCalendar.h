#pragma once

#include "ColorRoutines.h"

#include "controls/calendar/MonthCalendarCore.h"

#include <QWidget>

namespace QZCal {

// Eight colours of one set of the month calendar: a background set and a text set.
struct TCalendarColors
{
    TColor Headers = clBtnFace;
    TColor Holiday = clWindow;
    TColor Marked = clAqua;
    TColor Selected = clHighlight;
    TColor Standard = clWindow;
    TColor Today = clWindow;
    TColor Weekend = clWindow;
    TColor Weeks = clBtnFace;

    friend bool operator==(const TCalendarColors &, const TCalendarColors &) = default;
};

inline constexpr TCalendarColors DefaultBackgroundColors{};
inline constexpr TCalendarColors DefaultTextColors{clBtnText, clRed, clWindowText, clHighlightText,
                                                  clWindowText, clBlue, clMaroon, clGray};

enum class TCalendarDrawStyle { cdsColorGrid, cdsMonoGrid, cdsButtons };

}

// A month calendar: title row with arrows, day names, six week rows, week
// numbers and a "today" row, with German holidays, weekends and marked days
// coloured. Picks dates by mouse and arrow keys.
class TQZCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit TQZCalendar(QWidget *parent = nullptr);

    [[nodiscard]] const QZCal::TCalendarColors &BackgroundColors() const { return m_background; }
    void SetBackgroundColors(const QZCal::TCalendarColors &colors);
    [[nodiscard]] const QZCal::TCalendarColors &TextColors() const { return m_text; }
    void SetTextColors(const QZCal::TCalendarColors &colors);
    [[nodiscard]] QZCal::TCalendarOptions CalendarOptions() const { return m_core.CalendarOptions(); }
    void SetCalendarOptions(QZCal::TCalendarOptions options) { m_core.SetCalendarOptions(options); }
    [[nodiscard]] QZCal::TCalendarDrawStyle DrawStyle() const { return m_drawStyle; }
    void SetDrawStyle(QZCal::TCalendarDrawStyle style);
    [[nodiscard]] TGermanState GermanState() const { return m_core.GermanState(); }
    void SetGermanState(TGermanState state) { m_core.SetGermanState(state); }
    [[nodiscard]] bool SaturdayAsSunday() const { return m_core.SaturdayAsSunday(); }
    void SetSaturdayAsSunday(bool on) { m_core.SetSaturdayAsSunday(on); }
    [[nodiscard]] TDayOfWeek StartOfWeek() const { return m_core.StartOfWeek(); }
    void SetStartOfWeek(TDayOfWeek day) { m_core.SetStartOfWeek(day); }

    [[nodiscard]] double Date() const { return m_core.Date(); }
    void SetDate(double date) { m_core.SetDate(date); }
    [[nodiscard]] int Day() const { return m_core.GetDatePart(3); }
    void SetDay(int day) { m_core.SetDatePart(3, day); }
    [[nodiscard]] int Month() const { return m_core.GetDatePart(2); }
    void SetMonth(int month) { m_core.SetDatePart(2, month); }
    [[nodiscard]] int Year() const { return m_core.GetDatePart(1); }
    void SetYear(int year) { m_core.SetDatePart(1, year); }
    void NextMonth() { m_core.NextMonth(); }
    void PrevMonth() { m_core.PrevMonth(); }
    void NextYear() { m_core.NextYear(); }
    void PrevYear() { m_core.PrevYear(); }

    [[nodiscard]] double MonthStart() const { return m_core.MonthStart(); }
    [[nodiscard]] int DaysThisMonth() const { return m_core.DaysThisMonth(); }
    [[nodiscard]] QString HolidayText() const { return m_core.HolidayText(); }
    [[nodiscard]] int HolidayCode(double date) const { return m_core.HolidayCode(date); }
    // 2 a legal holiday, 1 a Sunday (or a Saturday counted as one), else 0.
    [[nodiscard]] int DayKind(double date) const { return m_core.DayKind(date); }
    // Marks a day 1..31 of the shown month; a non-zero mark shows.
    void SetMark(int day, std::uint8_t mark) { m_core.SetMark(day, mark); }
    [[nodiscard]] std::uint8_t Mark(int day) const { return m_core.Mark(day); }
    // The date of the day cell under the point; -1 where there is no day.
    [[nodiscard]] double DateAtPos(QPoint pos) const;
    // The cell rectangle in widget coordinates.
    [[nodiscard]] QRect CellRect(int column, int row) const;
    [[nodiscard]] const TMonthCalendarCore &Core() const { return m_core; }
    [[nodiscard]] TMonthCalendarCore &Core() { return m_core; }

Q_SIGNALS:
    void OnBeforeChange();
    void OnChange();
    void OnMonthChange();
    void OnYearChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct CellColors
    {
        TColor background;
        TColor text;
    };

    [[nodiscard]] QPoint cellAt(QPoint pos) const;
    [[nodiscard]] int columnWidth() const;
    [[nodiscard]] int rowHeight() const;
    void drawTitle(QPainter &painter) const;
    void drawTodayRow(QPainter &painter) const;
    void drawCell(QPainter &painter, int column, int row);
    void drawArrow(QPainter &painter, const QRect &rect, int arrow) const;

    TMonthCalendarCore m_core;
    QZCal::TCalendarColors m_background = QZCal::DefaultBackgroundColors;
    QZCal::TCalendarColors m_text = QZCal::DefaultTextColors;
    QZCal::TCalendarDrawStyle m_drawStyle = QZCal::TCalendarDrawStyle::cdsColorGrid;
    QPoint m_pressedCell{-1, -1};
};
