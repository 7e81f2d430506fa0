/*
 * Keeps a list of contact persons and edits the comma name lists that refer to them. Adding,
 * clearing and deleting fire the before-change and change events around the edit and mark the list
 * modified. Deleting first strips the person's name from every linked user. A flag set at the
 * start of destruction keeps teardown from firing before-change events or reaching linked users,
 * who instead learn once that the list is gone.
 */
#include "ContactPersons.h"

#include "BitmapStream.h"

#include "platform/Clock.h"

namespace {

// Entries are separated by commas; double quotes protect commas and blanks.
QStringList splitEntries(const QString &list)
{
    // Example: a,"b, c",d gives three entries: a, then b, c without its quotes, then d; an empty
    // list gives one empty entry.
    QStringList entries;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c == QLatin1Char('"')) {
            // Inside quotes a doubled quote stands for one quote character, and the second one is
            // skipped.
            if (quoted && i + 1 < list.size() && list.at(i + 1) == QLatin1Char('"')) {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char(',') && !quoted) {
            // Entries are trimmed, so blanks around commas never become part of a name.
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
        // Empty entries are dropped, so a removed name leaves no doubled comma behind.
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
    // The match is exact and case-sensitive against the trimmed entries; returning the text
    // untouched when nothing matched keeps its spacing and quoting.
    if (entries.removeAll(name) == 0)
        return list;
    return joinEntries(entries);
}

// The owner's count is added to the clock value, so two persons added to one list at the same
// clock value still get different IDs, as the count grows by one between them.
TContactPerson::TContactPerson(TContactPersonList *owner)
    : ID(Clock::now() + (owner ? owner->Count() : 0))
    , Picture(BitmapStream::MakeBitmap(60, 80, 0xFFFFFF))
    , Modified(Clock::now())
    , m_owner(owner)
{
}

TContactPersonList::~TContactPersonList()
{
    // Set before Clear so that it fires no before-change event and reaches no linked user; those
    // are told once, last to first, that the list is gone.
    m_destroying = true;
    Clear();
    m_links.forEachFromLast([this](TPersonListUser *user) { user->PersonListDestroyed(this); });
}

TContactPerson *TContactPersonList::Add(const QString &name)
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    TContactPerson *person = m_items.append(std::make_unique<TContactPerson>(this));
    person->Name = name.left(255);
    m_modified = true;
    fire(OnChange, person, TDataChange::dcAdd);
    return person;
}

void TContactPersonList::Clear()
{
    if (!m_destroying)
        fire(OnBeforeChange, nullptr, TDataChange::dcDelete);
    deleteAllQuietly();
    fire(OnChange, nullptr, TDataChange::dcDelete);
    m_modified = true;
    NotifyLinks(4);
}

void TContactPersonList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    TContactPerson *person = m_items.at(index);
    if (!m_destroying)
        fire(OnBeforeChange, person, TDataChange::dcDelete);
    // Runs before the removal, while the person and its name are still valid.
    RemoveFromLinks(person->Name);
    m_items.removeAt(index);
    fire(OnChange, nullptr, TDataChange::dcDelete);
    m_modified = true;
    if (m_events)
        NotifyLinks(4);
}

void TContactPersonList::RemoveFromLinks(const QString &name)
{
    if (!m_linkNotification || m_destroying)
        return;
    m_links.forEachFromLast([&name](TPersonListUser *user) { user->RemovePerson(name); });
}

void TContactPersonList::NotifyLinks(int kind)
{
    if (!m_linkNotification || m_destroying)
        return;
    m_links.forEachFromLast([kind](TPersonListUser *user) { user->NotifyCalendars(kind); });
}
