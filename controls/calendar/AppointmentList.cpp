#include "AppointmentList.h"

#include "CalendarData.h"
#include "CalendarSource.h"

#include "platform/DateTimeValue.h"

template<typename T>
void TAppointmentFilter::change(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    if (m_owner)
        m_owner->FilterChanged();
}

void TAppointmentFilter::SetActive(bool active) { change(m_active, active); }
void TAppointmentFilter::SetAttendees(const QString &attendees) { change(m_attendees, attendees); }
void TAppointmentFilter::SetGroup(const QString &group) { change(m_group, group); }
void TAppointmentFilter::SetLocation(const QString &location) { change(m_location, location); }
void TAppointmentFilter::SetText(const QString &text) { change(m_text, text); }
void TAppointmentFilter::SetUsers(const QString &users) { change(m_users, users); }
void TAppointmentFilter::SetFlags(TAppointmentFlags flags) { change(m_flags, flags); }
void TAppointmentFilter::SetOptions(TItemFilterOptions options) { change(m_options, options); }

void TAppointmentFilter::SetTypes(const QString &types)
{
    const QString upper = types.toUpper();
    if (upper == m_types)
        return;
    m_typeList = SplitCommaText(upper);
    change(m_types, upper);
}

TAppointmentList::TAppointmentList()
    : m_filter(std::make_unique<TAppointmentFilter>(this))
{
}

TAppointmentList::~TAppointmentList()
{
    m_destroying = true;
    Clear();
    m_filter.reset();
    if (m_types)
        m_types->RemoveLink(this);
    if (m_persons)
        m_persons->RemoveLink(this);
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        (*it)->AppointmentListDestroyed(this);
}

void TAppointmentList::fire(const TAppointmentChangeEvent &event, TAppointment *appointment, TDataChange change)
{
    if (m_events && event)
        event(this, appointment, change);
}

void TAppointmentList::FilterChanged()
{
    if (m_events)
        NotifyCalendars(4, nullptr, nullptr);
    if (OnFilter)
        OnFilter(this);
}

TAppointment *TAppointmentList::Add(double start, double duration)
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    m_items.push_back(std::make_unique<TAppointment>(this));
    TAppointment *appointment = m_items.back().get();
    appointment->ID = m_nextID++;
    appointment->Start = start;
    appointment->Duration = duration;
    m_modified = true;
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
    if (IndexOf(appointment) < 0)
        return;
    m_modified = true;
    if (!m_events)
        return;
    NotifyCalendars(5, appointment, appointment->AppointmentType());
    fire(OnChange, appointment, TDataChange::dcEdit);
    if (oldStart != appointment->Start && OnAppointmentMoved)
        OnAppointmentMoved(this, appointment, oldStart);
}

void TAppointmentList::Clear()
{
    if (!m_destroying)
        fire(OnBeforeChange, nullptr, TDataChange::dcDelete);
    const bool events = m_events;
    m_events = false;
    while (!m_items.empty())
        Delete(Count() - 1);
    m_events = events;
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
    TAppointment *appointment = m_items[std::size_t(index)].get();
    fire(OnBeforeChange, appointment, TDataChange::dcDelete);
    const double start = m_destroying ? DateTimeValue::NoDate : appointment->Start;
    TAppointmentType *type = appointment->AppointmentType();
    m_items.erase(m_items.begin() + index);
    if (m_events && !m_destroying) {
        NotifyCalendars(5, nullptr, type);
        fire(OnChange, nullptr, TDataChange::dcDelete);
        if (OnDelete)
            OnDelete(this, start);
    }
    m_modified = true;
}

TAppointment *TAppointmentList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

int TAppointmentList::IndexOf(const TAppointment *appointment) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[std::size_t(i)].get() == appointment)
            return i;
    }
    return -1;
}

void TAppointmentList::AddLink(TCalendarData *data)
{
    if (data && IndexOfLink(data) < 0)
        m_links.push_back(data);
}

void TAppointmentList::RemoveLink(TCalendarData *data)
{
    const int index = IndexOfLink(data);
    if (index >= 0)
        m_links.erase(m_links.begin() + index);
}

int TAppointmentList::IndexOfLink(const TCalendarData *data) const
{
    for (int i = int(m_links.size()) - 1; i >= 0; --i) {
        if (m_links[std::size_t(i)] == data)
            return i;
    }
    return -1;
}

void TAppointmentList::NotifyCalendars(int kind, TAppointment *appointment, TAppointmentType *type)
{
    if (m_destroying)
        return;
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        TCalendarData *data = *it;
        if (!data->NotificationActive())
            continue;
        if (kind == 4 || kind == 5)
            data->ReadDayAppointmentTypes();
        if (appointment || type || kind == 5)
            data->NotifyTimeAccounts(appointment, type);
        data->NotifyControls(kind);
    }
}

int TAppointmentList::DayInfo(int date, int dayKind, TColor &color, int &typeIndex, int holidayCode) const
{
    typeIndex = -2;
    color = NoDayColor;
    int count = 0;
    QString category;
    bool haveCategory = false;
    for (int i = Count() - 1; i >= 0; --i) {
        const TAppointment &appointment = *m_items[std::size_t(i)];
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

void TAppointmentList::SetFilter(std::unique_ptr<TAppointmentFilter> filter)
{
    if (filter.get() == m_filter.get())
        return;
    const bool wasActive = m_filter && m_filter->Active();
    m_filter = std::move(filter);
    if (m_filter) {
        m_filter->SetOwner(this);
        if (m_filter->Active() != wasActive && OnFilter)
            OnFilter(this);
    }
}

void TAppointmentList::SetPersons(TContactPersonList *persons)
{
    if (persons == m_persons)
        return;
    if (m_persons)
        m_persons->RemoveLink(this);
    m_persons = persons;
    if (m_persons)
        m_persons->AddLink(this);
    if (m_events)
        NotifyCalendars(5, nullptr, nullptr);
}

void TAppointmentList::SetTypes(TAppointmentTypeList *types)
{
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

void TAppointmentList::PersonListDestroyed(TContactPersonList *list)
{
    if (list == m_persons)
        m_persons = nullptr;
}

void TAppointmentList::TypeListNotify(TAppointmentTypeList *, int kind)
{
    if (m_events)
        NotifyCalendars(kind, nullptr, nullptr);
}

void TAppointmentList::TypeListDestroyed(TAppointmentTypeList *list)
{
    if (list == m_types)
        m_types = nullptr;
}

void TAppointmentList::RemovePerson(const QString &name)
{
    const bool events = m_events;
    m_events = false;
    bool changed = false;
    for (const auto &appointment : m_items) {
        const QString attendees = RemoveNameFromCommaList(appointment->Attendees, name);
        const QString users = RemoveNameFromCommaList(appointment->Users, name);
        changed = changed || attendees != appointment->Attendees || users != appointment->Users;
        appointment->Attendees = attendees;
        appointment->Users = users;
    }
    m_events = events;
    if (changed)
        fire(OnChange, nullptr, TDataChange::dcEdit);
}
