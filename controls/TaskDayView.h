#pragma once

#include "controls/calendar/CalendarData.h"

#include <QFlags>
#include <QTimer>
#include <QTreeWidget>

class TTask;

enum class TTaskViewOption {
    tvShowDone = 0x1,
    // The view and the calendar data show the same date.
    tvSyncDate = 0x2,
};
Q_DECLARE_FLAGS(TTaskViewOptions, TTaskViewOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTaskViewOptions)

// The tasks of one day as a report list, sorted by a column and optionally by
// status first.
class TTaskDayView : public QTreeWidget, public TCalendarDataControl
{
    Q_OBJECT

public:
    explicit TTaskDayView(QWidget *parent = nullptr);
    ~TTaskDayView() override;

    [[nodiscard]] TCalendarData *Data() const { return m_data; }
    void SetData(TCalendarData *data);
    [[nodiscard]] double Date() const { return m_date; }
    void SetDate(double date);
    [[nodiscard]] TTaskViewOptions Options() const { return m_options; }
    void SetOptions(TTaskViewOptions options);
    // The column to sort by (1 date .. 11 users); negative puts the status first.
    [[nodiscard]] int SortKey() const { return m_sortKey; }
    void SetSortKey(int key);
    // Milliseconds a refresh waits before sorting; 0 sorts at once.
    [[nodiscard]] int SortDelay() const { return m_sortDelay; }
    void SetSortDelay(int milliseconds) { m_sortDelay = std::max(0, milliseconds); }

    void Fill(bool rebuild);
    void SortTasks();
    void SyncSelection(bool force);
    void AutoWidth(bool force);
    [[nodiscard]] static TTask *TaskOf(const QTreeWidgetItem *item);

    // TCalendarDataControl
    void CalendarNotify(TCalendarData *data, int kind) override;
    void CalendarDataDestroyed(TCalendarData *data) override;

Q_SIGNALS:
    void OnDateChange();

private:
    void fillItem(QTreeWidgetItem *row, TTask *task);

    TCalendarData *m_data = nullptr;
    double m_date = 0;
    int m_referenceDay = 0;
    TTaskViewOptions m_options;
    int m_sortKey = 0;
    int m_sortDelay = 0;
    QTimer m_sortTimer;
    bool m_destroying = false;
};
