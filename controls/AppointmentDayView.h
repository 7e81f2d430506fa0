#pragma once

#include "controls/calendar/CalendarData.h"
#include "controls/calendar/DayItemList.h"

#include <QFlags>
#include <QTreeWidget>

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
class TAppointmentDayView : public QTreeWidget, public TCalendarDataControl
{
    Q_OBJECT

public:
    // Sorts by the program-wide column instead of by the time of a day.
    static constexpr int SortByColumn = -50000;
    // One sort column and direction for every view of the program; direction 2 reverses.
    static int SortColumn;
    static int SortDirection;

    explicit TAppointmentDayView(QWidget *parent = nullptr);
    ~TAppointmentDayView() override;

    [[nodiscard]] TCalendarData *Data() const { return m_data; }
    void SetData(TCalendarData *data);
    [[nodiscard]] double Date() const { return m_date; }
    void SetDate(double date);
    [[nodiscard]] TDayViewOptions Options() const { return m_options; }
    void SetOptions(TDayViewOptions options);
    // The column showing whether an appointment has a link.
    [[nodiscard]] int LinkColumn() const { return m_linkColumn; }
    void SetLinkColumn(int column) { m_linkColumn = column; }
    [[nodiscard]] const TDayItemList *DayItems() const { return m_dayItems.get(); }

    void Fill(bool rebuild);
    void SyncSelection(bool force);
    void AutoWidth(bool force);
    // Rows by the day's time of their appointments (a day number), or by the
    // program-wide column (SortByColumn).
    void SortRows(int key);
    [[nodiscard]] QTreeWidgetItem *FindItem(const TAppointment *appointment) const;
    [[nodiscard]] QString CellText(int row, int column) const;
    [[nodiscard]] static TAppointment *AppointmentOf(const QTreeWidgetItem *item);

    // TCalendarDataControl
    void CalendarNotify(TCalendarData *data, int kind) override;
    void CalendarDataDestroyed(TCalendarData *data) override;

Q_SIGNALS:
    void OnDateChange();

private:
    void fillItem(QTreeWidgetItem *row, const TPeriodListItem &period);

    TCalendarData *m_data = nullptr;
    std::unique_ptr<TDayItemList> m_dayItems;
    double m_date = 0;
    TDayViewOptions m_options;
    int m_linkColumn = -1;
    bool m_destroying = false;
};
