/*
 * Keeps one person's weighings as owned entries in the order they were entered and answers
 * questions by day. Linear scans find the last entry of a day and the nearest earlier and later
 * neighbours, and WeightAt interpolates between those neighbours. The stream form is a count
 * followed by day and grams for each entry.
 */
#include "Weight.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <algorithm>
#include <cmath>

void TWeightData::Assign(const TWeightData &source)
{
    // Copies day and grams only; the owner stays the one given at construction.
    m_date = source.m_date;
    m_weight = source.m_weight;
}

TWeightData *TWeightList::Add()
{
    m_items.push_back(std::make_unique<TWeightData>(this));
    return m_items.back().get();
}

TWeightData *TWeightList::AddCopy(const TWeightData &source)
{
    TWeightData *entry = Add();
    entry->Assign(source);
    return entry;
}

void TWeightList::Assign(const TWeightList &source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto &entry : source.m_items)
        AddCopy(*entry);
}

bool TWeightList::SameEntries(const TWeightList &other) const
{
    // The four-iterator form gives false for lists of different lengths.
    return std::equal(m_items.begin(), m_items.end(), other.m_items.begin(), other.m_items.end(),
                      [](const auto &a, const auto &b) { return a->Date() == b->Date() && a->Weight() == b->Weight(); });
}

void TWeightList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

TWeightData *TWeightList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

int TWeightList::IndexOfDate(std::int32_t day) const
{
    // Scans from the end, so of several entries on one day the last one entered wins.
    for (int i = Count() - 1; i >= 0; --i) {
        if (m_items[std::size_t(i)]->Date() == day)
            return i;
    }
    return -1;
}

TWeightData *TWeightList::FindByDate(std::int32_t day) const
{
    return Items(IndexOfDate(day));
}

TWeightData *TWeightList::NextAfter(std::int32_t day) const
{
    // A weight entered ahead of time is no measurement yet.
    const std::int32_t today = DateTimeValue::dayNumber(Clock::today());
    TWeightData *next = nullptr;
    for (const auto &entry : m_items) {
        if (entry->Date() > day && entry->Date() <= today && (!next || entry->Date() < next->Date()))
            next = entry.get();
    }
    return next;
}

TWeightData *TWeightList::PrevBefore(std::int32_t day) const
{
    TWeightData *previous = nullptr;
    for (const auto &entry : m_items) {
        // Entries dated 0 or earlier, as a new entry is by default, are skipped.
        if (entry->Date() < day && entry->Date() > 0 && (!previous || entry->Date() > previous->Date()))
            previous = entry.get();
    }
    return previous;
}

std::int32_t TWeightList::WeightAt(std::int32_t day) const
{
    if (const TWeightData *exact = FindByDate(day))
        return exact->Weight();
    const TWeightData *previous = PrevBefore(day);
    const TWeightData *next = NextAfter(day);
    if (previous && next) {
        // The 64-bit differences cannot overflow. Example: 70000 g on day 10 and 71000 g on day 20
        // give 100 g a day, so day 13 gets 70300.
        const double slope = double(std::int64_t(next->Weight()) - previous->Weight())
                             / double(std::int64_t(next->Date()) - previous->Date());
        // Halves to the even neighbour; the result lies between the two weights.
        const double increment = std::nearbyint(double(std::int64_t(day) - previous->Date()) * slope);
        return std::int32_t(previous->Weight() + std::int64_t(increment));
    }
    if (previous)
        return previous->Weight();
    if (next)
        return next->Weight();
    return 0;
}

bool TWeightList::LoadFromStream(BinaryReader &reader, const QString &)
{
    // Cleared first, so a failed read leaves only what was read from this stream.
    Clear();
    const std::int32_t count = reader.readInt32();
    if (!reader.ok())
        return false;
    // Also stops at the end of the data, so a count larger than the entries present reads only
    // those present.
    for (std::int32_t i = 0; i < count && !reader.atEnd(); ++i) {
        TWeightData *entry = Add();
        entry->SetDate(reader.readInt32());
        entry->SetWeight(reader.readInt32());
        if (!reader.ok())
            return false;
    }
    return true;
}

void TWeightList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(std::int32_t(m_items.size()));
    for (const auto &entry : m_items) {
        writer.writeInt32(entry->Date());
        writer.writeInt32(entry->Weight());
    }
}
