/*
 * Paints a month calendar whose layout and state live in a TMonthCalendarCore: the core says which
 * rows hold the title, day names, weeks and today text, what each cell shows and which day it is.
 * This widget turns its size and the core's row and column counts into pixel cells, and feeds
 * mouse and arrow-key input back into the core. The core's callbacks are relayed as signals, and
 * its invalidate hook schedules a repaint. Painting runs background, optional grid lines, the
 * cells, then the merged title and today strips.
 */
#include "QZCalendar.h"

#include "CalendarKeys.h"
#include "CanvasDrawing.h"

#include "controls/calendar/CalendarUtils.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/DateText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int GridLineWidth = 1;

enum Arrow { PrevYearArrow, PrevMonthArrow, NextMonthArrow, NextYearArrow };

}

TQZCalendar::TQZCalendar(QWidget *parent) : QWidget(parent)
{
    // Strong focus lets a click or Tab give the widget focus, so the arrow keys reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    resize(192, 115);
    m_core.OnBeforeChange = [this](TMonthCalendarCore *) { Q_EMIT OnBeforeChange(); };
    m_core.OnChange = [this](TMonthCalendarCore *) { Q_EMIT OnChange(); };
    m_core.OnMonthChange = [this](TMonthCalendarCore *) { Q_EMIT OnMonthChange(); };
    m_core.OnYearChange = [this](TMonthCalendarCore *) { Q_EMIT OnYearChange(); };
    m_core.OnInvalidate = [this](TMonthCalendarCore *) { update(); };
}

void TQZCalendar::SetBackgroundColors(const QZCal::TCalendarColors &colors)
{
    m_background = colors;
    update();
}

void TQZCalendar::SetTextColors(const QZCal::TCalendarColors &colors)
{
    m_text = colors;
    update();
}

void TQZCalendar::SetDrawStyle(QZCal::TCalendarDrawStyle style)
{
    m_drawStyle = style;
    update();
}

// Each cell is followed by one line pixel, so the pitch is width plus one; e.g. a 192-pixel width
// with 10 rows and 8 columns gives (192 - 10) / 8 = 22, a pitch of 23. The floor of 1 keeps the
// divisions in cellAt valid on a tiny widget.
int TQZCalendar::columnWidth() const
{
    // As the grid always sized its cells: the row count stands for the line count both ways.
    return std::max(1, (width() - m_core.RowCount() * GridLineWidth) / std::max(1, m_core.ColumnCount()));
}

int TQZCalendar::rowHeight() const
{
    return std::max(1, (height() - m_core.RowCount() * GridLineWidth) / std::max(1, m_core.RowCount()));
}

QRect TQZCalendar::CellRect(int column, int row) const
{
    const int w = columnWidth();
    const int h = rowHeight();
    return QRect(column * (w + GridLineWidth), row * (h + GridLineWidth), w, h);
}

// Inverse of CellRect: dividing by the pitch maps a grid-line pixel to the cell before it, e.g.
// with 22-pixel columns x = 22 gives column 0 and x = 23 gives column 1.
QPoint TQZCalendar::cellAt(QPoint pos) const
{
    if (pos.x() < 0 || pos.y() < 0)
        return {-1, -1};
    const int column = pos.x() / (columnWidth() + GridLineWidth);
    const int row = pos.y() / (rowHeight() + GridLineWidth);
    // Integer rounding in the cell sizes leaves spare pixels at the right and bottom; points there
    // give (-1, -1), as negative ones do.
    if (column >= m_core.ColumnCount() || row >= m_core.RowCount())
        return {-1, -1};
    return {column, row};
}

double TQZCalendar::DateAtPos(QPoint pos) const
{
    const QPoint cell = cellAt(pos);
    if (cell.x() < 0)
        return -1;
    return m_core.DateOfCell(cell.x(), cell.y());
}

void TQZCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The whole widget is first filled with the grid colour, which shows through the line pixels
    // when grid lines are off.
    const TColor gridColor = m_drawStyle == QZCal::TCalendarDrawStyle::cdsMonoGrid ? clWindow : m_background.Standard;
    CanvasDrawing::fillEdges(painter, rect(), gridColor);
    if (CalendarOptions().testFlag(QZCal::coGridLines)) {
        const TColor line = clBtnFace;
        // Lines run up to ColumnCount inclusive, so one also closes the last column; line c sits
        // on the pixel right after cell c - 1.
        for (int c = 1; c <= m_core.ColumnCount(); ++c) {
            const int x = c * (columnWidth() + GridLineWidth) - GridLineWidth;
            CanvasDrawing::fillEdges(painter, CanvasDrawing::edges(x, 0, x + GridLineWidth, height()), line);
        }
        for (int r = 1; r <= m_core.RowCount(); ++r) {
            const int y = r * (rowHeight() + GridLineWidth) - GridLineWidth;
            CanvasDrawing::fillEdges(painter, CanvasDrawing::edges(0, y, width(), y + GridLineWidth), line);
        }
    }
    // The today row and the title's middle cells are skipped by drawCell and painted afterwards as
    // merged strips covering the lines between them.
    for (int r = 0; r < m_core.RowCount(); ++r) {
        for (int c = 0; c < m_core.ColumnCount(); ++c)
            drawCell(painter, c, r);
    }
    if (m_core.TitleRow() >= 0)
        drawTitle(painter);
    if (m_core.TodayRow() >= 0)
        drawTodayRow(painter);
}

void TQZCalendar::drawTitle(QPainter &painter) const
{
    const int row = m_core.TitleRow();
    const bool mono = m_drawStyle == QZCal::TCalendarDrawStyle::cdsMonoGrid;
    // The title spans columns 2 to ColumnCount - 3, leaving two arrow cells at each end; the extra
    // pixel covers the line after the last merged cell.
    const QRect area = CellRect(2, row).united(CellRect(m_core.ColumnCount() - 3, row)).adjusted(0, 0, 1, 0);
    CanvasDrawing::fillEdges(painter, area, mono ? clWindow : m_background.Headers);
    const QDate date = DateTimeValue::toDate(Date());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(toQColor(m_text.Headers));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                     GermanShortMonthNames[std::size_t(date.month() - 1)] + QLatin1Char(' ')
                         + QString::number(date.year()));
    CanvasDrawing::polyline(painter, {area.bottomLeft(), area.bottomRight() + QPoint(1, 0)}, clBlack);
    painter.setFont(font());
}

void TQZCalendar::drawTodayRow(QPainter &painter) const
{
    const int row = m_core.TodayRow();
    const bool mono = m_drawStyle == QZCal::TCalendarDrawStyle::cdsMonoGrid;
    // The fill reaches one pixel further right and down to hide the grid lines around the strip.
    const QRect area = CellRect(0, row).united(CellRect(m_core.ColumnCount() - 1, row));
    CanvasDrawing::fillEdges(painter, area.adjusted(0, 0, 1, 1), mono ? clWindow : m_background.Today);
    painter.setPen(toQColor(m_text.Today));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, TMonthCalendarCore::TodayText());
    CanvasDrawing::polyline(painter, {area.topLeft(), area.topRight() + QPoint(1, 0)}, clBlack);
}

void TQZCalendar::drawArrow(QPainter &painter, const QRect &rect, int arrow) const
{
    const QPoint c = rect.center();
    const TColor color = m_text.Headers;
    // s is each triangle's half-height, a quarter of the cell's shorter side but at least 2: a 22
    // x 10 cell gives s = 2, a triangle from x - 1 to x + 2 and from y - 2 to y + 3.
    const int s = std::max(2, std::min(rect.width(), rect.height()) / 4);
    auto triangle = [&](int x, bool left) {
        if (left)
            CanvasDrawing::fillPolygon(painter, {{x - s / 2, c.y()}, {x + s / 2 + 1, c.y() - s}, {x + s / 2 + 1, c.y() + s + 1}}, color);
        else
            CanvasDrawing::fillPolygon(painter, {{x + s / 2 + 1, c.y()}, {x - s / 2, c.y() - s}, {x - s / 2, c.y() + s + 1}}, color);
    };
    const bool left = arrow == PrevYearArrow || arrow == PrevMonthArrow;
    if (arrow == PrevYearArrow || arrow == NextYearArrow) {
        triangle(c.x() - s / 2 - 1, left);
        triangle(c.x() + s / 2 + 1, left);
    } else {
        triangle(c.x(), left);
    }
}

void TQZCalendar::drawCell(QPainter &painter, int c, int r)
{
    const TMonthCalendarCore &core = m_core;
    if (r == core.TodayRow() || (r == core.TitleRow() && c >= 2 && c <= core.ColumnCount() - 3))
        return;
    const bool mono = m_drawStyle == QZCal::TCalendarDrawStyle::cdsMonoGrid;
    const bool buttons = m_drawStyle == QZCal::TCalendarDrawStyle::cdsButtons;
    const bool weekRow = r >= core.FirstWeekRow() && r < core.FirstWeekRow() + 6;
    const bool current = weekRow && c == core.DateColumn() && r == core.DateRow();
    const bool weekNumberCell = core.WeekNumberColumn() >= 0 && c == core.WeekNumberColumn() && r >= core.FirstWeekRow();
    QRect cell = CellRect(c, r);
    // open stays true while the cell may still take state colours; header and button fills, and a
    // selection without frame, close it.
    bool open = true;
    painter.setFont(font());

    if (!mono && (buttons || r == core.DayNamesRow() || c == core.WeekNumberColumn() || r == core.TitleRow())) {
        CanvasDrawing::fillEdges(painter, cell.adjusted(0, 0, 1, 1), weekNumberCell ? m_background.Weeks : m_background.Headers);
        if (buttons || r == core.TitleRow()) {
            const bool pressed = m_pressedCell == QPoint(c, r) || current;
            CanvasDrawing::drawEdge(painter, cell.adjusted(0, 0, 1, 1), pressed);
        }
        open = false;
    }
    if (r == core.TitleRow()) {
        // Only end cells reach here: columns 0 and 1 are previous year and month, FirstDayColumn()
        // + 5 is next month, any other next year.
        const int arrow = c == 0 ? PrevYearArrow : c == 1 ? PrevMonthArrow
                          : c == core.FirstDayColumn() + 5 ? NextMonthArrow : NextYearArrow;
        drawArrow(painter, cell, arrow);
        return;
    }
    const QString text = core.CellText(c, r);
    if (mono) {
        painter.setPen(toQColor(clWindowText));
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
        return;
    }

    const int day = core.CellToDay(c, r);
    TColor brush = m_background.Standard;
    TColor pen = m_text.Standard;
    bool bold = false;
    // take switches both background and text to one slot; later slots win, so a mark overrides a
    // holiday, which overrides today, which overrides a weekend.
    auto take = [&](TColor QZCal::TCalendarColors::*member) {
        brush = m_background.*member;
        pen = m_text.*member;
    };
    if (current && open) {
        // With frame selection the cell is inset once and filled with the selection colour, then
        // inset again, so the day fill below leaves a one-pixel selected frame.
        if (CalendarOptions().testFlag(QZCal::coFrameSelection)) {
            cell.adjust(1, 1, -1, -1);
            const QRect outer = cell;
            CanvasDrawing::fillEdges(painter, outer, m_background.Selected);
            cell.adjust(1, 1, -1, -1);
        } else {
            take(&QZCal::TCalendarColors::Selected);
            open = false;
        }
    }
    if (weekNumberCell)
        pen = m_text.Weeks;
    if (day > 0) {
        const double date = MonthStart() + day - 1;
        const int weekday = core.CellWeekDay(c);
        const bool weekend = weekday == 1 || (weekday == 7 && SaturdayAsSunday());
        if (open && weekend)
            take(&QZCal::TCalendarColors::Weekend);
        // Whole day numbers are compared, so time parts do not matter; today and holidays are bold
        // even in a closed cell.
        if (DateTimeValue::dayNumber(date) == DateTimeValue::dayNumber(Clock::today())) {
            bold = true;
            if (open)
                take(&QZCal::TCalendarColors::Today);
        }
        if (m_core.DayHolidayCode(day) > 0) {
            bold = true;
            if (open)
                take(&QZCal::TCalendarColors::Holiday);
        }
        if (open && CalendarOptions().testFlag(QZCal::coShowMarks) && core.Mark(day) != 0)
            take(&QZCal::TCalendarColors::Marked);
        // Button style keeps the header fill and edge drawn above; otherwise only day cells get
        // the chosen background.
        if (!buttons)
            CanvasDrawing::fillEdges(painter, cell, brush);
    }
    QFont f = font();
    f.setBold(bold);
    painter.setFont(f);
    painter.setPen(toQColor(pen));
    painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TQZCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = cellAt(event->position().toPoint());
    // The pressed cell drives the sunken look and is matched on release; a day cell is selected at
    // once, on press.
    m_pressedCell = cell;
    if (cell.x() >= 0 && m_core.CellToDay(cell.x(), cell.y()) > 0)
        m_core.SelectCell(cell.x(), cell.y());
    update();
}

void TQZCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = cellAt(event->position().toPoint());
    // A click counts only when released over the cell it was pressed on, so moving off an arrow
    // cell before release cancels it.
    if (cell.x() >= 0 && cell == m_pressedCell)
        m_core.CellClicked(cell.x(), cell.y());
    m_pressedCell = {-1, -1};
    update();
}

void TQZCalendar::keyPressEvent(QKeyEvent *event)
{
    const int step = ArrowKeyDayStep(event->key());
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_core.SetDate(Date() + step);
    event->accept();
}
