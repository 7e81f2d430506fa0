#pragma once

#include "controls/ActionMaker.h"
#include "diet/DayRangeChooser.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;
class TQZCalendar;

// The range commands of the calendar's pop-up menu; the buttons below the
// calendar trigger them too.
enum class TDayRangeAction { MItemStartDatum, MItemEndDatum, MItemEndDatumLoeschen, Count };

// The day choice of the consumption and intake dialogs: the month calendar
// with the range commands, the kinds of day and the label of the range.
// Shift + click on a day moves an end of the range, Ctrl + click makes it the
// day alone, a plain click moves the calendar, and a single chosen day with it.
class TDayRangeBox : public QWidget {
    Q_OBJECT
public:
    explicit TDayRangeBox(QWidget *parent = nullptr);
    ~TDayRangeBox() override;

    [[nodiscard]] TDayRangeChooser &Chooser() const { return *m_chooser; }
    [[nodiscard]] const std::vector<int> &Days() const { return m_chooser->Days(); }
    // Rebuilds the days, the marks and the label, then tells the dialog.
    void UpdateDays(bool moveCalendar);
    // The calendar on that day; an edited entry's day is shown fixed.
    void ShowDay(int day);
    void SetDayFixed(bool fixed);

Q_SIGNALS:
    void DaysChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TQZCalendar *Calendar;
    QToolButton *SBStartDate;
    QToolButton *SBEndDate;
    QToolButton *SBDeleteEndDate;
    QMenu *MenuDate;
    QCheckBox *CBWeekdays;
    QCheckBox *CBWeekends;
    QCheckBox *CBHolidays;
    QLabel *LblDate;

    void createCommands();
    void kindsChanged();

    TActionTable<TDayRangeAction> m_actions;

    std::unique_ptr<TDayRangeChooser> m_chooser;
};
