#pragma once

#include "CalendarDayView.h"

#include <QFlags>
#include <QTimer>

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
class TTaskDayView : public TCalendarDayView
{
    Q_OBJECT

public:
    explicit TTaskDayView(QWidget *parent = nullptr);

    [[nodiscard]] TTaskViewOptions Options() const { return m_options; }
    void SetOptions(TTaskViewOptions options);
    // The column to sort by (1 date .. 11 users); negative puts the status first.
    [[nodiscard]] int SortKey() const { return m_sortKey; }
    void SetSortKey(int key);
    // Milliseconds a refresh waits before sorting; 0 sorts at once.
    [[nodiscard]] int SortDelay() const { return m_sortDelay; }
    void SetSortDelay(int milliseconds) { m_sortDelay = std::max(0, milliseconds); }

    void Fill(bool rebuild) override;
    void SortTasks();
    void SyncSelection(bool force) override;
    void AutoWidth(bool force);
    [[nodiscard]] static TTask *TaskOf(const QTreeWidgetItem *item);

protected:
    [[nodiscard]] bool syncsDate() const override { return m_options.testFlag(TTaskViewOption::tvSyncDate); }

private:
    void fillItem(QTreeWidgetItem *row, TTask *task);

    int m_referenceDay = 0;
    TTaskViewOptions m_options;
    int m_sortKey = 0;
    int m_sortDelay = 0;
    QTimer m_sortTimer;
};
