#pragma once

#include "controls/calendar/CalendarData.h"

#include <QString>
#include <QTreeWidget>

#include <functional>

// Comparisons of the day views' sort rules: negative, 0 or positive.
namespace DayViewOrder {
[[nodiscard]] inline int texts(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}
[[nodiscard]] inline int numbers(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}
}

// A report list of one day's items, linked to calendar data: it follows the
// data's date (when told to), its selection and its changes.
class TCalendarDayView : public QTreeWidget, public TCalendarDataControl
{
    Q_OBJECT

public:
    TCalendarDayView(const QStringList &columns, QWidget *parent);
    ~TCalendarDayView() override;

    [[nodiscard]] TCalendarData *Data() const { return m_data; }
    void SetData(TCalendarData *data);
    [[nodiscard]] double Date() const { return m_date; }
    void SetDate(double date);

    virtual void Fill(bool rebuild) = 0;
    virtual void SyncSelection(bool force) = 0;

    // TCalendarDataControl
    void CalendarNotify(TCalendarData *data, int kind) override;
    void CalendarDataDestroyed(TCalendarData *data) override;

Q_SIGNALS:
    void OnDateChange();

protected:
    // Does the view keep the data's date in step with its own?
    [[nodiscard]] virtual bool syncsDate() const = 0;
    // The view was linked to data or lost it.
    virtual void dataLinked(bool linked) {}
    [[nodiscard]] bool destroying() const { return m_destroying; }
    // Every column as wide as its widest text; the text column takes what the
    // others leave, less the reserve.
    void autoWidth(int textColumn, int reserve);
    // Puts the rows in the order of the comparison (negative: first before second), keeping ties.
    void sortRows(const std::function<int(const QTreeWidgetItem *, const QTreeWidgetItem *)> &compare);
    // Selection changes made while filling are not the user's.
    [[nodiscard]] bool selectionForced(bool force) const { return force || !hasFocus(); }

private:
    TCalendarData *m_data = nullptr;
    double m_date = 0;
    bool m_destroying = false;
};
