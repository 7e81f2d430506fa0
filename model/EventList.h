#pragma once

#include "model/DataList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <QString>

#include <cstdint>
#include <functional>

// The list whose changes the data module tracks through a modified event
// (recipes, foods, scale units). It holds the shared steps of adding, deleting,
// clearing, the update bracket and a section load in the order the windows
// rely on; each list composes its own operations from them.
template<typename List, typename Item>
class TModifiedList : public TDataList
{
public:
    using ChangeEvent = TEvent<List &, Item *, TDataChange>;
    using NotifyEvent = TEvent<List &>;

    ~TModifiedList() override { BeginDestroy(); }

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] Item *Items(int index) const { return m_items.At(index); }
    [[nodiscard]] int IndexOf(const Item *item) const { return m_items.IndexOf(item); }

    [[nodiscard]] const ChangeEvent &OnBeforeChange() const { return m_onBeforeChange; }
    void SetOnBeforeChange(ChangeEvent handler) { m_onBeforeChange = std::move(handler); }
    [[nodiscard]] const ChangeEvent &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }
    [[nodiscard]] const NotifyEvent &OnAdd() const { return m_onAdd; }
    void SetOnAdd(NotifyEvent handler) { m_onAdd = std::move(handler); }
    [[nodiscard]] const NotifyEvent &OnDelete() const { return m_onDelete; }
    void SetOnDelete(NotifyEvent handler) { m_onDelete = std::move(handler); }
    [[nodiscard]] const NotifyEvent &OnModified() const { return m_onModified; }
    void SetOnModified(NotifyEvent handler) { m_onModified = std::move(handler); }

    // Announces each transition, not each change.
    void SetModified(bool value) override
    {
        if (value == m_modified)
            return;
        m_modified = value;
        if (m_eventsEnabled)
            m_onModified(self());
    }

    // Brackets do not nest: the first EndUpdate switches events on again.
    void BeginUpdate()
    {
        m_modifiedAtUpdate = m_modified;
        m_eventsEnabled = false;
        m_updating = true;
    }
    void EndUpdate()
    {
        m_eventsEnabled = true;
        m_updating = false;
        if (m_modified != m_modifiedAtUpdate)
            m_onModified(self());
    }

    // A change of a referred list inside the bracket is told at its end, as
    // the list's own changes are.
    void MarkByLink() override
    {
        if (m_eventsEnabled)
            SetModified(true);
        else if (m_updating)
            m_modified = true;
    }

    // The change a list item reports about itself.
    void ItemChanged(Item *item)
    {
        FireChange(item, TDataChange::dcEdit);
        SetModified(true);
    }

protected:
    List &self() { return static_cast<List &>(*this); }

    void FireBeforeChange(Item *item, TDataChange change)
    {
        if (m_eventsEnabled && !m_destroying)
            m_onBeforeChange(self(), item, change);
    }
    // Whoever keeps an item's address must hear of its deletion, inside an
    // update bracket too.
    void FireBeforeDelete(Item *item)
    {
        if (!m_destroying)
            m_onBeforeChange(self(), item, TDataChange::dcDelete);
    }
    void FireChange(Item *item, TDataChange change)
    {
        if (m_eventsEnabled && !m_destroying)
            m_onChange(self(), item, change);
    }
    void FireAdd()
    {
        if (m_eventsEnabled)
            m_onAdd(self());
    }
    void FireDelete()
    {
        if (m_eventsEnabled)
            m_onDelete(self());
    }

    // A new item owned by the list; its identifier counts the items before it.
    Item *AppendNew() { return m_items.Append(std::make_unique<Item>(&self())); }

    // Before-change, create and append, initialise, modified, change, add.
    Item *AddItem(const std::function<void(Item &)> &initialise = {})
    {
        FireBeforeChange(nullptr, TDataChange::dcAdd);
        Item *item = AppendNew();
        if (initialise)
            initialise(*item);
        SetModified(true);
        FireChange(item, TDataChange::dcAdd);
        FireAdd();
        return item;
    }

    // AddItem for an item made elsewhere.
    Item *AdoptItem(std::unique_ptr<Item> adopted, const std::function<void(Item &)> &initialise)
    {
        FireBeforeChange(nullptr, TDataChange::dcAdd);
        Item *item = m_items.Append(std::move(adopted));
        initialise(*item);
        SetModified(true);
        FireChange(item, TDataChange::dcAdd);
        FireAdd();
        return item;
    }

    void DeleteItem(int index)
    {
        Item *item = m_items.At(index);
        if (!item)
            return;
        FireBeforeChange(item, TDataChange::dcDelete);
        m_items.Take(index);
        FireChange(nullptr, TDataChange::dcDelete);
        FireDelete();
        SetModified(true);
    }

    void ClearItems()
    {
        FireBeforeChange(nullptr, TDataChange::dcDelete);
        const bool hadItems = m_items.Count() > 0;
        {
            TEventsOff silent(*this);
            m_items.Clear();
        }
        if (m_eventsEnabled && !m_destroying) {
            if (hadItems)
                FireDelete();
            FireChange(nullptr, TDataChange::dcDelete);
            SetModified(true);
        }
    }

    enum class TFailedRecord { Keep, Drop };

    // A list section: Int32 count (unsigned), then records until the count or
    // the end of the bytes; a record that fails ends the load with false. No
    // event fires inside; afterwards the list is unmodified and announces the
    // new items once.
    bool LoadItems(BinaryReader &reader, const std::function<bool(Item &)> &readRecord, TFailedRecord failed)
    {
        bool result = true;
        {
            TEventsOff silent(*this);
            ClearItems();
            const std::uint32_t count = reader.readUInt32();
            result = reader.ok();
            for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i) {
                Item *item = AppendNew();
                if (!readRecord(*item) || !reader.ok()) {
                    result = false;
                    if (failed == TFailedRecord::Drop)
                        m_items.Take(m_items.Count() - 1);
                }
            }
            SetModified(false);
        }
        m_eventsEnabled = true;
        if (m_items.Count() > 0)
            FireAdd();
        return result;
    }

    bool SaveItems(BinaryWriter &writer, const std::function<void(const Item &)> &writeRecord)
    {
        writer.writeInt32(m_items.Count());
        for (const auto &item : m_items)
            writeRecord(*item);
        SetModified(false);
        return true;
    }

    TOwnedItems<Item> m_items;

private:
    bool m_modifiedAtUpdate = false;
    bool m_updating = false;
    ChangeEvent m_onBeforeChange;
    ChangeEvent m_onChange;
    NotifyEvent m_onAdd;
    NotifyEvent m_onDelete;
    NotifyEvent m_onModified;
};

// A list whose items other lists point to by identifier (recipe groups,
// origins, persons, dealers, food groups). It keeps the lists that use it and
// marks them modified when it changes, since it is stored in their file.
class TLinkingList : public TDataList
{
public:
    ~TLinkingList() override;

    [[nodiscard]] bool LinkNotification() const { return m_linkNotification; }
    void SetLinkNotification(bool value) { m_linkNotification = value; }

    // Registers a using list once; Unlink removes it.
    void Link(TDataList *list);
    void Unlink(TDataList *list);
    [[nodiscard]] const std::vector<TDataList *> &LinkedLists() const { return m_linkedLists; }

    // Tells every linked list that this list changed (MarkByLink), the last registered first.
    void NotifyLinks();

    // Tells a using list that this list goes away, so it drops its reference.
    using TDestroyedHandler = std::function<void(TLinkingList &)>;
    void SetOnDestroyed(TDataList *list, TDestroyedHandler handler);

    // After a deletion every linked list drops references that no longer
    // resolve; each list hands in its own check when it links itself.
    void ValidateLinks();
    void SetValidator(TDataList *list, std::function<void()> validate);

private:
    bool m_linkNotification = true;
    std::vector<TDataList *> m_linkedLists;
    std::vector<std::pair<TDataList *, TDestroyedHandler>> m_destroyedHandlers;
    std::vector<std::pair<TDataList *, std::function<void()>>> m_validators;
};

// The reference-list form of the shared steps: an add limit, the bracket that
// reports one list change with the link notification, item edits that mark
// the using lists instead of the list itself.
template<typename List, typename Item>
class TReferenceList : public TLinkingList
{
public:
    using ChangeEvent = TEvent<List &, Item *, TDataChange>;

    ~TReferenceList() override { BeginDestroy(); }

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] Item *Items(int index) const { return m_items.At(index); }
    [[nodiscard]] int IndexOf(const Item *item) const { return m_items.IndexOf(item); }

    [[nodiscard]] const ChangeEvent &OnBeforeChange() const { return m_onBeforeChange; }
    void SetOnBeforeChange(ChangeEvent handler) { m_onBeforeChange = std::move(handler); }
    [[nodiscard]] const ChangeEvent &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }

    void BeginUpdate()
    {
        m_eventsEnabled = false;
        m_modified = false;
    }
    void EndUpdate()
    {
        m_eventsEnabled = true;
        if (m_modified) {
            FireChange(nullptr, TDataChange::dcList);
            NotifyLinks();
        }
    }

    // Around an item's setter: before-change, then after storing the link
    // notification and the change.
    void ItemChanging(Item *item)
    {
        if (m_eventsEnabled)
            FireBeforeChange(item, TDataChange::dcEdit);
    }
    void ItemChanged(Item *item)
    {
        if (!m_eventsEnabled)
            return;
        NotifyLinks();
        FireChange(item, TDataChange::dcEdit);
    }
    // After an item took another's content (a take-over's overwrite): a
    // change of the list, which its bracket reports at the end, and the
    // using lists hear of it at once otherwise.
    void ItemAssigned(Item *item)
    {
        m_modified = true;
        ItemChanged(item);
    }

protected:
    List &self() { return static_cast<List &>(*this); }

    void FireBeforeChange(Item *item, TDataChange change)
    {
        if (m_eventsEnabled && !m_destroying)
            m_onBeforeChange(self(), item, change);
    }
    void FireChange(Item *item, TDataChange change)
    {
        if (m_eventsEnabled && !m_destroying)
            m_onChange(self(), item, change);
    }

    Item *AppendNew() { return m_items.Append(std::make_unique<Item>(&self())); }

    // None, and nothing fired, when the list already holds maxCount items.
    Item *AddItem(int maxCount, const std::function<void(Item &)> &initialise = {})
    {
        if (m_items.Count() >= maxCount)
            return nullptr;
        FireBeforeChange(nullptr, TDataChange::dcAdd);
        Item *item = AppendNew();
        if (initialise)
            initialise(*item);
        FireChange(item, TDataChange::dcAdd);
        if (m_eventsEnabled)
            NotifyLinks();
        m_modified = true;
        return item;
    }

    // The list's own rule for the using lists after one item went.
    void DeleteItem(int index, const std::function<void()> &afterDelete = {})
    {
        Item *item = m_items.At(index);
        if (!item)
            return;
        FireBeforeChange(item, TDataChange::dcDelete);
        m_items.Take(index);
        FireChange(nullptr, TDataChange::dcDelete);
        if (afterDelete)
            afterDelete();
        m_modified = true;
    }

    void ClearItems()
    {
        FireBeforeChange(nullptr, TDataChange::dcDelete);
        {
            TEventsOff silent(*this);
            m_items.Clear();
        }
        if (m_eventsEnabled && !m_destroying) {
            FireChange(nullptr, TDataChange::dcDelete);
            NotifyLinks();
        }
        m_modified = true;
    }

    bool MoveItem(int from, int to)
    {
        if (!m_items.Move(from, to))
            return false;
        m_modified = true;
        FireChange(nullptr, TDataChange::dcList);
        NotifyLinks();
        return true;
    }

    // A bracketed section load: one list change and one link notification at
    // the end; a record that fails stays as far as it was read.
    bool LoadItems(BinaryReader &reader, const std::function<bool(Item &)> &readRecord)
    {
        TUpdateBracket<TReferenceList> bracket(*this);
        ClearItems();
        const std::uint32_t count = reader.readUInt32();
        bool result = reader.ok();
        for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i) {
            Item *item = AppendNew();
            result = readRecord(*item) && reader.ok();
        }
        return result;
    }

    bool SaveItems(BinaryWriter &writer, const std::function<void(const Item &)> &writeRecord) const
    {
        writer.writeInt32(m_items.Count());
        for (const auto &item : m_items)
            writeRecord(*item);
        return true;
    }

    TOwnedItems<Item> m_items;

private:
    ChangeEvent m_onBeforeChange;
    ChangeEvent m_onChange;
};
