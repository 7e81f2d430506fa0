#include "AppointmentDayView.h"

#include "ColorRoutines.h"

#include "controls/calendar/AppointmentList.h"
#include "controls/calendar/AppointmentTypes.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/DateText.h"

#include <QHeaderView>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <cmath>

int TAppointmentDayView::SortColumn = 0;
int TAppointmentDayView::SortDirection = 0;

namespace {

constexpr int AppointmentRole = Qt::UserRole;
constexpr int DayRole = Qt::UserRole + 1;
constexpr int CollisionRole = Qt::UserRole + 2;

QString timeText(double time)
{
    return FormatDateTime(QStringLiteral("hh:nn"), time) + QStringLiteral(" h");
}

double timeOfDay(double value)
{
    return value - std::floor(value);
}

// The type's symbol with its transparent colour left out.
QIcon symbolIcon(const TAppointmentType &type)
{
    QImage image = QImage::fromData(type.Symbol(), "BMP").convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const QRgb transparent = toQColor(type.TransparentColor()).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF))
                line[x] = 0;
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

int compareTexts(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

int compareNumbers(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

double startTimeOn(const TAppointment &a, int day)
{
    return a.AllDay ? 0 : timeOfDay(a.StartOnDay(day));
}

int compareRows(const TAppointment &a, const TAppointment &b, int key)
{
    int result = 0;
    if (key == TAppointmentDayView::SortByColumn) {
        QString first;
        QString second;
        switch (TAppointmentDayView::SortColumn) {
        case 1: result = compareTexts(a.Text, b.Text); break;
        case 2: result = compareTexts(a.Location, b.Location); break;
        case 3: result = compareTexts(a.Attendees, b.Attendees); break;
        case 4: result = compareTexts(a.Contact, b.Contact); break;
        case 5: result = compareNumbers(a.EndTime(), b.EndTime()); break;
        case 6: result = compareNumbers(a.NetDuration(), b.NetDuration()); break;
        case 7:
            a.RecurrenceDescription(1, first);
            b.RecurrenceDescription(1, second);
            result = compareTexts(first, second);
            break;
        case 8:
            a.AlarmText(false, first);
            b.AlarmText(false, second);
            result = compareTexts(first, second);
            break;
        case 9: result = compareTexts(a.Comment, b.Comment); break;
        case 10: result = compareTexts(a.Users, b.Users); break;
        default: break;
        }
        if (result == 0)
            result = compareNumbers(a.Start, b.Start);
    } else {
        result = compareNumbers(startTimeOn(a, key), startTimeOn(b, key));
        if (result == 0)
            result = compareTexts(a.Text, b.Text);
    }
    return TAppointmentDayView::SortDirection == 2 ? -result : result;
}

}

TAppointmentDayView::TAppointmentDayView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHeaderLabels({QStringLiteral("Beginn"), QStringLiteral("Text"), QStringLiteral("Ort"),
                     QStringLiteral("Teilnehmer"), QStringLiteral("Kontakt"), QStringLiteral("Ende"),
                     QStringLiteral("Dauer"), QStringLiteral("Wiederholung"), QStringLiteral("Alarm"),
                     QStringLiteral("Kommentar"), QStringLiteral("Benutzer")});
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        SortDirection = section == SortColumn && SortDirection != 2 ? 2 : 0;
        SortColumn = section;
        SortRows(SortByColumn);
    });
    m_date = std::floor(Clock::today());
}

TAppointmentDayView::~TAppointmentDayView()
{
    m_destroying = true;
    SetData(nullptr);
}

void TAppointmentDayView::SetData(TCalendarData *data)
{
    if (data == m_data)
        return;
    if (m_data)
        m_data->RemoveControl(this);
    m_data = data;
    if (!data) {
        m_dayItems.reset();
        return;
    }
    m_dayItems = std::make_unique<TDayItemList>();
    data->AddControl(this);
    if (m_options.testFlag(TDayViewOption::dvSyncDate))
        data->SetDate(m_date);
    if (!m_destroying)
        Fill(true);
}

void TAppointmentDayView::SetDate(double date)
{
    if (date == m_date || m_destroying)
        return;
    m_date = date;
    if (m_data && m_options.testFlag(TDayViewOption::dvSyncDate))
        m_data->SetDate(date);
    Fill(true);
    Q_EMIT OnDateChange();
}

void TAppointmentDayView::SetOptions(TDayViewOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    Fill(true);
}

void TAppointmentDayView::CalendarNotify(TCalendarData *data, int kind)
{
    if (data != m_data)
        return;
    switch (kind) {
    case 1:
        if (m_options.testFlag(TDayViewOption::dvSyncDate) && std::floor(data->Date()) != std::floor(m_date)) {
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

void TAppointmentDayView::CalendarDataDestroyed(TCalendarData *data)
{
    if (data != m_data)
        return;
    m_data = nullptr;
    m_dayItems.reset();
    clear();
}

void TAppointmentDayView::Fill(bool rebuild)
{
    if (m_destroying)
        return;
    const QSignalBlocker blocker(selectionModel());
    setUpdatesEnabled(false);
    if (rebuild)
        clear();
    TAppointmentList *appointments = m_data ? m_data->Appointments() : nullptr;
    const QDate date = DateTimeValue::toDate(m_date);
    if (m_dayItems && appointments && date.isValid()) {
        const int d = date.dayOfYear();
        THolidayData holiday;
        m_data->GetHoliday(d, holiday);
        const int count = m_dayItems->CreateList(appointments, nullptr, holiday.Code, m_data->DayKindOf(d), false,
                                                  true, true, DateTimeQuarterHour, DateTimeValue::dayNumber(m_date));
        for (int i = 0; i < count; ++i) {
            const TPeriodListItem &period = *m_dayItems->Items(i);
            QTreeWidgetItem *row = rebuild ? nullptr : FindItem(period.Appointment());
            if (!row)
                row = new QTreeWidgetItem(this);
            fillItem(row, period);
        }
        if (count > 0) {
            if (topLevelItemCount() > 1 && m_options.testFlag(TDayViewOption::dvSortByTime))
                SortRows(DateTimeValue::dayNumber(m_date));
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
    const double day = std::floor(m_date);
    const TOccurrence &r = period.Occurrence;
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
    row->setData(0, AppointmentRole, QVariant::fromValue(static_cast<void *>(a)));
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
    QList<QTreeWidgetItem *> rows;
    while (topLevelItemCount() > 0)
        rows.append(takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [key](QTreeWidgetItem *x, QTreeWidgetItem *y) {
        const TAppointment *a = AppointmentOf(x);
        const TAppointment *b = AppointmentOf(y);
        return a && b && compareRows(*a, *b, key) < 0;
    });
    addTopLevelItems(rows);
}

void TAppointmentDayView::AutoWidth(bool force)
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
        if (c != 1)
            others += columnWidth(c);
    }
    // The text column takes what the others leave.
    const int rest = viewport()->width() - others;
    if (rest > columnWidth(1))
        setColumnWidth(1, rest);
}

void TAppointmentDayView::SyncSelection(bool force)
{
    if (!force && hasFocus())
        return;
    if (!m_data || !m_data->Appointments() || topLevelItemCount() == 0)
        return;
    const QSignalBlocker blocker(selectionModel());
    QTreeWidgetItem *shown = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        const TAppointment *a = AppointmentOf(row);
        const bool selected = a && m_data->SelectedAppointments().Find(a->ID, 0) != nullptr;
        row->setSelected(selected);
        if (selected && !shown)
            shown = row;
    }
    if (shown)
        scrollToItem(shown);
}
