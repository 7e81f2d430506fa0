#include "TaskDayView.h"

#include "controls/calendar/Tasks.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QHeaderView>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TaskRole = Qt::UserRole;

int compareTexts(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

int compareNumbers(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int daysToDue(const TTask &task, int referenceDay)
{
    if (task.WeekdayRule.Weekdays != 0)
        return 0;
    // Tasks without a due date come after those with one.
    if (task.DueDate == 0 || task.DueDate == NoDay)
        return 1000;
    return task.DueDate - referenceDay;
}

int compareTasks(const TTask &a, const TTask &b, int key, int referenceDay)
{
    const int column = std::abs(key) & 0x7F;
    int result = 0;
    if (key <= 0)
        result = compareNumbers(a.Status, b.Status);
    if (result == 0) {
        switch (column) {
        case 1: result = compareNumbers(a.Date, b.Date); break;
        case 2: result = compareTexts(a.Category, b.Category); break;
        case 3: result = compareTexts(a.Text, b.Text); break;
        case 4: result = compareTexts(a.Location, b.Location); break;
        case 5: result = compareTexts(a.Attendees, b.Attendees); break;
        case 6: result = compareTexts(a.Contact, b.Contact); break;
        case 7: result = compareNumbers(a.DueDate, b.DueDate); break;
        case 8: result = compareTexts(a.Link, b.Link); break;
        case 9: result = compareNumbers(a.Priority, b.Priority); break;
        case 10:
            result = compareNumbers(a.AlarmState, b.AlarmState);
            if (result == 0)
                result = compareNumbers(a.Alarm.Offset, b.Alarm.Offset);
            break;
        case 11: result = compareTexts(a.Users, b.Users); break;
        default: break;
        }
    }
    if (result == 0)
        result = column == 9 ? compareNumbers(a.Status, b.Status) : compareNumbers(a.Priority, b.Priority);
    if (result == 0 && column != 7)
        result = compareNumbers(daysToDue(a, referenceDay), daysToDue(b, referenceDay));
    if (result == 0 && column != 2)
        result = compareTexts(a.Category, b.Category);
    if (result == 0 && column != 3)
        result = compareTexts(a.Text, b.Text);
    return result;
}

QString dayText(int dayNumber, double reference)
{
    QString text;
    if (dayNumber != NoDay && dayNumber != 0)
        DayText(QString(), text, dayNumber, reference);
    return text;
}

}

TTaskDayView::TTaskDayView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Kategorie"), QStringLiteral("Text"),
                     QStringLiteral("Ort"), QStringLiteral("Teilnehmer"), QStringLiteral("Kontakt"),
                     QStringLiteral("Erl.-Datum"), QStringLiteral("Alarm"), QStringLiteral("Benutzer")});
    m_sortTimer.setSingleShot(true);
    connect(&m_sortTimer, &QTimer::timeout, this, [this] {
        SortTasks();
        AutoWidth(true);
    });
    m_date = std::floor(Clock::today());
}

TTaskDayView::~TTaskDayView()
{
    m_destroying = true;
    SetData(nullptr);
}

void TTaskDayView::SetData(TCalendarData *data)
{
    if (data == m_data)
        return;
    if (m_data)
        m_data->RemoveControl(this);
    m_data = data;
    if (!data)
        return;
    data->AddControl(this);
    if (m_options.testFlag(TTaskViewOption::tvSyncDate))
        data->SetDate(m_date);
    if (!m_destroying)
        Fill(true);
}

void TTaskDayView::SetDate(double date)
{
    if (date == m_date || m_destroying)
        return;
    m_date = date;
    if (m_data && m_options.testFlag(TTaskViewOption::tvSyncDate))
        m_data->SetDate(date);
    Fill(true);
    Q_EMIT OnDateChange();
}

void TTaskDayView::SetOptions(TTaskViewOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    Fill(true);
}

void TTaskDayView::SetSortKey(int key)
{
    if (key == m_sortKey)
        return;
    m_sortKey = key;
    SortTasks();
}

void TTaskDayView::CalendarNotify(TCalendarData *data, int kind)
{
    if (data != m_data)
        return;
    switch (kind) {
    case 1:
        if (m_options.testFlag(TTaskViewOption::tvSyncDate) && std::floor(data->Date()) != std::floor(m_date)) {
            m_date = data->Date();
            Fill(true);
            Q_EMIT OnDateChange();
        }
        break;
    case 2:
    case 3: SyncSelection(false); break;
    case 0:
    case 4:
    case 5: Fill(true); break;
    default: break;
    }
}

void TTaskDayView::CalendarDataDestroyed(TCalendarData *data)
{
    if (data != m_data)
        return;
    m_data = nullptr;
    clear();
}

TTask *TTaskDayView::TaskOf(const QTreeWidgetItem *item)
{
    return item ? static_cast<TTask *>(item->data(0, TaskRole).value<void *>()) : nullptr;
}

void TTaskDayView::Fill(bool rebuild)
{
    if (m_destroying)
        return;
    const QSignalBlocker blocker(selectionModel());
    setUpdatesEnabled(false);
    if (rebuild)
        clear();
    TTaskList *tasks = m_data ? m_data->Tasks() : nullptr;
    if (tasks) {
        const int day = DateTimeValue::dayNumber(m_date);
        if (rebuild) {
            const bool filtered = tasks->Filter() && tasks->Filter()->Active();
            for (int i = 0; i < tasks->Count(); ++i) {
                TTask *task = tasks->Items(i);
                TTaskShowResult shown;
                if (task->ShowsOn(filtered, m_options.testFlag(TTaskViewOption::tvShowDone), shown, 0,
                                  tasks->ListOptions(), day)
                    && shown.Shown)
                    fillItem(new QTreeWidgetItem(this), task);
            }
        } else {
            for (int i = 0; i < topLevelItemCount(); ++i)
                fillItem(topLevelItem(i), TaskOf(topLevelItem(i)));
        }
        if (topLevelItemCount() > 1) {
            m_referenceDay = day;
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

void TTaskDayView::fillItem(QTreeWidgetItem *row, TTask *task)
{
    if (!task)
        return;
    row->setText(0, dayText(task->Date, m_date));
    row->setText(1, task->Category);
    row->setText(2, task->Text);
    row->setText(3, task->Location);
    row->setText(4, task->Attendees);
    row->setText(5, task->Contact);
    row->setText(6, dayText(task->DueDate, m_date));
    QString alarm;
    if (task->Alarm.Kind >= 0)
        SpanText(alarm, task->Alarm.Offset);
    row->setText(7, alarm);
    row->setText(8, task->Users);
    row->setData(0, TaskRole, QVariant::fromValue(static_cast<void *>(task)));
}

void TTaskDayView::SortTasks()
{
    m_sortTimer.stop();
    const TTask *selected = TaskOf(currentItem());
    QList<QTreeWidgetItem *> rows;
    while (topLevelItemCount() > 0)
        rows.append(takeTopLevelItem(0));
    const int key = m_sortKey;
    const int reference = m_referenceDay;
    std::stable_sort(rows.begin(), rows.end(), [key, reference](QTreeWidgetItem *x, QTreeWidgetItem *y) {
        const TTask *a = TaskOf(x);
        const TTask *b = TaskOf(y);
        return a && b && compareTasks(*a, *b, key, reference) < 0;
    });
    addTopLevelItems(rows);
    for (QTreeWidgetItem *row : rows) {
        if (selected && TaskOf(row) == selected)
            setCurrentItem(row);
    }
}

void TTaskDayView::AutoWidth(bool force)
{
    if (!force)
        return;
    const QFontMetrics metrics(font());
    int others = 0;
    for (int c = 0; c < columnCount(); ++c) {
        int widest = metrics.horizontalAdvance(headerItem()->text(c));
        for (int i = 0; i < topLevelItemCount(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(topLevelItem(i)->text(c)));
        setColumnWidth(c, std::max(10, widest + 20));
        if (c != 2)
            others += columnWidth(c);
    }
    // The text column takes what the others leave.
    const int rest = viewport()->width() - others - columnCount() - 10;
    if (rest > columnWidth(2))
        setColumnWidth(2, rest);
}

void TTaskDayView::SyncSelection(bool force)
{
    if (!force && hasFocus())
        return;
    if (!m_data || !m_data->Tasks() || topLevelItemCount() == 0)
        return;
    const QSignalBlocker blocker(selectionModel());
    const int selectedID = m_data->SelectedTaskIndex();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        const TTask *task = TaskOf(row);
        const bool selected = task && task->ID == selectedID;
        row->setSelected(selected);
        if (selected)
            scrollToItem(row);
    }
}
