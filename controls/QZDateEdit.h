#pragma once

#include <QLineEdit>

class QAction;
class QCalendarWidget;

// A date field "dd.MM.yyyy" with a drop-down calendar, a lower and an upper
// bound, and -50000 for "no date", which shows as an empty field. Up and Down
// step a day, with Shift a month, with Ctrl a year.
class TQZDateEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr double NoDate = -50000.0;

    explicit TQZDateEdit(QWidget *parent = nullptr);

    // The typed date held within the bounds; an empty or unreadable text is
    // "no date" (today with DefaultToday) before the bounds apply.
    [[nodiscard]] double Date() const;
    void SetDate(double value);
    // Nothing typed: Date() then gives "no date" or a bound, never a date the user chose.
    [[nodiscard]] bool IsEmpty() const { return blank(); }
    [[nodiscard]] double MinDate() const { return m_minDate; }
    // Accepted only below MaxDate; a shown date before it moves to it.
    void SetMinDate(double value);
    [[nodiscard]] double MaxDate() const { return m_maxDate; }
    // Ignored when not above MinDate or negative; the text is corrected when
    // the focus leaves.
    void SetMaxDate(double value);
    [[nodiscard]] bool DefaultToday() const { return m_defaultToday; }
    void SetDefaultToday(bool value) { m_defaultToday = value; }
    // Set when SetDate or a key step changed the date.
    [[nodiscard]] bool Modified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }

    // Opens the calendar on the current date (today without one).
    void DropDown();

    // Never narrower than a whole date beside the calendar button.
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A day picked in the calendar; the handler may change it or refuse it.
    void OnAcceptDate(double &date, bool &accept);
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    [[nodiscard]] bool blank() const;
    // The text read as a date, or "no date"; no bounds, no default.
    [[nodiscard]] double typedDate() const;
    [[nodiscard]] double limited(double value) const;
    void step(int days, int months, int years);
    void calendarClicked();

    double m_minDate = NoDate;
    double m_maxDate = 100000.0;
    bool m_defaultToday = false;
    bool m_modified = false;
    QAction *m_calendarAction = nullptr;
    QWidget *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};
