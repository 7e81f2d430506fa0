#pragma once

#include "CalendarDayView.h"

#include "controls/calendar/DayItemList.h"

#include <QFlags>

#include <memory>

enum class TDayViewOption {
    // The years since the first occurrence after the text of birthdays and anniversaries.
    dvShowYears = 0x1,
    dvShowSymbols = 0x2,
    dvShowLink = 0x4,
    // The view and the calendar data show the same date.
    dvSyncDate = 0x8,
    dvSortByTime = 0x10,
};
Q_DECLARE_FLAGS(TDayViewOptions, TDayViewOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDayViewOptions)

// The appointments of one day as a report list: start, text, place, people,
// end, duration, recurrence, alarm, comment and users.
class TAppointmentDayView : public TCalendarDayView
{
    Q_OBJECT

public:
    // Sorts by the program-wide column instead of by the time of a day.
    static constexpr int SortByColumn = -50000;
    // One sort column and direction for every view of the program; direction 2 reverses.
    static int SortColumn;
    static int SortDirection;

    explicit TAppointmentDayView(QWidget *parent = nullptr);

    [[nodiscard]] TDayViewOptions Options() const { return m_options; }
    void SetOptions(TDayViewOptions options);
    // The column showing whether an appointment has a link.
    [[nodiscard]] int LinkColumn() const { return m_linkColumn; }
    void SetLinkColumn(int column) { m_linkColumn = column; }
    [[nodiscard]] const TDayItemList *DayItems() const { return m_dayItems.get(); }

    void Fill(bool rebuild) override;
    void SyncSelection(bool force) override;
    void AutoWidth(bool force);
    // Rows by the day's time of their appointments (a day number), or by the
    // program-wide column (SortByColumn).
    void SortRows(int key);
    [[nodiscard]] QTreeWidgetItem *FindItem(const TAppointment *appointment) const;
    [[nodiscard]] QString CellText(int row, int column) const;
    [[nodiscard]] static TAppointment *AppointmentOf(const QTreeWidgetItem *item);

protected:
    [[nodiscard]] bool syncsDate() const override { return m_options.testFlag(TDayViewOption::dvSyncDate); }
    void dataLinked(bool linked) override;

private:
    void fillItem(QTreeWidgetItem *row, const TPeriodListItem &period);

    std::unique_ptr<TDayItemList> m_dayItems;
    TDayViewOptions m_options;
    int m_linkColumn = -1;
};
