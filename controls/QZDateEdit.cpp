/*
 * Implements the date field. The masked text is the only store of the date: every read goes
 * through typedDate (text to number) and then Date (today as default, then clamped to the bounds).
 * Writes go through SetDate, which turns invalid input into "no date" and sets m_modified only
 * when the bounded date actually changes. Arrow keys step through step(), leaving the field
 * rewrites the text within the bounds, and a day picked in the popup calendar passes through the
 * OnAcceptDate signal before it reaches SetDate.
 */
#include "QZDateEdit.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/DateRoutines.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// SetDate writes text in this pattern, and the input mask set in the constructor has the same
// shape, so the two have to agree.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// A small sheet with a red title bar, the button of the drop-down calendar.
QIcon calendarIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(QRect(2, 3, 12, 3), QColor(0xC0, 0x30, 0x30));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            painter.fillRect(QRect(3 + column * 3, 7 + row * 2, 2, 1), QColor(0x40, 0x40, 0x40));
    }
    return QIcon(pixmap);
}

}

TQZDateEdit::TQZDateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Digit slots with a space as the blank character; this is why blank() and typedDate() strip
    // spaces before they look at the text.
    setInputMask(QStringLiteral("99.99.9999; "));
    m_calendarAction = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    m_calendarAction->setObjectName(QStringLiteral("calendarAction"));
    connect(m_calendarAction, &QAction::triggered, this, &TQZDateEdit::DropDown);
    connect(this, &QLineEdit::textChanged, this, &TQZDateEdit::OnChange);

    // A Qt::Popup closes itself on a click outside it. Because the field is its parent, Qt deletes
    // it together with the field.
    m_popup = new QWidget(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("calendarPopup"));
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    // Both a single click and activation (double click or Enter) accept the day.
    connect(m_calendar, &QCalendarWidget::clicked, this, &TQZDateEdit::calendarClicked);
    connect(m_calendar, &QCalendarWidget::activated, this, &TQZDateEdit::calendarClicked);
}

QSize TQZDateEdit::minimumSizeHint() const
{
    // The line edit's own least width holds one widest character and its margins.
    const QSize least = QLineEdit::minimumSizeHint();
    const QFontMetrics metrics = fontMetrics();
    // Example: if "00.00.0000" advances 70 px, the average character is 7 and the widest is 12,
    // the hint grows by 70 + 7 - 12 = 65. The std::max keeps the hint from shrinking when the date
    // is narrower than one widest character.
    const int date = metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + metrics.averageCharWidth();
    return {least.width() + std::max(0, date - metrics.maxWidth()), least.height()};
}

bool TQZDateEdit::blank() const
{
    // The mask keeps its two points in an empty field.
    return text().remove(QLatin1Char(' ')).remove(QLatin1Char('.')).isEmpty();
}

double TQZDateEdit::typedDate() const
{
    // An unparseable text gives NoDate, and so does a blank field.
    return blank() ? NoDate : TextToDateDef(text().remove(QLatin1Char(' ')), NoDate);
}

double TQZDateEdit::limited(double value) const
{
    // Clamps into [m_minDate, m_maxDate]. Because m_minDate starts at NoDate, "no date" passes
    // unchanged by default, but after SetMinDate with any higher value "no date" reads as that
    // minimum.
    return std::max(std::min(value, m_maxDate), m_minDate);
}

double TQZDateEdit::Date() const
{
    double value = typedDate();
    if (value == NoDate && m_defaultToday)
        value = Clock::today();
    return limited(value);
}

void TQZDateEdit::SetDate(double value)
{
    // The bounded reading before the change; it is compared after setText, so m_modified follows
    // the date and not the text. The textChanged signal still fires on every setText.
    const double before = Date();
    // 0 is the null date of the older forms; neither it nor a value outside the
    // calendar is a date.
    if (!std::isfinite(value) || value == 0.0 || !DateTimeValue::toDate(value).isValid())
        value = m_defaultToday ? Clock::today() : NoDate;
    if (value == NoDate)
        setText(QString());
    else
        setText(DateTimeValue::toDate(value).toString(DateFormat));
    if (Date() != before)
        m_modified = true;
}

void TQZDateEdit::SetMinDate(double value)
{
    // A MinDate that is not below MaxDate is ignored. Only a typed date under the new bound is
    // pushed up; a blank field stays blank.
    if (value == m_minDate || value >= m_maxDate)
        return;
    m_minDate = value;
    const double shown = typedDate();
    if (shown != NoDate && shown < value)
        SetDate(value);
}

void TQZDateEdit::SetMaxDate(double value)
{
    if (value == m_maxDate || value <= m_minDate || value < 0)
        return;
    m_maxDate = value;
}

void TQZDateEdit::step(int days, int months, int years)
{
    // A blank field steps from today even without DefaultToday. Days are added first, then months,
    // then years; QDate::addMonths clamps the day, so the 31st plus one month lands on the last
    // day of a shorter month.
    const double start = blank() ? Clock::today() : Date();
    const QDate from = DateTimeValue::toDate(start);
    if (!from.isValid())
        return;
    const QDate to = from.addDays(days).addMonths(months).addYears(years);
    if (!to.isValid())
        return;
    // The result is clamped again, so at a bound further steps keep returning the bound. SetDate
    // sets m_modified when the date changed.
    SetDate(limited(DateTimeValue::fromDate(to)));
}

void TQZDateEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Up and Down are consumed only when the field is editable. When Ctrl and Shift are both held,
    // Ctrl wins and the year changes.
    if (isEnabled() && !isReadOnly() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const int sign = key == Qt::Key_Up ? 1 : -1;
        if (event->modifiers().testFlag(Qt::ControlModifier))
            step(0, 0, sign);
        else if (event->modifiers().testFlag(Qt::ShiftModifier))
            step(0, sign, 0);
        else
            step(sign, 0, 0);
        return;
    }
    if (key == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier)) {
        DropDown();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TQZDateEdit::focusOutEvent(QFocusEvent *event)
{
    // A blank field is left alone. Unreadable text falls back to Date(), which is "no date" or
    // today, already clamped. The value is then written back through SetDate, so the text always
    // ends up in the dd.MM.yyyy form.
    if (!blank()) {
        double value = typedDate();
        if (value == NoDate)
            value = Date();
        if (value != 0.0 && value > m_maxDate)
            value = m_maxDate;
        else if (value != 0.0 && value < m_minDate)
            value = m_minDate;
        SetDate(value);
    }
    QLineEdit::focusOutEvent(event);
}

void TQZDateEdit::DropDown()
{
    const double current = Date();
    const QDate shown = DateTimeValue::toDate(current == NoDate ? Clock::today() : current);
    // The lower limit is raised to 1.0 before conversion, so the default MinDate of NoDate never
    // becomes the calendar's lower limit.
    m_calendar->setDateRange(DateTimeValue::toDate(std::max(m_minDate, 1.0)), DateTimeValue::toDate(m_maxDate));
    m_calendar->setSelectedDate(shown);
    m_popup->adjustSize();
    // Placed directly under the field, in global coordinates, because a popup is a top-level
    // window.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

void TQZDateEdit::calendarClicked()
{
    // date and accept are passed by reference, so a handler connected directly can change or
    // refuse the day. The popup hides either way, and focus goes back to the field.
    double date = DateTimeValue::fromDate(m_calendar->selectedDate());
    bool accept = true;
    Q_EMIT OnAcceptDate(date, accept);
    m_popup->hide();
    if (accept)
        SetDate(date);
    setFocus();
}
