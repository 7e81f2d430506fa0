/*
 * Serves as the tree-widget base for day views linked to a TCalendarData. It registers with the
 * data, keeps its own date, and refills or resynchronises the selection when the data notifies it.
 * While syncsDate is true, the date moves both ways: SetDate pushes it to the data, and date
 * notifications pull it back. autoWidth and sortRows are layout and ordering helpers for
 * subclasses.
 */
#include "CalendarDayView.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

TCalendarDayView::TCalendarDayView(const QStringList &columns, QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setHeaderLabels(columns);
    // The floor drops the time of day and keeps the day number.
    m_date = std::floor(Clock::today());
}

TCalendarDayView::~TCalendarDayView()
{
    // The flag makes any SetDate during teardown return at once.
    m_destroying = true;
    if (m_data)
        m_data->RemoveControl(this);
}

void TCalendarDayView::SetData(TCalendarData *data)
{
    if (data == m_data)
        return;
    if (m_data)
        m_data->RemoveControl(this);
    m_data = data;
    dataLinked(data != nullptr);
    if (!data)
        return;
    data->AddControl(this);
    // On linking, the view's date is pushed to the data, not the other way round.
    if (syncsDate())
        data->SetDate(m_date);
    Fill(true);
}

void TCalendarDayView::SetDate(double date)
{
    if (date == m_date || m_destroying)
        return;
    m_date = date;
    if (m_data && syncsDate())
        m_data->SetDate(date);
    Fill(true);
    Q_EMIT OnDateChange();
}

void TCalendarDayView::CalendarNotify(TCalendarData *data, int kind)
{
    if (data != m_data)
        return;
    switch (kind) {
    case 1:
        // Only whole days are compared: 45000.25 against 45000.75 causes no refill, so an echo of
        // this view's own SetDate does not fill twice.
        if (syncsDate() && std::floor(data->Date()) != std::floor(m_date)) {
            m_date = data->Date();
            Fill(true);
            Q_EMIT OnDateChange();
        }
        break;
    case 2:
    // Kinds 2 and 3 only resynchronise the selection, kinds 0, 4 and 5 refill, and any other kind
    // is ignored.
    case 3: SyncSelection(false); break;
    case 0:
    case 4:
    case 5: Fill(true); break;
    default: break;
    }
}

void TCalendarDayView::CalendarDataDestroyed(TCalendarData *data)
{
    if (data != m_data)
        return;
    // RemoveControl is not called because the data is being destroyed.
    m_data = nullptr;
    dataLinked(false);
    clear();
}

void TCalendarDayView::autoWidth(int textColumn, int reserve)
{
    const QFontMetrics metrics(font());
    int others = 0;
    for (int c = 0; c < columnCount(); ++c) {
        int widest = metrics.horizontalAdvance(headerItem()->text(c));
        for (int i = 0; i < topLevelItemCount(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(topLevelItem(i)->text(c)));
        // Each column is as wide as its widest text, header included, plus 20 pixels, and never
        // less than 10.
        setColumnWidth(c, std::max(10, widest + 20));
        if (c != textColumn)
            others += columnWidth(c);
    }
    // Space left over goes to the text column, and only if that widens it. For example, a viewport
    // of 600 with 350 in other columns and a reserve of 20 leaves 230, so a 180-wide text column
    // becomes 230.
    const int rest = viewport()->width() - others - reserve;
    if (rest > columnWidth(textColumn))
        setColumnWidth(textColumn, rest);
}

void TCalendarDayView::sortRows(const std::function<int(const QTreeWidgetItem *, const QTreeWidgetItem *)> &compare)
{
    QList<QTreeWidgetItem *> rows;
    while (topLevelItemCount() > 0)
        rows.append(takeTopLevelItem(0));
    // compare returns a negative number when x comes first; the stable sort keeps equal rows in
    // their earlier order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&compare](const QTreeWidgetItem *x, const QTreeWidgetItem *y) { return compare(x, y) < 0; });
    addTopLevelItems(rows);
}
