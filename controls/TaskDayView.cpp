/*
 * Shows a day's tasks as rows of a tree widget, and each row holds a pointer to its TTask in
 * column 0 under TaskRole. Fill builds or refreshes the rows, then orders them with compareTasks
 * through sortRows, either at once or, for a refresh with a sort delay, when the single-shot timer
 * fires. SortTasks reads the shared sort key and reference day. SyncSelection then selects the
 * rows whose task ID matches the calendar data's selection. Selection signals stay blocked while
 * rows are rebuilt or reselected.
 */
#include "TaskDayView.h"

#include "controls/calendar/Tasks.h"
#include "platform/DateTimeValue.h"

#include <QHeaderView>

#include <algorithm>
#include <cmath>

namespace {

// Role under which column 0 of each row holds its task pointer, read back by TaskOf.
constexpr int TaskRole = Qt::UserRole;

// Days from the reference day to the due date, used as a tie-breaker. A task due on day 105 with
// reference 100 gives 5, and an overdue one gives a negative number that sorts first. A task with
// a weekday rule counts as due on the reference day.
int daysToDue(const TTask &task, int referenceDay)
{
    if (task.WeekdayRule.Weekdays != 0)
        return 0;
    // Tasks without a due date come after those with one.
    if (task.DueDate == 0 || task.DueDate == NoDay)
        return 1000;
    return task.DueDate - referenceDay;
}

// Orders two tasks through the numbers and texts helpers: by status first when key is zero or
// negative, then by the chosen column, then by tie-breakers that skip the column already compared.
int compareTasks(const TTask &a, const TTask &b, int key, int referenceDay)
{
    using DayViewOrder::numbers;
    using DayViewOrder::texts;
    // The sign of key only chooses status first, so -3 and 3 both sort by text (column 3), and a
    // key of 0 sorts by status and the tie-breakers alone.
    const int column = std::abs(key) & 0x7F;
    int result = 0;
    if (key <= 0)
        result = numbers(a.Status, b.Status);
    if (result == 0) {
        switch (column) {
        case 1: result = numbers(a.Date, b.Date); break;
        case 2: result = texts(a.Category, b.Category); break;
        case 3: result = texts(a.Text, b.Text); break;
        case 4: result = texts(a.Location, b.Location); break;
        case 5: result = texts(a.Attendees, b.Attendees); break;
        case 6: result = texts(a.Contact, b.Contact); break;
        case 7: result = numbers(a.DueDate, b.DueDate); break;
        case 8: result = texts(a.Link, b.Link); break;
        case 9: result = numbers(a.Priority, b.Priority); break;
        case 10:
            result = numbers(a.AlarmState, b.AlarmState);
            if (result == 0)
                result = numbers(a.Alarm.Offset, b.Alarm.Offset);
            break;
        case 11: result = texts(a.Users, b.Users); break;
        default: break;
        }
    }
    // Priority is the next tie-breaker; when priority was the column (9), status takes its place.
    if (result == 0)
        result = column == 9 ? numbers(a.Status, b.Status) : numbers(a.Priority, b.Priority);
    // For key -3 the full chain is status, text, priority, days to due, then category; the text
    // step below is skipped.
    if (result == 0 && column != 7)
        result = numbers(daysToDue(a, referenceDay), daysToDue(b, referenceDay));
    if (result == 0 && column != 2)
        result = texts(a.Category, b.Category);
    if (result == 0 && column != 3)
        result = texts(a.Text, b.Text);
    return result;
}

// Empty for no day (NoDay or 0); any other day is formatted by DayText relative to the view's
// date.
QString dayText(int dayNumber, double reference)
{
    QString text;
    if (dayNumber != NoDay && dayNumber != 0)
        DayText(QString(), text, dayNumber, reference);
    return text;
}

}

// Nine visible columns whose sort numbers are 1 to 7 for the first seven, 10 for Alarm and 11 for
// Benutzer, so sort keys 8 and 9 order by fields the view does not show.
TTaskDayView::TTaskDayView(QWidget *parent)
    : TCalendarDayView({QStringLiteral("Datum"), QStringLiteral("Kategorie"), QStringLiteral("Text"),
                        QStringLiteral("Ort"), QStringLiteral("Teilnehmer"), QStringLiteral("Kontakt"),
                        QStringLiteral("Erl.-Datum"), QStringLiteral("Alarm"), QStringLiteral("Benutzer")},
                       parent)
{
    m_sortTimer.setSingleShot(true);
    // A delayed sort also recomputes the column widths, as the immediate path in Fill does.
    connect(&m_sortTimer, &QTimer::timeout, this, [this] {
        SortTasks();
        AutoWidth(true);
    });
}

void TTaskDayView::SetOptions(TTaskViewOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    // A full rebuild, because tvShowDone changes which tasks ShowsOn lets in.
    Fill(true);
}

void TTaskDayView::SetSortKey(int key)
{
    if (key == m_sortKey)
        return;
    m_sortKey = key;
    // Resorts at once, without the sort delay.
    SortTasks();
}

TTask *TTaskDayView::TaskOf(const QTreeWidgetItem *item)
{
    // The pointer stored by fillItem; null for a null item.
    return item ? static_cast<TTask *>(item->data(0, TaskRole).value<void *>()) : nullptr;
}

void TTaskDayView::Fill(bool rebuild)
{
    if (destroying())
        return;
    // Keeps clear() and the new rows from emitting selection changes; SyncSelection at the end
    // sets the selection from the data instead.
    const QSignalBlocker blocker(selectionModel());
    setUpdatesEnabled(false);
    if (rebuild)
        clear();
    TTaskList *tasks = Data() ? Data()->Tasks() : nullptr;
    if (tasks) {
        const int day = DateTimeValue::dayNumber(Date());
        if (rebuild) {
            const bool filtered = tasks->Filter() && tasks->Filter()->Active();
            for (int i = 0; i < tasks->Count(); ++i) {
                TTask *task = tasks->Items(i);
                TTaskShowResult shown;
                // A task gets a row only when ShowsOn accepts it for the view's day and reports it
                // as shown; done tasks are included only with tvShowDone.
                if (task->ShowsOn(filtered, m_options.testFlag(TTaskViewOption::tvShowDone), shown, 0,
                                  tasks->ListOptions(), day)
                    && shown.Shown)
                    fillItem(new QTreeWidgetItem(this), task);
            }
        } else {
            // Without a rebuild the rows keep their task pointers and only their texts are
            // rewritten, so the tasks behind those pointers must still exist.
            for (int i = 0; i < topLevelItemCount(); ++i)
                fillItem(topLevelItem(i), TaskOf(topLevelItem(i)));
        }
        // A single row needs no sort; the reference day is stored for the days-to-due order in
        // compareTasks.
        if (topLevelItemCount() > 1) {
            m_referenceDay = day;
            // Restarting the timer on each refresh means repeated refreshes within the delay end
            // in a single sort.
            if (!rebuild && m_sortDelay > 0) {
                m_sortTimer.start(m_sortDelay);
            } else {
                SortTasks();
                AutoWidth(true);
            }
        }
    }
    setUpdatesEnabled(true);
    SyncSelection(true);
}

// Column texts follow the header order set in the constructor; a null task leaves the row
// unchanged.
void TTaskDayView::fillItem(QTreeWidgetItem *row, TTask *task)
{
    if (!task)
        return;
    row->setText(0, dayText(task->Date, Date()));
    row->setText(1, task->Category);
    row->setText(2, task->Text);
    row->setText(3, task->Location);
    row->setText(4, task->Attendees);
    row->setText(5, task->Contact);
    row->setText(6, dayText(task->DueDate, Date()));
    QString alarm;
    // A negative alarm kind leaves the Alarm column empty.
    if (task->Alarm.Kind >= 0)
        SpanText(alarm, task->Alarm.Offset);
    row->setText(7, alarm);
    row->setText(8, task->Users);
    row->setData(0, TaskRole, QVariant::fromValue(static_cast<void *>(task)));
}

void TTaskDayView::SortTasks()
{
    // Stops a pending delayed sort, which would otherwise sort a second time.
    m_sortTimer.stop();
    // Rows move while sorting, so the current task is remembered by pointer and its row is made
    // current again afterwards.
    const TTask *selected = TaskOf(currentItem());
    const int key = m_sortKey;
    const int reference = m_referenceDay;
    sortRows([key, reference](const QTreeWidgetItem *x, const QTreeWidgetItem *y) {
        const TTask *a = TaskOf(x);
        const TTask *b = TaskOf(y);
        // A row without a task compares equal to any other row.
        return a && b ? compareTasks(*a, *b, key, reference) : 0;
    });
    for (int i = 0; selected && i < topLevelItemCount(); ++i) {
        if (TaskOf(topLevelItem(i)) == selected)
            setCurrentItem(topLevelItem(i));
    }
}

void TTaskDayView::AutoWidth(bool force)
{
    if (force)
        autoWidth(2, columnCount() + 10);
}

void TTaskDayView::SyncSelection(bool force)
{
    // Does nothing unless selectionForced allows it, the data has a task list and there are rows.
    if (!selectionForced(force) || !Data() || !Data()->Tasks() || topLevelItemCount() == 0)
        return;
    // Keeps the selection set here from being emitted as selection changes.
    const QSignalBlocker blocker(selectionModel());
    const int selectedID = Data()->SelectedTaskIndex();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        const TTask *task = TaskOf(row);
        // Each row whose task ID matches is selected and scrolled to, and every other row is
        // deselected.
        const bool selected = task && task->ID == selectedID;
        row->setSelected(selected);
        if (selected)
            scrollToItem(row);
    }
}
