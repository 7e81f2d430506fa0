#include "ContactPersons.h"

#include "BitmapStream.h"

#include "platform/Clock.h"

namespace {

// Entries are separated by commas; double quotes protect commas and blanks.
QStringList splitEntries(const QString &list)
{
    QStringList entries;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < list.size() && list.at(i + 1) == QLatin1Char('"')) {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char(',') && !quoted) {
            entries << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    entries << current.trimmed();
    return entries;
}

QString joinEntries(const QStringList &entries)
{
    QStringList written;
    for (const QString &entry : entries) {
        if (entry.isEmpty())
            continue;
        const bool needsQuotes = entry.contains(QLatin1Char(',')) || entry.contains(QLatin1Char('"'))
                                 || entry.contains(QLatin1Char(' '));
        written << (needsQuotes ? QLatin1Char('"') + QString(entry).replace(QLatin1String("\""), QLatin1String("\"\""))
                                      + QLatin1Char('"')
                                : entry);
    }
    return written.join(QLatin1Char(','));
}

}

QString RemoveNameFromCommaList(const QString &list, const QString &name)
{
    if (list.isEmpty() || name.isEmpty())
        return list;
    QStringList entries = splitEntries(list);
    if (entries.removeAll(name) == 0)
        return list;
    return joinEntries(entries);
}

TContactPerson::TContactPerson(TContactPersonList *owner)
    : ID(Clock::now() + (owner ? owner->Count() : 0))
    , Picture(BitmapStream::MakeBitmap(60, 80, 0xFFFFFF))
    , Modified(Clock::now())
    , m_owner(owner)
{
}

TContactPersonList::~TContactPersonList()
{
    m_destroying = true;
    Clear();
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        (*it)->PersonListDestroyed(this);
}

void TContactPersonList::fire(const TPersonChangeEvent &event, TContactPerson *person, TDataChange change)
{
    if (m_events && event)
        event(this, person, change);
}

TContactPerson *TContactPersonList::Add(const QString &name)
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    m_items.push_back(std::make_unique<TContactPerson>(this));
    TContactPerson *person = m_items.back().get();
    person->Name = name.left(255);
    m_modified = true;
    fire(OnChange, person, TDataChange::dcAdd);
    return person;
}

void TContactPersonList::Clear()
{
    if (!m_destroying)
        fire(OnBeforeChange, nullptr, TDataChange::dcDelete);
    const bool events = m_events;
    m_events = false;
    while (!m_items.empty())
        Delete(Count() - 1);
    m_events = events;
    fire(OnChange, nullptr, TDataChange::dcDelete);
    m_modified = true;
    NotifyLinks(4);
}

void TContactPersonList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    TContactPerson *person = m_items[std::size_t(index)].get();
    if (!m_destroying)
        fire(OnBeforeChange, person, TDataChange::dcDelete);
    RemoveFromLinks(person->Name);
    m_items.erase(m_items.begin() + index);
    fire(OnChange, nullptr, TDataChange::dcDelete);
    m_modified = true;
    if (m_events)
        NotifyLinks(4);
}

TContactPerson *TContactPersonList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

void TContactPersonList::AddLink(TPersonListUser *user)
{
    if (user && IndexOfLink(user) < 0)
        m_links.push_back(user);
}

void TContactPersonList::RemoveLink(TPersonListUser *user)
{
    const int index = IndexOfLink(user);
    if (index >= 0)
        m_links.erase(m_links.begin() + index);
}

int TContactPersonList::IndexOfLink(const TPersonListUser *user) const
{
    for (int i = int(m_links.size()) - 1; i >= 0; --i) {
        if (m_links[std::size_t(i)] == user)
            return i;
    }
    return -1;
}

void TContactPersonList::RemoveFromLinks(const QString &name)
{
    if (!m_linkNotification || m_destroying)
        return;
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        (*it)->RemovePerson(name);
}

void TContactPersonList::NotifyLinks(int kind)
{
    if (!m_linkNotification || m_destroying)
        return;
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        (*it)->NotifyCalendars(kind);
}
