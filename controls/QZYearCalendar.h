#pragma once

#include "CalendarColors.h"
#include "YearCalendarGeometry.h"

#include <QFlags>
#include <QWidget>

#include <array>

class QScrollBar;

enum class TCalendarOption : std::uint16_t {
    coGridLines = 1 << 0,
    coButtonHeaders = 1 << 1,
    coGradientHeaders = 1 << 2,
    coShowSiblingDays = 1 << 3,
    coShowAstroData = 1 << 4,
    coShowWeekNumbers = 1 << 5,
    coGrayScale = 1 << 6,
    coTypeColors = 1 << 7,
    coFrameSelection = 1 << 8,
    coAutoFontSize = 1 << 9,
    coContinousItems = 1 << 10,
    coRightClickSel = 1 << 11,
    coSyncSelectedDate = 1 << 12,
    coUpdateInvisible = 1 << 13,
};
Q_DECLARE_FLAGS(TCalendarOptions, TCalendarOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCalendarOptions)

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TBorderStyle { bsNone, bsSingle };

// What lies under a point of a calendar view.
struct TCalHitInfo
{
    enum Kind { None = 0, WeekdayHeader = 1, MonthHeader = 4, DayCell = 256 };
    int kind = None;
    double date = TYearLayout::NoDay;
    QRect rect;
    int day = 0;
    int month = 0;
    int extra = -1;
    bool inMonth = false;
};

// A whole year as twelve month grids, with colours per day that the owner sets,
// a selected date and a range of selected days picked by mouse or Shift+arrows.
class TQZYearCalendar : public QWidget
{
    Q_OBJECT

public:
    static constexpr double NoDate = TYearLayout::NoDay;
    static constexpr TCalendarOptions DefaultOptions{
        TCalendarOption::coGridLines | TCalendarOption::coButtonHeaders | TCalendarOption::coGradientHeaders
        | TCalendarOption::coShowWeekNumbers | TCalendarOption::coTypeColors | TCalendarOption::coFrameSelection
        | TCalendarOption::coRightClickSel | TCalendarOption::coSyncSelectedDate};

    explicit TQZYearCalendar(QWidget *parent = nullptr);

    [[nodiscard]] const TCalendarColors &BackgroundColors() const { return m_background; }
    void SetBackgroundColors(const TCalendarColors &colors);
    [[nodiscard]] const TCalendarColors &TextColors() const { return m_text; }
    void SetTextColors(const TCalendarColors &colors);
    void SetBackgroundColor(TCalendarColor which, TColor value);
    void SetTextColor(TCalendarColor which, TColor value);
    [[nodiscard]] TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    [[nodiscard]] int HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int value);
    [[nodiscard]] TColor LineColor() const { return m_lineColor; }
    void SetLineColor(TColor value);
    [[nodiscard]] int MarkWidth() const { return m_markWidth; }
    void SetMarkWidth(int value);
    [[nodiscard]] int NumberSize() const { return m_numberSize; }
    void SetNumberSize(int value);
    [[nodiscard]] TCalendarOptions Options() const { return m_options; }
    void SetOptions(TCalendarOptions value);
    [[nodiscard]] bool SaturdayAsSunday() const { return m_saturdayAsSunday; }
    void SetSaturdayAsSunday(bool value);
    [[nodiscard]] TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle value);
    [[nodiscard]] TDayOfWeek StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeek value);
    [[nodiscard]] bool Active() const { return m_active; }
    void SetActive(bool value);

    [[nodiscard]] double SelectedDate() const { return m_selectedDate; }
    void SetSelectedDate(double value);
    // 1 year, 2 month, 3 day of the selected date; -1 for other indexes.
    [[nodiscard]] int GetDatePart(int index) const;
    void SetDatePart(int index, int value);
    [[nodiscard]] int Day() const { return GetDatePart(3); }
    [[nodiscard]] int Month() const { return GetDatePart(2); }
    [[nodiscard]] int Year() const { return GetDatePart(1); }

    // Colours by day of the year 1..366; clNone means none (and is what other days give).
    [[nodiscard]] TColor GetDayColor(int dayOfYear) const;
    void SetDayColor(int dayOfYear, TColor color);

    void ClearSelection();
    [[nodiscard]] double SelectedCount() const { return m_selectedCount; }
    [[nodiscard]] bool CellSelected(int column, int row) const;
    [[nodiscard]] double FirstSelectedDate() const;
    [[nodiscard]] double LastSelectedDate() const;

    [[nodiscard]] const TYearCalendarGeometry &Geometry() const { return m_geometry; }
    [[nodiscard]] const TYearLayout &Layout() const { return m_layout; }
    [[nodiscard]] double CellToDate(int column, int row, bool &inMonth) const;
    [[nodiscard]] bool DateToCell(double date, int &column, int &row) const;
    [[nodiscard]] QRect CellRect(int column, int row) const { return m_geometry.CellRect(column, row); }
    // The date under the point, neighbouring months' days included; NoDate over a header or outside.
    [[nodiscard]] double DateAtPos(QPoint pos) const;
    [[nodiscard]] TCalHitInfo GetHitInfo(QPoint pos) const;
    void ScrollToDate(double date);
    void UpdateCalendar();

Q_SIGNALS:
    void OnSelectedDateChange();
    void OnSelectionChange();
    void OnYearChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCellSize();
    void selectRange(double from, double to);
    [[nodiscard]] QSize clientSize() const;
    [[nodiscard]] bool isWeekend(double date) const;
    void paintHeader(QPainter &painter, const QRect &rect) const;
    void paintDayCell(QPainter &painter, int column, int row) const;
    void scrollTo(int horizontal, int vertical);

    TCalendarColors m_background = TCalendarColors::DefaultBackground();
    TCalendarColors m_text = TCalendarColors::DefaultText();
    TBorderStyle m_borderStyle = TBorderStyle::bsSingle;
    int m_headerHeight = 16;
    TColor m_lineColor = clSilver;
    int m_markWidth = 25;
    int m_numberSize = 8;
    TCalendarOptions m_options = DefaultOptions;
    bool m_saturdayAsSunday = false;
    TScrollStyle m_scrollBars = TScrollStyle::ssNone;
    TDayOfWeek m_startOfWeek = TDayOfWeek::dowMonday;
    bool m_active = true;
    double m_selectedDate = 0;
    std::array<TColor, 367> m_dayColors{};
    std::array<std::array<bool, TYearCalendarGeometry::Rows>, TYearCalendarGeometry::Columns> m_selected{};
    double m_selectedCount = 0;
    double m_anchor = NoDate;
    QPoint m_lastCell{-1, -1};
    int m_wheelRemainder = 0;
    TYearCalendarGeometry m_geometry;
    TYearLayout m_layout;
    QScrollBar *m_hBar = nullptr;
    QScrollBar *m_vBar = nullptr;
};
