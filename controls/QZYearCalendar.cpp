/*
 * Shows a whole year as a grid of day cells, where TYearLayout maps each column and row to a date
 * and TYearCalendarGeometry maps them to pixels and header bands. The selected date is a day
 * number plus a time fraction; it drives which year is laid out, which cell is scrolled into view
 * and how cells are coloured. A range selection is kept as a per-cell flag grid plus an anchor
 * date: mouse presses and Shift with arrow keys set the anchor, and selectRange rebuilds the whole
 * grid from anchor to current date. setCellSize recomputes geometry and scroll-bar ranges from the
 * client size whenever size, header height or scroll style change. The layout must be rebuilt
 * through UpdateCalendar after the year or week start changes, which only happens while the widget
 * is active.
 */
#include "QZYearCalendar.h"

#include "CalendarKeys.h"
#include "CanvasDrawing.h"
#include "DrawingTools.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/DateText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

using enum TCalendarColor;

namespace {

// Passed to FromSize only when a scroll style is set; without scroll bars an empty size is passed
// instead.
constexpr QSize MinimumCell{16, 16};

// Date comparisons go through this so selection and today tests compare DateTimeValue day numbers
// rather than raw doubles that carry a time of day.
int dayNumberOf(double date)
{
    return DateTimeValue::dayNumber(date);
}

// Fraction of the day, e.g. 100.75 gives 0.75; adding it to another whole day keeps the selected
// time of day when the day changes.
double timePart(double date)
{
    return date - std::floor(date);
}

}

// The selected date is set before the layout is built, since Year() follows the selected date. The
// layout is built directly here so it exists even when UpdateCalendar returns early because the
// widget is not active.
TQZYearCalendar::TQZYearCalendar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // clNone marks a day without its own colour, so paintDayCell keeps the colour chosen from the
    // cell's state.
    m_dayColors.fill(clNone);
    m_selectedDate = std::floor(Clock::today());
    resize(672, 388);
    m_layout = TYearLayout::For(Year(), m_startOfWeek);
    setCellSize();
    ClearSelection();
    UpdateCalendar();
}

void TQZYearCalendar::SetBackgroundColors(const TCalendarColors &colors)
{
    m_background.AssignViewColors(colors);
    update();
}

void TQZYearCalendar::SetTextColors(const TCalendarColors &colors)
{
    m_text.AssignViewColors(colors);
    update();
}

void TQZYearCalendar::SetBackgroundColor(TCalendarColor which, TColor value)
{
    m_background.SetColor(which, value);
    update();
}

void TQZYearCalendar::SetTextColor(TCalendarColor which, TColor value)
{
    m_text.SetColor(which, value);
    update();
}

void TQZYearCalendar::SetBorderStyle(TBorderStyle value)
{
    m_borderStyle = value;
    update();
}

void TQZYearCalendar::SetHeaderHeight(int value)
{
    // Negative heights become 0; the geometry is recomputed because the header height feeds
    // FromSize and the scroll-to-date test.
    m_headerHeight = std::max(0, value);
    setCellSize();
}

void TQZYearCalendar::SetLineColor(TColor value)
{
    m_lineColor = value;
    update();
}

void TQZYearCalendar::SetMarkWidth(int value)
{
    m_markWidth = std::clamp(value, 0, 100);
    update();
}

void TQZYearCalendar::SetNumberSize(int value)
{
    m_numberSize = std::max(1, value);
    update();
}

// Equal options skip the layout rebuild and repaint.
void TQZYearCalendar::SetOptions(TCalendarOptions value)
{
    if (value == m_options)
        return;
    m_options = value;
    UpdateCalendar();
}

void TQZYearCalendar::SetSaturdayAsSunday(bool value)
{
    m_saturdayAsSunday = value;
    update();
}

void TQZYearCalendar::SetStartOfWeek(TDayOfWeek value)
{
    if (value == m_startOfWeek)
        return;
    m_startOfWeek = value;
    // The cells move under the selection, which therefore goes.
    ClearSelection();
    UpdateCalendar();
}

void TQZYearCalendar::SetActive(bool value)
{
    m_active = value;
    // Setting inactive keeps the old layout; turning active again rebuilds it so year or
    // week-start changes made meanwhile take effect.
    if (value)
        UpdateCalendar();
}

void TQZYearCalendar::SetScrollBars(TScrollStyle value)
{
    if (value == m_scrollBars)
        return;
    m_scrollBars = value;
    const bool horizontal = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
    const bool vertical = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
    // Creates a wanted bar that is missing or deletes an unwanted one; the pointer is reset to
    // null because other code tests it to tell whether the bar exists. The handler copies both
    // bars into the geometry offsets that painting and hit tests use.
    auto makeBar = [this](QScrollBar *&bar, bool wanted, Qt::Orientation orientation, const char *name) {
        if (wanted && !bar) {
            bar = new QScrollBar(orientation, this);
            bar->setObjectName(QLatin1String(name));
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                m_geometry.HScroll = m_hBar ? m_hBar->value() : 0;
                m_geometry.VScroll = m_vBar ? m_vBar->value() : 0;
                update();
            });
            bar->show();
        } else if (!wanted && bar) {
            delete bar;
            bar = nullptr;
        }
    };
    makeBar(m_hBar, horizontal, Qt::Horizontal, "horizontalScrollBar");
    makeBar(m_vBar, vertical, Qt::Vertical, "verticalScrollBar");
    // The client area shrinks or grows by the bars' thickness, so cell sizes and ranges are
    // recomputed.
    setCellSize();
}

// The bars take their size-hint thickness from the right and bottom edges; setCellSize places them
// in that strip.
QSize TQZYearCalendar::clientSize() const
{
    return QSize(width() - (m_vBar ? m_vBar->sizeHint().width() : 0),
                 height() - (m_hBar ? m_hBar->sizeHint().height() : 0));
}

// Scroll range is content size minus client size, never below zero: content width 900 and client
// width 650 give 0..250. One page step equals one cell column or one row.
void TQZYearCalendar::setCellSize()
{
    const QSize client = clientSize();
    const bool scrolling = m_scrollBars != TScrollStyle::ssNone;
    m_geometry = TYearCalendarGeometry::FromSize(client, m_headerHeight, scrolling ? MinimumCell : QSize());
    const QSize content = m_geometry.ContentSize();
    if (m_hBar) {
        m_hBar->setGeometry(0, client.height(), client.width(), height() - client.height());
        m_hBar->setRange(0, std::max(0, content.width() - client.width()));
        m_hBar->setPageStep(m_geometry.CellWidth);
    }
    if (m_vBar) {
        m_vBar->setGeometry(client.width(), 0, width() - client.width(), client.height());
        m_vBar->setRange(0, std::max(0, content.height() - client.height()));
        m_vBar->setPageStep(m_geometry.RowHeight);
    }
    // setRange may have clamped the current value, so the offsets are read back from the bars.
    m_geometry.HScroll = m_hBar ? m_hBar->value() : 0;
    m_geometry.VScroll = m_vBar ? m_vBar->value() : 0;
    // Keeps the selected date visible after a size change; ScrollToDate does nothing without bars.
    ScrollToDate(m_selectedDate);
    update();
}

// The bars clamp requested values to their ranges, so the stored offsets are read back afterwards;
// without a bar the offset is 0.
void TQZYearCalendar::scrollTo(int horizontal, int vertical)
{
    if (m_hBar)
        m_hBar->setValue(horizontal);
    if (m_vBar)
        m_vBar->setValue(vertical);
    m_geometry.HScroll = m_hBar ? m_hBar->value() : 0;
    m_geometry.VScroll = m_vBar ? m_vBar->value() : 0;
    update();
}

// Does nothing without bars or when the date has no cell in the current layout.
void TQZYearCalendar::ScrollToDate(double date)
{
    int column = 0;
    int row = 0;
    if ((!m_hBar && !m_vBar) || !DateToCell(date, column, row))
        return;
    const QSize client = clientSize();
    const QRect cell = CellRect(column, row);
    int h = m_geometry.HScroll;
    int v = m_geometry.VScroll;
    // A cell only partly inside the width scrolls so its column sits at the left: column 20 with
    // cell width 16 gives offset 320.
    if (cell.left() < 0 || cell.right() >= client.width())
        h = column * m_geometry.CellWidth;
    // A cell whose top lies within two header heights of the top counts as hidden under the header
    // bands, as does one cut off at the bottom.
    if (cell.top() < 2 * m_headerHeight || cell.bottom() >= client.height())
        v = row * m_geometry.RowHeight + m_headerHeight;
    scrollTo(h, v);
}

// The layout maps cells to dates for the selected date's year and the week start; it is skipped
// while inactive.
void TQZYearCalendar::UpdateCalendar()
{
    if (!m_active)
        return;
    m_layout = TYearLayout::For(Year(), m_startOfWeek);
    update();
}

void TQZYearCalendar::SetSelectedDate(double value)
{
    // Unchanged values and dates that are not valid QDates are ignored.
    if (value == m_selectedDate || !DateTimeValue::toDate(value).isValid())
        return;
    const int oldYear = Year();
    m_selectedDate = value;
    Q_EMIT OnSelectedDateChange();
    // In another year the cells map to other dates, so the selection is cleared and the layout
    // rebuilt before OnYearChange fires; OnSelectedDateChange fires first, before this rebuild.
    if (Year() != oldYear) {
        ClearSelection();
        UpdateCalendar();
        Q_EMIT OnYearChange();
    }
    ScrollToDate(value);
    update();
}

// Index 1 is the year, 2 the month, 3 the day; any other index gives -1.
int TQZYearCalendar::GetDatePart(int index) const
{
    const QDate date = DateTimeValue::toDate(m_selectedDate);
    switch (index) {
    case 1: return date.year();
    case 2: return date.month();
    case 3: return date.day();
    default: return -1;
    }
}

// Uses the same indices as GetDatePart. Each part is checked against its range, the day against
// the current month, and out-of-range values are dropped without change.
void TQZYearCalendar::SetDatePart(int index, int value)
{
    const QDate date = DateTimeValue::toDate(m_selectedDate);
    int year = date.year();
    int month = date.month();
    int day = date.day();
    switch (index) {
    case 1:
        if (value < 1 || value > 9999)
            return;
        year = value;
        break;
    case 2:
        if (value < 1 || value > 12)
            return;
        month = value;
        break;
    case 3:
        if (value < 1 || value > date.daysInMonth())
            return;
        day = value;
        break;
    default:
        return;
    }
    // The day is cut to the new month's length: 31 March with month set to 2 in 2023 gives 28
    // February.
    const QDate changed(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
    if (!changed.isValid() || changed == date)
        return;
    // Goes through SetSelectedDate so year changes, signals and scrolling are handled, keeping the
    // time of day.
    SetSelectedDate(DateTimeValue::fromDate(changed) + timePart(m_selectedDate));
}

// The day of the year, 1..366, indexes the array directly; other values give clNone, and
// SetDayColor ignores them.
TColor TQZYearCalendar::GetDayColor(int dayOfYear) const
{
    return dayOfYear >= 1 && dayOfYear <= 366 ? m_dayColors[std::size_t(dayOfYear)] : clNone;
}

void TQZYearCalendar::SetDayColor(int dayOfYear, TColor color)
{
    if (dayOfYear < 1 || dayOfYear > 366)
        return;
    m_dayColors[std::size_t(dayOfYear)] = color;
    update();
}

// Also drops the anchor, so a drag or Shift range stops. OnSelectionChange fires even when nothing
// was selected.
void TQZYearCalendar::ClearSelection()
{
    for (auto &column : m_selected)
        column.fill(false);
    m_selectedCount = 0;
    m_anchor = NoDate;
    update();
    Q_EMIT OnSelectionChange();
}

bool TQZYearCalendar::CellSelected(int column, int row) const
{
    return column >= 0 && column < TYearCalendarGeometry::Columns && row >= 0 && row < TYearCalendarGeometry::Rows
           && m_selected[std::size_t(column)][std::size_t(row)];
}

// Argument order does not matter. Every cell is recomputed, so cells outside the range are
// deselected; cells without a date are never selected, and the inMonth result is not consulted.
void TQZYearCalendar::selectRange(double from, double to)
{
    const int first = dayNumberOf(std::min(from, to));
    const int last = dayNumberOf(std::max(from, to));
    m_selectedCount = 0;
    for (int c = 0; c < TYearCalendarGeometry::Columns; ++c) {
        for (int r = 0; r < TYearCalendarGeometry::Rows; ++r) {
            bool inMonth = true;
            const double date = CellToDate(c, r, inMonth);
            const bool selected = date != NoDate && dayNumberOf(date) >= first && dayNumberOf(date) <= last;
            m_selected[std::size_t(c)][std::size_t(r)] = selected;
            m_selectedCount += selected ? 1 : 0;
        }
    }
    update();
    Q_EMIT OnSelectionChange();
}

// Scans every cell and keeps the earliest selected date; NoDate when nothing is selected.
double TQZYearCalendar::FirstSelectedDate() const
{
    double result = NoDate;
    for (int c = 0; c < TYearCalendarGeometry::Columns; ++c) {
        for (int r = 0; r < TYearCalendarGeometry::Rows; ++r) {
            bool inMonth = true;
            const double date = CellSelected(c, r) ? CellToDate(c, r, inMonth) : NoDate;
            if (date != NoDate && (result == NoDate || date < result))
                result = date;
        }
    }
    return result;
}

// Same scan as FirstSelectedDate, keeping the latest selected date.
double TQZYearCalendar::LastSelectedDate() const
{
    double result = NoDate;
    for (int c = 0; c < TYearCalendarGeometry::Columns; ++c) {
        for (int r = 0; r < TYearCalendarGeometry::Rows; ++r) {
            bool inMonth = true;
            const double date = CellSelected(c, r) ? CellToDate(c, r, inMonth) : NoDate;
            if (date != NoDate && date > result)
                result = date;
        }
    }
    return result;
}

double TQZYearCalendar::CellToDate(int column, int row, bool &inMonth) const
{
    return m_layout.CellToDate(column, row, inMonth);
}

bool TQZYearCalendar::DateToCell(double date, int &column, int &row) const
{
    return m_layout.DateToCell(date, column, row);
}

// A negative row means the point lies in a header band; headers and cells without a date give
// NoDate.
double TQZYearCalendar::DateAtPos(QPoint pos) const
{
    int column = 0;
    int row = 0;
    if (!m_geometry.CellAtPos(pos, column, row) || row < 0)
        return NoDate;
    bool inMonth = false;
    return CellToDate(column, row, inMonth);
}

// The returned info keeps its defaults for points outside the grid and for cells without a date.
TCalHitInfo TQZYearCalendar::GetHitInfo(QPoint pos) const
{
    TCalHitInfo info;
    int column = 0;
    int row = 0;
    if (!m_geometry.CellAtPos(pos, column, row))
        return info;
    if (row < 0) {
        // In the header band, points within the first header height count as the weekday header
        // and lower ones as the month header.
        info.kind = pos.y() <= m_headerHeight ? TCalHitInfo::WeekdayHeader : TCalHitInfo::MonthHeader;
        return info;
    }
    bool inMonth = false;
    const double date = CellToDate(column, row, inMonth);
    if (date == NoDate)
        return info;
    const QDate d = DateTimeValue::toDate(date);
    info.kind = TCalHitInfo::DayCell;
    info.date = date;
    info.rect = CellRect(column, row);
    info.day = d.day();
    info.month = d.month();
    info.inMonth = inMonth;
    return info;
}

bool TQZYearCalendar::isWeekend(double date) const
{
    // Saturday counts as weekend only when m_saturdayAsSunday is set.
    const int weekday = DateTimeValue::toDate(date).dayOfWeek(); // 1 Monday .. 7 Sunday
    return weekday == 7 || (weekday == 6 && m_saturdayAsSunday);
}

// With coGradientHeaders the header gets a gradient between the two gradient colours, otherwise a
// plain header fill.
void TQZYearCalendar::paintHeader(QPainter &painter, const QRect &rect) const
{
    if (m_options.testFlag(TCalendarOption::coGradientHeaders))
        DrawGradient(painter, rect, m_background.Color(GradLight), m_background.Color(GradDark), 9, false);
    else
        CanvasDrawing::fillEdges(painter, rect, m_background.Color(Headers));
}

// Clipping keeps painting out of the scroll-bar strip. Weekday headers are painted after the day
// cells, so where they overlap the headers cover the cells.
void TQZYearCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(QPoint(0, 0), clientSize()));
    CanvasDrawing::fillEdges(painter, rect(), m_background.Color(Standard));
    QFont numbers = font();
    numbers.setPointSize(m_numberSize);
    QFont bold = numbers;
    bold.setBold(true);

    for (int month = 1; month <= 12; ++month) {
        const QRect header = m_geometry.MonthHeaderRect(month);
        paintHeader(painter, header);
        CanvasDrawing::polyline(painter, {{header.right(), header.top()}, {header.right(), header.bottom() + 1}}, clGray);
        painter.setFont(bold);
        painter.setPen(toQColor(m_text.Color(Headers)));
        painter.drawText(header, Qt::AlignCenter | Qt::TextSingleLine, GermanLongMonthNames[std::size_t(month - 1)]);
    }
    for (int c = 0; c < TYearCalendarGeometry::Columns; ++c) {
        for (int r = 0; r < TYearCalendarGeometry::Rows; ++r)
            paintDayCell(painter, c, r);
    }
    for (int c = 0; c < TYearCalendarGeometry::Columns; ++c) {
        // Columns repeat every 7 and are shifted by the week start: with int(m_startOfWeek) equal
        // to 1, column 0 gives 1 and column 6 gives 0, Sunday.
        const int weekday = (c % 7 + int(m_startOfWeek)) % 7; // 0 Sunday
        const bool weekend = weekday == 0 || (weekday == 6 && m_saturdayAsSunday);
        const QRect header = m_geometry.WeekdayHeaderRect(c);
        paintHeader(painter, header);
        if (m_options.testFlag(TCalendarOption::coButtonHeaders)) {
            DrawFrame(painter, header.adjusted(-1, -1, 0, 0), false);
        } else {
            // After each week's Sunday column the right edge is gray, marking the week boundary.
            const TColor right = weekday == 0 ? clGray : m_lineColor;
            CanvasDrawing::polyline(painter, {{header.right(), header.top()}, {header.right(), header.bottom() + 1}}, right);
            CanvasDrawing::polyline(painter, {{header.left(), header.bottom()}, {header.right() + 1, header.bottom()}}, clGray);
        }
        painter.setFont(bold);
        painter.setPen(toQColor(m_text.Color(weekend ? Weekend : Headers)));
        painter.drawText(header, Qt::AlignCenter | Qt::TextSingleLine, GermanShortDayNames[std::size_t(weekday)]);
    }
    if (m_borderStyle == TBorderStyle::bsSingle)
        CanvasDrawing::drawEdge(painter, QRect(QPoint(0, 0), clientSize()), true);
}

// inMonth enters as the inverse of coShowSiblingDays and comes back from the layout; a false
// result paints the cell in the Unused colours.
void TQZYearCalendar::paintDayCell(QPainter &painter, int c, int r) const
{
    QRect cell = CellRect(c, r);
    bool inMonth = !m_options.testFlag(TCalendarOption::coShowSiblingDays);
    const double date = CellToDate(c, r, inMonth);
    // Gray lines after every seventh column and every sixth row; they are drawn last so the fills
    // do not cover them.
    const auto separators = [&] {
        if (c % 7 == 6)
            CanvasDrawing::polyline(painter, {{cell.right(), cell.top()}, {cell.right(), cell.bottom() + 1}}, clGray);
        if (r % 6 == 5)
            CanvasDrawing::polyline(painter, {{cell.left(), cell.bottom()}, {cell.right() + 1, cell.bottom()}}, clGray);
    };
    if (date == NoDate) {
        CanvasDrawing::fillEdges(painter, cell, m_background.Color(Unused));
        separators();
        return;
    }
    const bool focused = hasFocus();
    const bool today = dayNumberOf(date) == dayNumberOf(Clock::today());
    const bool isSelectedDate = dayNumberOf(date) == dayNumberOf(m_selectedDate);
    TColor brush = m_background.Color(Standard);
    TColor pen = m_text.Color(Standard);
    auto take = [&](TCalendarColor which) {
        brush = m_background.Color(which);
        pen = m_text.Color(which);
    };
    // Priority: out-of-month cells, then range selection by focus; otherwise weekend, today and
    // the selected date are applied in turn, the later one winning.
    if (!inMonth) {
        take(Unused);
    } else if (CellSelected(c, r)) {
        take(focused ? Selected : SelInactive);
    } else {
        if (isWeekend(date))
            take(Weekend);
        if (today)
            take(Today);
        if (isSelectedDate && !m_options.testFlag(TCalendarOption::coFrameSelection))
            take(focused ? TCalendarColor::SelectedDate : SelInactive);
    }
    // A per-day colour replaces only the fill; the text colour stays as chosen above.
    const TColor dayColor = GetDayColor(DateTimeValue::toDate(date).dayOfYear());
    if (dayColor != clNone)
        brush = dayColor;
    CanvasDrawing::fillEdges(painter, cell, brush);

    // Grid lines trace month outlines: a left line only on day 1, and a bottom line when the day a
    // week later is in another month, e.g. 25 January, whose +7 is 1 February.
    if (m_options.testFlag(TCalendarOption::coGridLines) && inMonth) {
        const QDate d = DateTimeValue::toDate(date);
        const int l = cell.left(), t = cell.top(), rt = cell.right(), b = cell.bottom();
        if (d.day() == 1)
            CanvasDrawing::polyline(painter, {{l, t}, {l, b + 1}}, m_lineColor);
        CanvasDrawing::polyline(painter, {{l, t}, {rt + 1, t}}, m_lineColor);
        CanvasDrawing::polyline(painter, {{rt, t}, {rt, b + 1}}, m_lineColor);
        if (d.addDays(7).month() != d.month())
            CanvasDrawing::polyline(painter, {{l, b}, {rt + 1, b}}, m_lineColor);
    }
    QRect textRect = cell.adjusted(1, 1, 0, 0);
    // With coFrameSelection the selected date gets a colour-filled rectangle whose inner part,
    // inset by 2 pixels, is refilled with the cell colour, leaving a 2-pixel frame.
    if (inMonth && isSelectedDate && m_options.testFlag(TCalendarOption::coFrameSelection)) {
        const QRect frame = cell.adjusted(1, 1, 0, -1);
        const TColor color = m_background.Color(focused ? TCalendarColor::SelectedDate : SelInactive);
        CanvasDrawing::fillEdges(painter, frame, color);
        CanvasDrawing::fillEdges(painter, frame.adjusted(2, 2, -2, -2), brush);
    }
    QFont numbers = font();
    numbers.setPointSize(m_numberSize);
    numbers.setBold(today);
    painter.setFont(numbers);
    painter.setPen(toQColor(pen));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::number(DateTimeValue::toDate(date).day()));
    separators();
}

void TQZYearCalendar::resizeEvent(QResizeEvent *)
{
    setCellSize();
}

void TQZYearCalendar::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void TQZYearCalendar::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

// Any press resets the anchor first, so a press on a header or empty cell ends a pending range.
void TQZYearCalendar::mousePressEvent(QMouseEvent *event)
{
    if (isVisible())
        setFocus(Qt::MouseFocusReason);
    m_anchor = NoDate;
    int column = 0;
    int row = 0;
    if (!m_geometry.CellAtPos(event->position().toPoint(), column, row) || row < 0)
        return;
    bool inMonth = true;
    const double date = CellToDate(column, row, inMonth);
    if (date == NoDate)
        return;
    const bool left = event->button() == Qt::LeftButton;
    // A right click selects only when nothing is range-selected and coRightClickSel is set.
    const bool right = event->button() == Qt::RightButton && m_selectedCount == 0
                       && m_options.testFlag(TCalendarOption::coRightClickSel);
    if (!left && !right)
        return;
    // SetSelectedDate may clear the selection on a year change, and ClearSelection resets the
    // anchor, so the anchor is set last; a left drag then extends from this day.
    SetSelectedDate(date + timePart(m_selectedDate));
    ClearSelection();
    m_anchor = date;
}

void TQZYearCalendar::mouseMoveEvent(QMouseEvent *event)
{
    int column = 0;
    int row = 0;
    // m_lastCell skips the full selection rebuild while the pointer stays in the same cell.
    if (!m_geometry.CellAtPos(event->position().toPoint(), column, row) || row < 0
        || QPoint(column, row) == m_lastCell)
        return;
    m_lastCell = QPoint(column, row);
    bool inMonth = true;
    const double date = CellToDate(column, row, inMonth);
    if (date != NoDate && (event->buttons() & Qt::LeftButton) && m_anchor != NoDate)
        selectRange(m_anchor, date);
}

void TQZYearCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_anchor = NoDate;
}

// The Shift key alone is ignored so pressing it does not reach the base class; ArrowKeyDayStep
// returns 0 for keys that do not move the date.
void TQZYearCalendar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        return;
    const int step = ArrowKeyDayStep(event->key());
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The first Shift step only sets the anchor at the current day; later steps select anchor to
    // current date before moving, so the range lags one step until the key is released.
    if (event->modifiers() & Qt::ShiftModifier) {
        if (m_anchor != NoDate)
            selectRange(m_anchor, m_selectedDate);
        else
            m_anchor = std::floor(m_selectedDate);
    } else if (m_anchor != NoDate) {
        ClearSelection();
    }
    SetSelectedDate(m_selectedDate + step);
    event->accept();
}

void TQZYearCalendar::keyReleaseEvent(QKeyEvent *event)
{
    // On release with Shift held, the range catches up to the date just moved to.
    if (event->key() != Qt::Key_Shift && (event->modifiers() & Qt::ShiftModifier) && m_anchor != NoDate)
        selectRange(m_anchor, m_selectedDate);
    QWidget::keyReleaseEvent(event);
}

void TQZYearCalendar::wheelEvent(QWheelEvent *event)
{
    // Without bars the event is ignored so a parent can scroll.
    if (!m_hBar && !m_vBar) {
        event->ignore();
        return;
    }
    const int lines = QApplication::wheelScrollLines();
    // The step is negative so wheeling up lowers the offset; with 3 scroll lines a notch moves 6
    // pixels, or 18 with Ctrl.
    const int step = lines * ((event->modifiers() & Qt::ControlModifier) ? -6 : -2);
    // Deltas collect until a 120-unit notch: three events of 40 scroll once, on the third.
    // Division truncates toward zero, so -150 gives -1 notch and keeps -30.
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches == 0)
        return;
    // Shift turns the wheel into horizontal scrolling.
    if (event->modifiers() & Qt::ShiftModifier)
        scrollTo(m_geometry.HScroll + step * notches, m_geometry.VScroll);
    else
        scrollTo(m_geometry.HScroll, m_geometry.VScroll + step * notches);
    event->accept();
}
