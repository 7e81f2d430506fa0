#include "Tasks.h"

#include "CalendarData.h"

#include "platform/DateTimeValue.h"

#include <QStringList>

#include <cmath>

QString TaskStatusName(int status)
{
    switch (status) {
    case tsOpen: return QStringLiteral("unerledigt");
    case tsInProgress: return QStringLiteral("in Arbeit");
    case tsDone: return QStringLiteral("erledigt");
    default: return {};
    }
}

bool TTask::PassesFilter() const
{
    const TTaskFilter *filter = m_owner ? m_owner->Filter() : nullptr;
    if (!filter || !filter->Active())
        return true;
    auto occursIn = [](const QString &part, const QString &whole) {
        return !part.isEmpty() && whole.toUpper().contains(part.toUpper());
    };
    bool result = true;
    if (!filter->Category().isEmpty()) {
        result = occursIn(Category, filter->Category())
                 || (filter->Options().testFlag(foNoCategory) && Category.isEmpty());
    }
    if (result && !filter->Location().isEmpty()) {
        result = occursIn(Location, filter->Location())
                 || (filter->Options().testFlag(foNoLocation) && Location.isEmpty());
    }
    if (result && !filter->Attendees().isEmpty()) {
        result = CommaItemsMatch(Attendees.toUpper(), filter->Attendees().toUpper(), true)
                 || (filter->Options().testFlag(foNoAttendee) && Attendees.isEmpty());
    }
    if (result && !filter->Users().isEmpty()) {
        result = CommaItemsMatch(Users.toUpper(), filter->Users().toUpper(), false)
                 || (filter->Options().testFlag(foNoUser) && Users.isEmpty());
    }
    if (result && !filter->Text().isEmpty())
        result = occursIn(filter->Text(), Text);
    if (result && filter->Status() > 0)
        result = Status < 31 && (filter->Status() & (1 << Status)) != 0;
    return result;
}

bool TTask::ShowsOn(bool checkFilter, bool showDone, TTaskShowResult &result, int mode, std::uint8_t listOptions,
                    int date) const
{
    result = TTaskShowResult{};
    if (checkFilter && !PassesFilter())
        return false;
    if (Flags.testFlag(afProtected) && !(listOptions & loShowProtected))
        return false;
    const bool done = Status == tsDone;
    if (mode == 0) {
        result.Shown = Date == date || (Date < date && (!done || showDone));
        if (result.Shown && WeekdayRule.Kind == 2 && !IsDayInSet(DayOfWeekOf(date), WeekdayRule.Weekdays))
            result.Shown = false;
        return result.Shown;
    }
    if (done)
        return false;
    const int base = Alarm.Kind == 2 ? DueDate : Date;
    const bool due = double(base) - std::trunc(Alarm.Offset) <= date;
    const bool beforeDueDate = DueDate == NoDay || date <= DueDate;
    if (WeekdayRule.Kind != 0) {
        if (WeekdayRule.Weekdays == 0)
            return false;
        const int highestBit = int(std::log2(double(WeekdayRule.Weekdays)));
        const int lastDay = WholeDays(date + Alarm.Offset);
        result.Shown = due && beforeDueDate && RangeHasWeekday(highestBit + 1, date, lastDay);
    } else {
        result.Shown = due && beforeDueDate;
    }
    return result.Shown;
}

const QStringList &TTask::FieldCaptions()
{
    static const QStringList captions{
        QStringLiteral("Index"), QStringLiteral("Text"), QStringLiteral("Link"), QStringLiteral("Ort"),
        QStringLiteral("Datum"), QStringLiteral("Erledigungsdatum"), QStringLiteral("Kategorie"),
        QStringLiteral("Wochentag"), QStringLiteral("Status"), QStringLiteral("Priorität"),
        QStringLiteral("Eigenschaft - Geschützt"), QStringLiteral("Eigenschaft - Löschen"),
        QStringLiteral("Benutzer")};
    return captions;
}

template<typename T>
void TTaskFilter::change(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    if (m_owner)
        m_owner->FilterChanged();
}

void TTaskFilter::SetActive(bool active) { change(m_active, active); }
void TTaskFilter::SetAttendees(const QString &attendees) { change(m_attendees, attendees); }
void TTaskFilter::SetCategory(const QString &category) { change(m_category, category); }
void TTaskFilter::SetLocation(const QString &location) { change(m_location, location); }
void TTaskFilter::SetText(const QString &text) { change(m_text, text); }
void TTaskFilter::SetUsers(const QString &users) { change(m_users, users); }
void TTaskFilter::SetOptions(TItemFilterOptions options) { change(m_options, options); }
void TTaskFilter::SetStatus(int status) { change(m_status, status); }

TTaskList::TTaskList()
    : m_filter(std::make_unique<TTaskFilter>(this))
{
}

TTaskList::~TTaskList()
{
    m_destroying = true;
    Clear();
    m_filter.reset();
    if (m_persons)
        m_persons->RemoveLink(this);
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        (*it)->TaskListDestroyed(this);
}

void TTaskList::fire(const TTaskChangeEvent &event, TTask *task, TDataChange change)
{
    if (m_events && event)
        event(this, task, change);
}

void TTaskList::FilterChanged()
{
    if (m_events)
        NotifyCalendars(4);
    if (OnFilter)
        OnFilter(this);
}

TTask *TTaskList::Add(int date)
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    m_items.push_back(std::make_unique<TTask>(this));
    TTask *task = m_items.back().get();
    task->ID = m_nextID++;
    task->Date = date;
    m_modified = true;
    if (m_events) {
        fire(OnChange, task, TDataChange::dcAdd);
        if (OnAdd)
            OnAdd(this, date);
        NotifyCalendars(4);
    }
    return task;
}

void TTaskList::Changed(TTask *task)
{
    if (IndexOf(task) < 0)
        return;
    m_modified = true;
    if (!m_events)
        return;
    fire(OnChange, task, TDataChange::dcEdit);
    NotifyCalendars(4);
}

void TTaskList::Clear()
{
    if (!m_destroying)
        fire(OnBeforeChange, nullptr, TDataChange::dcDelete);
    const bool events = m_events;
    m_events = false;
    while (!m_items.empty())
        Delete(Count() - 1);
    m_events = events;
    if (m_events && !m_destroying) {
        fire(OnChange, nullptr, TDataChange::dcDelete);
        NotifyCalendars(4);
    }
    m_modified = true;
}

void TTaskList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    TTask *task = m_items[std::size_t(index)].get();
    fire(OnBeforeChange, task, TDataChange::dcDelete);
    const int date = task->Date;
    m_items.erase(m_items.begin() + index);
    if (m_events) {
        fire(OnChange, nullptr, TDataChange::dcDelete);
        if (OnDelete)
            OnDelete(this, date);
        NotifyCalendars(4);
    }
    m_modified = true;
}

TTask *TTaskList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

int TTaskList::IndexOf(const TTask *task) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[std::size_t(i)].get() == task)
            return i;
    }
    return -1;
}

void TTaskList::AddLink(TCalendarData *data)
{
    if (data && IndexOfLink(data) < 0)
        m_links.push_back(data);
}

void TTaskList::RemoveLink(TCalendarData *data)
{
    const int index = IndexOfLink(data);
    if (index >= 0)
        m_links.erase(m_links.begin() + index);
}

int TTaskList::IndexOfLink(const TCalendarData *data) const
{
    for (int i = int(m_links.size()) - 1; i >= 0; --i) {
        if (m_links[std::size_t(i)] == data)
            return i;
    }
    return -1;
}

void TTaskList::NotifyCalendars(int kind)
{
    if (m_destroying || m_links.empty())
        return;
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        if ((*it)->NotificationActive())
            (*it)->NotifyControls(kind);
    }
}

void TTaskList::SetFilter(std::unique_ptr<TTaskFilter> filter)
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

void TTaskList::SetPersons(TContactPersonList *persons)
{
    if (persons == m_persons)
        return;
    if (m_persons)
        m_persons->RemoveLink(this);
    m_persons = persons;
    if (m_persons)
        m_persons->AddLink(this);
}

void TTaskList::PersonListDestroyed(TContactPersonList *list)
{
    if (list == m_persons)
        m_persons = nullptr;
}

void TTaskList::RemovePerson(const QString &name)
{
    const bool events = m_events;
    m_events = false;
    for (const auto &task : m_items) {
        task->Attendees = RemoveNameFromCommaList(task->Attendees, name);
        task->Users = RemoveNameFromCommaList(task->Users, name);
    }
    m_events = events;
    fire(OnChange, nullptr, TDataChange::dcEdit);
}
