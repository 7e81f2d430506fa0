/*
 * Keeps the appointments together with their filter and their links to the type list, the person
 * list and the calendar data objects. Add, Clear and Delete fire OnBeforeChange first, then change
 * the items, and only while m_events is set do they notify the calendars, fire OnChange and call
 * their own callback; each marks the list modified. m_destroying keeps the destructor's clear
 * silent. Type-list changes reach the calendars through TypeListNotify. DayInfo folds all matching
 * appointments of one day into a count, a type index and a colour.
 */
#include "AppointmentList.h"

#include "CalendarData.h"
#include "CalendarSource.h"

#include "platform/DateTimeValue.h"
#include "util/CommaText.h"

void TAppointmentFilter::SetGroup(const QString &group) { change(m_group, group); }
void TAppointmentFilter::SetFlags(TAppointmentFlags flags) { change(m_flags, flags); }

void TAppointmentFilter::SetTypes(const QString &types)
{
    // Upper-casing before the comparison makes a change of case only a no-op; the list is split
    // again only on a real change.
    const QString upper = types.toUpper();
    if (upper == m_types)
        return;
    m_typeList = ParseCommaText(upper, CommaTextStyle::Delimited);
    change(m_types, upper);
}

TAppointmentList::TAppointmentList()
{
    m_filter = std::make_unique<TAppointmentFilter>(this);
}

TAppointmentList::~TAppointmentList()
{
    // Set first, so that Clear fires no change events and NotifyCalendars returns at once.
    m_destroying = true;
    Clear();
    m_filter.reset();
    // Unregisters from both lists so neither keeps a pointer to this list.
    if (m_types)
        m_types->RemoveLink(this);
    if (m_persons)
        m_persons->RemoveLink(this);
    // Each linked calendar data object is told of the destruction, from the last link back.
    m_links.forEachFromLast([this](TCalendarData *data) { data->AppointmentListDestroyed(this); });
}

TAppointment *TAppointmentList::Add(double start, double duration)
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    TAppointment *appointment = m_items.append(std::make_unique<TAppointment>(this));
    // Keys count up from 1, and Delete does not lower m_nextID.
    appointment->ID = m_nextID++;
    appointment->Start = start;
    appointment->Duration = duration;
    m_modified = true;
    // With events off, the appointment is added silently but the list is still marked modified.
    if (m_events) {
        NotifyCalendars(5, appointment, appointment->AppointmentType());
        fire(OnChange, appointment, TDataChange::dcAdd);
        if (OnAdd)
            OnAdd(this, start);
    }
    return appointment;
}

void TAppointmentList::Changed(TAppointment *appointment, double oldStart)
{
    // An appointment not in this list is ignored and does not mark the list modified.
    if (IndexOf(appointment) < 0)
        return;
    m_modified = true;
    if (!m_events)
        return;
    NotifyCalendars(5, appointment, appointment->AppointmentType());
    fire(OnChange, appointment, TDataChange::dcEdit);
    // The move callback runs only when the start differs, and it gets the old start.
    if (oldStart != appointment->Start && OnAppointmentMoved)
        OnAppointmentMoved(this, appointment, oldStart);
}

void TAppointmentList::Clear()
{
    if (!m_destroying)
        fire(OnBeforeChange, nullptr, TDataChange::dcDelete);
    deleteAllQuietly();
    if (m_events && !m_destroying) {
        NotifyCalendars(5, nullptr, nullptr);
        fire(OnChange, nullptr, TDataChange::dcDelete);
    }
    m_modified = true;
}

void TAppointmentList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    TAppointment *appointment = m_items.at(index);
    fire(OnBeforeChange, appointment, TDataChange::dcDelete);
    // Start and type are taken before removeAt, because the callbacks run after the item is gone;
    // during destruction the start is NoDate.
    const double start = m_destroying ? DateTimeValue::NoDate : appointment->Start;
    TAppointmentType *type = appointment->AppointmentType();
    m_items.removeAt(index);
    if (m_events && !m_destroying) {
        NotifyCalendars(5, nullptr, type);
        fire(OnChange, nullptr, TDataChange::dcDelete);
        if (OnDelete)
            OnDelete(this, start);
    }
    m_modified = true;
}

void TAppointmentList::NotifyCalendars(int kind, TAppointment *appointment, TAppointmentType *type)
{
    if (m_destroying)
        return;
    // Walks from the last link to the first and skips data objects whose notification is off.
    // Kinds 4 and 5 reread the day types, time accounts are told when an appointment or type is
    // given or for kind 5, and every active object gets NotifyControls(kind).
    m_links.forEachFromLast([kind, appointment, type](TCalendarData *data) {
        if (!data->NotificationActive())
            return;
        if (kind == 4 || kind == 5)
            data->ReadDayAppointmentTypes();
        if (appointment || type || kind == 5)
            data->NotifyTimeAccounts(appointment, type);
        data->NotifyControls(kind);
    });
}

int TAppointmentList::DayInfo(int date, int dayKind, TColor &color, int &typeIndex, int holidayCode) const
{
    // -2 means no match yet. The highest type index among the matches sets the type and its
    // colour, while a sourced appointment with a greater category sets the source colour.
    typeIndex = -2;
    color = NoDayColor;
    int count = 0;
    QString category;
    bool haveCategory = false;
    // The colour comes from whichever step last set it during the walk. For example, item 1 has
    // type 1 and a source, and item 0 has type 3 and no source: item 1 sets its source colour,
    // then item 0 raises the index to 3 and sets type 3's colour.
    for (int i = Count() - 1; i >= 0; --i) {
        const TAppointment &appointment = *m_items.at(i);
        TOccurrence occurrence;
        if (!appointment.Occurrence(dayKind, holidayCode, occurrence, 0, m_listOptions, true, date))
            continue;
        ++count;
        if (typeIndex == -2 || typeIndex < appointment.TypeIndex) {
            typeIndex = appointment.TypeIndex;
            if (m_types && typeIndex >= 0) {
                if (const TAppointmentType *type = m_types->Items(typeIndex))
                    color = type->Color();
            }
        }
        if (appointment.Source && (!haveCategory || appointment.Category > category)) {
            category = appointment.Category;
            haveCategory = true;
            color = SourceColorOfName(appointment.Source, category);
        }
    }
    return count;
}

void TAppointmentList::SetPersons(TContactPersonList *persons)
{
    // The calendars are told only when linkPersons returns true.
    if (!linkPersons(persons))
        return;
    if (m_events)
        NotifyCalendars(5, nullptr, nullptr);
}

void TAppointmentList::SetTypes(TAppointmentTypeList *types)
{
    // Setting the same list again does nothing. Otherwise the link moves from the old list to the
    // new one, so that notifications and the destroy call come from the current list.
    if (types == m_types)
        return;
    if (m_types)
        m_types->RemoveLink(this);
    m_types = types;
    if (m_types)
        m_types->AddLink(this);
    if (m_events)
        NotifyCalendars(5, nullptr, nullptr);
}

void TAppointmentList::TypeListNotify(TAppointmentTypeList *, int kind)
{
    if (m_events)
        NotifyCalendars(kind, nullptr, nullptr);
}

void TAppointmentList::TypeListDestroyed(TAppointmentTypeList *list)
{
    // Only the current list is forgotten, and no RemoveLink is sent to a list that is going away.
    if (list == m_types)
        m_types = nullptr;
}

void TAppointmentList::RemovePerson(const QString &name)
{
    bool changed = false;
    // The edits run with events off; afterwards at most one OnChange follows, with no
    // OnBeforeChange and no calendar notification.
    withEventsOff([&] {
        for (const auto &appointment : m_items) {
            const QString attendees = RemoveNameFromCommaList(appointment->Attendees, name);
            const QString users = RemoveNameFromCommaList(appointment->Users, name);
            changed = changed || attendees != appointment->Attendees || users != appointment->Users;
            appointment->Attendees = attendees;
            appointment->Users = users;
        }
    });
    if (changed)
        fire(OnChange, nullptr, TDataChange::dcEdit);
}
