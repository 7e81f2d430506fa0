/*
 * Implements the diet calendar list and a lookup of its recipe entries. Every add or delete ends
 * in Changed, which either calls the single OnChange handler or, inside a BeginUpdate/EndUpdate
 * bracket, only records that something changed so that EndUpdate fires once. Lookups by identifier
 * or by person, day and description search from the last entry back. TRecipeEntryIndex is built
 * from a list's recipe-kind entries and groups their linked identifiers under each (day, person)
 * pair.
 */
#include "DietList.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <algorithm>

TDietList::~TDietList()
{
    BeginDestroy();
}

void TDietList::BeginUpdate()
{
    m_eventsEnabled = false;
    // Only changes made after this bracket opens count towards the single announcement at
    // EndUpdate.
    m_changedDuringUpdate = false;
}

void TDietList::EndUpdate()
{
    m_eventsEnabled = true;
    // The flag is cleared before firing, so a later EndUpdate with no changes in between announces
    // nothing.
    if (m_changedDuringUpdate) {
        m_changedDuringUpdate = false;
        Changed();
    }
}

void TDietList::Changed()
{
    // Once m_destroying is set, no change is announced or recorded.
    if (m_destroying)
        return;
    if (m_eventsEnabled)
        m_onChange(*this);
    else
        m_changedDuringUpdate = true;
}

TDietEntry *TDietList::Add()
{
    // The list passes itself as the new entry's owner.
    TDietEntry *entry = m_items.Append(std::make_unique<TDietEntry>(this));
    Changed();
    return entry;
}

TDietEntry *TDietList::AddCopy(const TDietEntry &source)
{
    // Add has already announced the change, so a handler sees the new entry before Assign fills
    // it.
    TDietEntry *entry = Add();
    entry->Assign(source);
    return entry;
}

void TDietList::Delete(int index)
{
    // When Take yields nothing, no change is announced.
    if (!m_items.Take(index))
        return;
    Changed();
}

void TDietList::Clear()
{
    // Deleting from the end keeps the indexes still to visit valid; each Delete calls Changed, so
    // outside a bracket OnChange fires once per entry.
    for (int i = m_items.Count() - 1; i >= 0; --i)
        Delete(i);
}

void TDietList::TakeEntriesOf(TDietList &read)
{
    // After the swap each entry still names its former list as owner, so both lists reset m_owner
    // on their entries. Only this list announces a change.
    m_items.Swap(read.m_items);
    for (TDietList *list : {this, &read})
        for (const auto &entry : list->m_items)
            entry->m_owner = list;
    Changed();
}

int TDietList::IndexOfID(TItemID id) const
{
    // Searching from the back means that with two entries of the same identifier, the later-added
    // one is found.
    return m_items.find(TSearchDirection::LastToFirst, [id](const TDietEntry &entry) { return entry.ID() == id; });
}

TDietEntry *TDietList::FindByID(TItemID id) const
{
    return m_items.At(IndexOfID(id));
}

int TDietList::IndexOfEntry(const QString &person, std::int32_t day, const QString &description) const
{
    return m_items.find(TSearchDirection::LastToFirst, [&](const TDietEntry &entry) {
        return entry.Date() == day && entry.PersonName() == person && entry.Description() == description;
    });
}

TDietEntry *TDietList::FindEntry(const QString &person, std::int32_t day, const QString &description) const
{
    return m_items.At(IndexOfEntry(person, day, description));
}

int TDietList::EntriesOfDate(std::int32_t day, std::vector<TDietEntry *> &entries) const
{
    // The vector is emptied first, so it holds only this query's entries.
    entries.clear();
    for (const auto &entry : m_items) {
        if (entry->Date() == day)
            entries.push_back(entry.get());
    }
    return int(entries.size());
}

int TDietList::EntriesOfPerson(const QString &name, std::vector<TDietEntry *> &entries) const
{
    entries.clear();
    for (const auto &entry : m_items) {
        if (entry->PersonName() == name)
            entries.push_back(entry.get());
    }
    return int(entries.size());
}

bool TDietList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    // The count is signed here: a negative count reads no records and the load returns true with
    // an empty list.
    const std::int32_t count = reader.readInt32();
    if (!reader.ok())
        return false;
    // Reaching the end of the bytes early stops the loop and still returns true, with fewer
    // entries than the count.
    for (std::int32_t i = 0; i < count && !reader.atEnd(); ++i) {
        // Appended without an event; a record cut short stays as far as it was read.
        TDietEntry *entry = m_items.Append(std::make_unique<TDietEntry>(this));
        if (!entry->ReadFromStream(reader, version))
            return false;
    }
    return true;
}

void TDietList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(std::int32_t(m_items.Count()));
    for (const auto &entry : m_items)
        entry->WriteToStream(writer);
}

TRecipeEntryIndex::TRecipeEntryIndex(const TDietList &entries)
{
    for (int i = 0; i < entries.Count(); ++i) {
        const TDietEntry &entry = *entries.Items(i);
        // Only recipe-kind entries go in, keyed by their date and person, with LinkID as the
        // recipe identifier.
        if (entry.Kind() == TDietEntryKind::Recipe)
            Add(entry.Date(), entry.PersonName(), entry.LinkID());
    }
}

bool TRecipeEntryIndex::Contains(std::int32_t day, const QString &person, TItemID recipeID) const
{
    // Day and person must match exactly; the person is compared as a QString key of the map.
    const auto found = m_recipes.find({day, person});
    if (found == m_recipes.end())
        return false;
    // Identifiers are compared with SameID here, not with the exact equality IndexOfID uses.
    return std::any_of(found->second.begin(), found->second.end(),
                       [recipeID](TItemID id) { return SameID(id, recipeID); });
}

void TRecipeEntryIndex::Add(std::int32_t day, const QString &person, TItemID recipeID)
{
    // The first use of a (day, person) pair creates its vector; adding the same identifier twice
    // stores it twice.
    m_recipes[{day, person}].push_back(recipeID);
}
