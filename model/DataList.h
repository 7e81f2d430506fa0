#pragma once

#include "model/DataChange.h"
#include "model/Event.h"
#include "model/Identifier.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

// What every data list shares: the events switch, the modified mark, and the
// state in which its owner tears it down and no event or link work may run.
class TDataList
{
public:
    TDataList() = default;
    TDataList(const TDataList &) = delete;
    TDataList &operator=(const TDataList &) = delete;
    virtual ~TDataList() = default;

    [[nodiscard]] bool EventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool value) { m_eventsEnabled = value; }
    [[nodiscard]] bool Modified() const { return m_modified; }
    // Lists with a modified event override this to announce each transition.
    virtual void SetModified(bool value) { m_modified = value; }
    // The mark without an announcement: for the owner that keeps the state of
    // the whole file the list is saved in and tells its windows itself.
    void SetModifiedSilently(bool value) { m_modified = value; }
    // A list it refers to changed, and the list is stored with it: marked
    // while its events are on; lists with an update bracket keep the mark
    // for the bracket's end.
    virtual void MarkByLink()
    {
        if (m_eventsEnabled)
            SetModified(true);
    }
    [[nodiscard]] bool Destroying() const { return m_destroying; }

protected:
    // The first thing a list's destructor does, before it frees its items.
    void BeginDestroy() { m_destroying = true; }

    bool m_eventsEnabled = true;
    bool m_modified = false;
    bool m_destroying = false;
};

// Switches the events of a list off for one scope and back to the state they
// had, also when the work inside ends early.
class TEventsOff
{
public:
    explicit TEventsOff(TDataList &list) : m_list(list), m_wasEnabled(list.EventsEnabled())
    {
        m_list.SetEventsEnabled(false);
    }
    ~TEventsOff() { m_list.SetEventsEnabled(m_wasEnabled); }
    TEventsOff(const TEventsOff &) = delete;
    TEventsOff &operator=(const TEventsOff &) = delete;

private:
    TDataList &m_list;
    bool m_wasEnabled;
};

// Closes an update bracket at the end of a scope, so that a load or a command
// that stops part-way never leaves the list's events off: they come on and
// tell what changed, so a document changed is marked so. Closed as a refusal
// unwinds, a second refusal of the close gives way to the first, which goes on.
template<typename List>
class TUpdateBracket
{
public:
    explicit TUpdateBracket(List &list) : m_list(list) { m_list.BeginUpdate(); }
    ~TUpdateBracket() noexcept(false)
    {
        if (std::uncaught_exceptions() == m_unwinding) {
            m_list.EndUpdate();
            return;
        }
        try {
            m_list.EndUpdate();
        } catch (...) {
        }
    }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    List &m_list;
    int m_unwinding = std::uncaught_exceptions();
};

enum class TSearchDirection { FirstToLast, LastToFirst };

// Names compare after upper-casing both with the German rules, so umlauts
// compare without regard to case; no trimming.
[[nodiscard]] bool SameItemName(const QString &a, const QString &b);
// The upper-cased name SameItemName compares.
[[nodiscard]] QString UpperItemName(const QString &name);
// UpperItemName(name) appended to out, without a string of its own.
void AppendUpperItemName(QStringView name, std::vector<char16_t> &out);
// A hash of UpperItemName(name), the same for names that SameItemName finds
// the same; mostly without a string of its own.
[[nodiscard]] std::size_t ItemNameHash(QStringView name);

// A name with the position of its item, the entries of GetNames.
struct TNameEntry {
    QString Name;
    int Index = -1;
    bool operator==(const TNameEntry &) const = default;
};
using TNameList = std::vector<TNameEntry>;

// The owning, ordered item store of a list: removing an item frees it.
template<typename Item>
class TOwnedItems
{
public:
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] int Capacity() const { return int(m_items.capacity()); }
    // Nothing outside 0..Count-1.
    [[nodiscard]] Item *At(int index) const
    {
        return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
    }
    [[nodiscard]] int IndexOf(const Item *item) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (m_items[std::size_t(i)].get() == item)
                return i;
        }
        return -1;
    }
    // Room for count more items, so that a batch of known size grows the list
    // once and by no more than it needs. A list that grows in many small
    // batches still grows by half at least each time, as appending one by one
    // would.
    void Reserve(int count)
    {
        const std::size_t needed = m_items.size() + std::size_t(std::max(count, 0));
        if (needed > m_items.capacity())
            m_items.reserve(std::max(needed, m_items.capacity() + m_items.capacity() / 2));
    }
    Item *Append(std::unique_ptr<Item> item)
    {
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }
    // Takes the item out; the caller decides when it is freed.
    std::unique_ptr<Item> Take(int index)
    {
        if (index < 0 || index >= Count())
            return {};
        auto item = std::move(m_items[std::size_t(index)]);
        m_items.erase(m_items.begin() + index);
        return item;
    }
    void Clear() { m_items.clear(); }
    // Takes every item out, in order; the caller decides when they are freed.
    std::vector<std::unique_ptr<Item>> TakeAll() { return std::exchange(m_items, {}); }
    // The items into a store left empty, in their order, without allocating.
    void Refill(std::vector<std::unique_ptr<Item>> &items) noexcept { m_items.swap(items); }
    void Swap(TOwnedItems &other) noexcept { m_items.swap(other.m_items); }
    bool Move(int from, int to)
    {
        if (from == to || !At(from) || !At(to))
            return false;
        auto item = std::move(m_items[std::size_t(from)]);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, std::move(item));
        return true;
    }

    // The first hit in the given direction whose identifier is the same by SameID.
    [[nodiscard]] int IndexOfID(TItemID id, TSearchDirection direction) const
    {
        return find(direction, [id](const Item &item) { return SameID(item.ID(), id); });
    }
    // An identifier for the item that no other item of the store holds and
    // that can be found again: its own where that holds, else one made at now
    // as for a new item, moved on by whole days past those already taken. A
    // copy that enters a list beside its namesakes gets its own this way. The
    // clock is read only then: loading a large database reads it rarely.
    template<typename ReadClock>
    [[nodiscard]] TItemID OwnIDFor(const Item &self, ReadClock now) const
    {
        const auto taken = [this, &self](TItemID id) {
            if (!SameID(id, id))
                return true;
            for (const auto &item : m_items) {
                if (item.get() != &self && SameID(item->ID(), id))
                    return true;
            }
            return false;
        };
        if (!taken(self.ID()))
            return self.ID();
        // Of Count() + 1 candidates the other items take at most Count() - 1.
        TItemID id = NewIDAt(now(), Count());
        for (int tries = 0; tries <= Count() && taken(id); ++tries)
            id += 1.0;
        return id;
    }
    // The first hit in the given direction whose name is the same by SameItemName.
    [[nodiscard]] int IndexOfName(const QString &name, TSearchDirection direction) const
    {
        return find(direction, [&name](const Item &item) { return SameItemName(item.Name(), name); });
    }

    template<typename Predicate>
    [[nodiscard]] int find(TSearchDirection direction, Predicate matches) const
    {
        if (direction == TSearchDirection::FirstToLast) {
            for (int i = 0; i < Count(); ++i) {
                if (matches(*m_items[std::size_t(i)]))
                    return i;
            }
        } else {
            for (int i = Count() - 1; i >= 0; --i) {
                if (matches(*m_items[std::size_t(i)]))
                    return i;
            }
        }
        return -1;
    }

    // Every item's name in list order with its position.
    void GetNames(TNameList &names) const
    {
        names.clear();
        for (int i = 0; i < Count(); ++i)
            names.push_back({m_items[std::size_t(i)]->Name(), i});
    }

    [[nodiscard]] auto begin() const { return m_items.begin(); }
    [[nodiscard]] auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<Item>> m_items;
};
