/*
 * Shows one day's appointments as rows of an eleven-column tree. Fill asks the day item list,
 * which exists only while data is linked, for the day's occurrences, and fillItem writes each one
 * into a row, storing the appointment pointer, the collision flag and the shown day as item data.
 * AppointmentOf reads that pointer back, and FindItem, SortRows and SyncSelection all work through
 * it. Rows sort either by a clicked column or by start time on the shown day, with column and
 * direction kept in statics shared by every day view.
 */
#include "AppointmentDayView.h"

#include "ColorRoutines.h"

#include "controls/calendar/AppointmentList.h"
#include "controls/calendar/AppointmentTypes.h"
#include "platform/DateTimeValue.h"
#include "util/DateText.h"

#include <QHeaderView>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <cmath>

// Sort state is static and shared by every day view; direction 2 means reversed.
int TAppointmentDayView::SortColumn = 0;
int TAppointmentDayView::SortDirection = 0;

namespace {

// Item-data roles: the appointment pointer and the collision flag on column 0, the shown day on
// column 1.
constexpr int AppointmentRole = Qt::UserRole;
constexpr int DayRole = Qt::UserRole + 1;
constexpr int CollisionRole = Qt::UserRole + 2;

QString timeText(double time)
{
    return FormatDateTime(QStringLiteral("hh:nn"), time) + QStringLiteral(" h");
}

// Fractional part of a day value: 45000.75 gives 0.75, and -1.25 also gives 0.75, since floor
// rounds down.
double timeOfDay(double value)
{
    return value - std::floor(value);
}

// The type's symbol with its transparent colour left out.
QIcon symbolIcon(const TAppointmentType &type)
{
    // The symbol bytes are decoded as a BMP; bytes that do not decode give an empty icon.
    QImage image = QImage::fromData(type.Symbol(), "BMP").convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const QRgb transparent = toQColor(type.TransparentColor()).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off on both sides, so any pixel matching the colour's RGB becomes
            // fully transparent.
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF))
                line[x] = 0;
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

double startTimeOn(const TAppointment &a, int day)
{
    // All-day appointments count as time 0 on any day; timed ones count by the time of day they
    // start on that day.
    return a.AllDay ? 0 : timeOfDay(a.StartOnDay(day));
}

int compareRows(const TAppointment &a, const TAppointment &b, int key)
{
    using DayViewOrder::numbers;
    using DayViewOrder::texts;
    int result = 0;
    // A column sort compares that column's texts or numbers and breaks ties by start; column 0
    // falls to the default and compares by start alone.
    if (key == TAppointmentDayView::SortByColumn) {
        QString first;
        QString second;
        switch (TAppointmentDayView::SortColumn) {
        case 1: result = texts(a.Text, b.Text); break;
        case 2: result = texts(a.Location, b.Location); break;
        case 3: result = texts(a.Attendees, b.Attendees); break;
        case 4: result = texts(a.Contact, b.Contact); break;
        case 5: result = numbers(a.EndTime(), b.EndTime()); break;
        case 6: result = numbers(a.NetDuration(), b.NetDuration()); break;
        case 7:
            a.RecurrenceDescription(1, first);
            b.RecurrenceDescription(1, second);
            result = texts(first, second);
            break;
        case 8:
            a.AlarmText(false, first);
            b.AlarmText(false, second);
            result = texts(first, second);
            break;
        case 9: result = texts(a.Comment, b.Comment); break;
        case 10: result = texts(a.Users, b.Users); break;
        default: break;
        }
        if (result == 0)
            result = numbers(a.Start, b.Start);
    } else {
        // Any other key is taken as the day number: rows go by start time on that day, with ties
        // broken by text.
        result = numbers(startTimeOn(a, key), startTimeOn(b, key));
        if (result == 0)
            result = texts(a.Text, b.Text);
    }
    // Direction 2 negates the whole result, tie-breakers included.
    return TAppointmentDayView::SortDirection == 2 ? -result : result;
}

}

TAppointmentDayView::TAppointmentDayView(QWidget *parent)
    : TCalendarDayView({QStringLiteral("Beginn"), QStringLiteral("Text"), QStringLiteral("Ort"),
                        QStringLiteral("Teilnehmer"), QStringLiteral("Kontakt"), QStringLiteral("Ende"),
                        QStringLiteral("Dauer"), QStringLiteral("Wiederholung"), QStringLiteral("Alarm"),
                        QStringLiteral("Kommentar"), QStringLiteral("Benutzer")},
                       parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Clicking the sorted column again reverses it, and a third click restores the order; a
        // new column starts unreversed.
        SortDirection = section == SortColumn && SortDirection != 2 ? 2 : 0;
        SortColumn = section;
        SortRows(SortByColumn);
    });
}

void TAppointmentDayView::dataLinked(bool linked)
{
    // Fill does nothing while the day item list is absent.
    if (linked)
        m_dayItems = std::make_unique<TDayItemList>();
    else
        m_dayItems.reset();
}

void TAppointmentDayView::SetOptions(TDayViewOptions options)
{
    // Equal options skip the refill; any change rebuilds all rows.
    if (options == m_options)
        return;
    m_options = options;
    Fill(true);
}

void TAppointmentDayView::Fill(bool rebuild)
{
    if (destroying())
        return;
    // Selection signals are blocked and painting is paused while rows change; SyncSelection at the
    // end sets the selection afresh.
    const QSignalBlocker blocker(selectionModel());
    setUpdatesEnabled(false);
    // A rebuild clears all rows; otherwise the existing row of the same appointment is found and
    // rewritten.
    if (rebuild)
        clear();
    TCalendarData *data = Data();
    TAppointmentList *appointments = data ? data->Appointments() : nullptr;
    const QDate date = DateTimeValue::toDate(Date());
    if (m_dayItems && appointments && date.isValid()) {
        const int d = date.dayOfYear();
        THolidayData holiday;
        data->GetHoliday(d, holiday);
        const int count = m_dayItems->CreateList(appointments, nullptr, holiday.Code, data->DayKindOf(d), false,
                                                  true, true, DateTimeQuarterHour, DateTimeValue::dayNumber(Date()));
        for (int i = 0; i < count; ++i) {
            const TPeriodListItem &period = *m_dayItems->Items(i);
            QTreeWidgetItem *row = rebuild ? nullptr : FindItem(period.Appointment());
            if (!row)
                row = new QTreeWidgetItem(this);
            fillItem(row, period);
        }
        if (count > 0) {
            // Sorting by time needs the option and at least two rows; the key is the shown day's
            // number.
            if (topLevelItemCount() > 1 && m_options.testFlag(TDayViewOption::dvSortByTime))
                SortRows(DateTimeValue::dayNumber(Date()));
            AutoWidth(true);
        }
    }
    setUpdatesEnabled(true);
    SyncSelection(true);
}

void TAppointmentDayView::fillItem(QTreeWidgetItem *row, const TPeriodListItem &period)
{
    TAppointment *a = period.Appointment();
    if (!a)
        return;
    const double day = std::floor(Date());
    const TOccurrence &r = period.Occurrence;
    // Occurrence kinds 1 and 3 began on an earlier day; kinds 3 and 4 end on the shown day.
    const bool beganEarlier = r.Kind == 1 || r.Kind == 3;
    const double shownStart = beganEarlier ? day - r.DayIndex : a->AllDay ? day : day + period.StartTime;
    QString text;
    // An occurrence that began on an earlier day names that day: its time of day would read 00:00.
    if (a->AllDay || beganEarlier)
        DayText(QString(), text, shownStart, day);
    else
        text = timeText(shownStart);
    row->setText(0, text);

    QString title = a->Text;
    // With dvShowYears, types 2 and 3 get the years since their start: shown in 2024 with a start
    // in 1990, the title ends " [34]".
    if (m_options.testFlag(TDayViewOption::dvShowYears) && (a->TypeIndex == 2 || a->TypeIndex == 3))
        title += QStringLiteral(" [%1]").arg(DateTimeValue::toDate(day).year() - DateTimeValue::toDate(a->Start).year());
    row->setText(1, title);
    row->setText(2, a->Location);
    row->setText(3, a->Attendees);
    row->setText(4, a->Contact);
    QString end;
    const bool endsToday = r.Kind == 3 || r.Kind == 4;
    if (endsToday && !a->AllDay) {
        TDayTimes times;
        a->DayTimes(DateTimeValue::dayNumber(day), times);
        end = timeText(times.EndTime + DateTimeSecond);
    } else {
        DayText(QString(), end, day + r.DaysLeft, day);
    }
    row->setText(5, end);
    QString span;
    SpanText(span, a->NetDuration());
    row->setText(6, span);
    QString recurrence;
    a->RecurrenceDescription(1, recurrence);
    row->setText(7, recurrence);
    QString alarm;
    if (a->Alarm.Kind >= 0)
        a->AlarmText(false, alarm);
    row->setText(8, alarm);
    row->setText(9, a->Comment);
    row->setText(10, a->Users);

    // Icons are cleared first, so a reused row keeps no symbol from an earlier fill.
    row->setIcon(1, QIcon());
    if (m_options.testFlag(TDayViewOption::dvShowSymbols) && a->TypeIndex > 0) {
        if (const TAppointmentType *type = a->AppointmentType())
            row->setIcon(1, symbolIcon(*type));
    }
    if (m_linkColumn >= 0 && m_linkColumn < columnCount()) {
        const bool linked = m_options.testFlag(TDayViewOption::dvShowLink) && !a->Link.isEmpty();
        row->setIcon(m_linkColumn, linked ? style()->standardIcon(QStyle::SP_FileLinkIcon) : QIcon());
    }
    // Overlapping appointments carry a warning mark.
    row->setData(0, CollisionRole, period.Collision);
    row->setIcon(0, period.Collision ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
    // The raw appointment pointer is stored and AppointmentOf casts it back, so it is valid only
    // while that appointment object lives.
    row->setData(0, AppointmentRole, QVariant::fromValue(static_cast<void *>(a)));
    // Column 1 keeps the whole day number of the shown start: shown day 45000 with DayIndex 2
    // stores 44998.
    row->setData(1, DayRole, std::trunc(shownStart));
}

TAppointment *TAppointmentDayView::AppointmentOf(const QTreeWidgetItem *item)
{
    return item ? static_cast<TAppointment *>(item->data(0, AppointmentRole).value<void *>()) : nullptr;
}

QTreeWidgetItem *TAppointmentDayView::FindItem(const TAppointment *appointment) const
{
    if (!appointment)
        return nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (AppointmentOf(topLevelItem(i)) == appointment)
            return topLevelItem(i);
    }
    return nullptr;
}

QString TAppointmentDayView::CellText(int row, int column) const
{
    if (row < 0 || row >= topLevelItemCount() || column < 0 || column >= columnCount())
        return {};
    return topLevelItem(row)->text(column);
}

void TAppointmentDayView::SortRows(int key)
{
    sortRows([key](const QTreeWidgetItem *x, const QTreeWidgetItem *y) {
        const TAppointment *a = AppointmentOf(x);
        const TAppointment *b = AppointmentOf(y);
        // Rows without an appointment compare equal to everything.
        return a && b ? compareRows(*a, *b, key) : 0;
    });
}

void TAppointmentDayView::AutoWidth(bool force)
{
    if (force)
        autoWidth(1, 0);
}

void TAppointmentDayView::SyncSelection(bool force)
{
    TCalendarData *data = Data();
    // Nothing changes unless selectionForced allows it, the data and its appointment list exist,
    // and the view has rows.
    if (!selectionForced(force) || !data || !data->Appointments() || topLevelItemCount() == 0)
        return;
    const QSignalBlocker blocker(selectionModel());
    QTreeWidgetItem *shown = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        const TAppointment *a = AppointmentOf(row);
        // A row is selected exactly when its appointment's ID is found among the selected
        // appointments; the first such row is scrolled into view.
        const bool selected = a && data->SelectedAppointments().Find(a->ID, 0) != nullptr;
        row->setSelected(selected);
        if (selected && !shown)
            shown = row;
    }
    if (shown)
        scrollToItem(shown);
}
