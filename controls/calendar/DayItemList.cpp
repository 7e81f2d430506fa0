/*
 * Builds one day's view of an appointment list. CreateList picks the appointments that occur on
 * the given date and records their times for that day. It sorts them once when updating ends and
 * then spreads overlapping ones over columns of time slots. Sorting also flags collisions
 * according to the list's collision options.
 */
#include "DayItemList.h"

#include "AppointmentList.h"
#include "CalendarUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Occurrence kinds 2 and 4 start on the day, and kinds 3 and 4 end on it; CreateList gives any
// other kind the whole day.
bool startsThatDay(const TPeriodListItem &item)
{
    return item.Occurrence.Kind == 2 || item.Occurrence.Kind == 4;
}

bool endsThatDay(const TPeriodListItem &item)
{
    return item.Occurrence.Kind == 3 || item.Occurrence.Kind == 4;
}

int sign(double value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

int compareItems(const TPeriodListItem &a, const TPeriodListItem &b)
{
    // Order: all-day items come first, then items by start time and, when both end that day, by
    // end time. Two items that neither start that day go by the higher DayIndex first. Ties fall
    // to TypeIndex, then to the text compared without case.
    if (a.AllDay != b.AllDay)
        return a.AllDay ? -1 : 1;
    int result = 0;
    if (startsThatDay(a) && startsThatDay(b)) {
        result = sign(a.StartTime - b.StartTime);
        if (result == 0 && endsThatDay(a) && endsThatDay(b))
            result = sign(a.EndTime - b.EndTime);
    } else if (startsThatDay(a) != startsThatDay(b)) {
        // What began on an earlier day comes first.
        result = startsThatDay(a) ? 1 : -1;
    } else {
        result = b.Occurrence.DayIndex - a.Occurrence.DayIndex;
    }
    if (result != 0)
        return result;
    const TAppointment *first = a.Appointment();
    const TAppointment *second = b.Appointment();
    if (!first || !second)
        return 0;
    if (first->TypeIndex != second->TypeIndex)
        return first->TypeIndex < second->TypeIndex ? -1 : 1;
    return first->Text.compare(second->Text, Qt::CaseInsensitive);
}

}

TAppointment *TPeriodListItem::Appointment() const
{
    TAppointmentList *list = Owner ? Owner->AppointmentList() : nullptr;
    if (!list || Index < 0 || Index >= list->Count())
        return nullptr;
    return list->Items(Index);
}

void TCustomPeriodList::Clear()
{
    m_items.clear();
    m_current = -1;
}

TPeriodListItem *TCustomPeriodList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

void TCustomPeriodList::EndUpdate()
{
    m_updating = false;
    Sort();
}

TPeriodListItem *TCustomPeriodList::Add(TDayItemList *owner)
{
    m_items.push_back(std::make_unique<TPeriodListItem>(owner));
    return m_items.back().get();
}

void TDayItemList::Clear()
{
    TCustomPeriodList::Clear();
    m_hasTimedItems = false;
}

int TDayItemList::CreateList(TAppointmentList *appointments, const void *payload, int holidayCode, int dayKind,
                             bool withColumns, bool includeAllDay, bool includeTimed, double slotLength, int date)
{
    BeginUpdate();
    Clear();
    m_payload.clear();
    m_appointments = appointments;
    // A length of zero or less falls back to a quarter hour.
    m_slotLength = slotLength > 0 ? slotLength : DateTimeQuarterHour;
    const int count = appointments ? appointments->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const TAppointment *appointment = appointments->Items(i);
        if (appointment->AllDay ? !includeAllDay : !includeTimed)
            continue;
        TOccurrence occurrence;
        if (!appointment->Occurrence(dayKind, holidayCode, occurrence, 0, appointments->ListOptions(), true, date)
            || occurrence.Kind == 0)
            continue;
        TDayTimes times;
        appointment->DayTimes(date, times);
        TPeriodListItem *item = Add(this);
        item->Index = i;
        item->ID = appointment->ID;
        item->Occurrence = occurrence;
        item->AllDay = appointment->AllDay;
        if (appointment->AllDay) {
            item->StartTime = 0;
            item->EndTime = 0;
        } else {
            // An item not starting that day starts at midnight; one not ending that day runs to
            // two seconds before the next midnight.
            item->StartTime = startsThatDay(*item) ? times.StartTime : 0;
            // Short of the end, so that an item ending on the hour stays out of the next slot.
            item->EndTime = endsThatDay(*item) ? times.EndTime - DateTimeSecond : 1.0 - 2 * DateTimeSecond;
            m_hasTimedItems = true;
        }
        item->Attendees = appointment->Attendees;
        item->Location = appointment->Location;
    }
    // Sorting runs once here, and it also sets each item's Column to its position.
    EndUpdate();
    if (Count() > 0)
        m_current = 0;
    if (!withColumns || Count() == 0) {
        // Without columns each item keeps its position as its column, so there are as many columns
        // as items.
        m_columnCount = Count();
    } else {
        m_columnCount = 0;
        for (int i = 0; i < Count(); ++i) {
            TPeriodListItem *item = m_items[std::size_t(i)].get();
            item->Column = FreeColumn(TimeToSlot(item->StartTime), TimeToSlot(item->EndTime), i);
            m_columnCount = std::max(m_columnCount, item->Column + 1);
        }
    }
    m_payload.assign(std::size_t(Count()), payload);
    return Count();
}

int TDayItemList::TimeToSlot(double time) const
{
    // Only the time of day counts, as whole days are dropped. Example with slots of 1/96 day: noon
    // (0.5) plus a second gives just over 48, so slot 48. An end stored at 1.0 minus 2 seconds
    // lands in slot 95, the last one.
    const double shifted = time + DateTimeSecond;
    return int(std::trunc((shifted - std::floor(shifted)) / m_slotLength));
}

int TDayItemList::FreeColumn(int firstSlot, int lastSlot, int own) const
{
    // The loop always ends: at most Count - 1 other items hold a column, so one of the columns 0
    // to Count - 1 is free.
    for (int column = 0;; ++column) {
        bool taken = false;
        for (int i = 0; i < Count() && !taken; ++i) {
            const TPeriodListItem &item = *m_items[std::size_t(i)];
            if (i == own || item.Column != column)
                continue;
            // Slot ranges overlap when they share at least one slot, counting both ends.
            taken = item.AllDay
                    || (firstSlot <= TimeToSlot(item.EndTime) && lastSlot >= TimeToSlot(item.StartTime));
        }
        if (!taken)
            return column;
    }
}

void TDayItemList::Sort()
{
    if (!SortingOn() || Count() < 2)
        return;
    // Stable, so equal items keep their previous order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto &a, const auto &b) { return compareItems(*a, *b) < 0; });
    double latestEnd = 0;
    const TPeriodListItem *latest = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TPeriodListItem &item = *m_items[std::size_t(i)];
        item.Column = i;
        // Each item is compared only with the earlier item that ends latest. Example: A
        // 9:00-11:00, B 10:00-10:30, C 10:45-12:00. B and C both start before 11:00 and are
        // checked against A, because B's end never passes A's.
        if (latest && item.StartTime >= 0 && item.StartTime < latestEnd) {
            const std::uint8_t options = m_collisionOptions;
            // With coAnyOverlap any overlap counts. Otherwise the two items must share an
            // attendee, compared without case, or have the same non-empty location, compared
            // exactly.
            if ((options & coAnyOverlap)
                || ((options & coSharedAttendee) && CommaItemsMatch(latest->Attendees.toUpper(), item.Attendees.toUpper(), false))
                || ((options & coSameLocation) && !latest->Location.isEmpty() && item.Location == latest->Location))
                item.Collision = true;
        }
        if (item.EndTime > latestEnd) {
            latest = &item;
            latestEnd = item.EndTime;
        }
    }
}
