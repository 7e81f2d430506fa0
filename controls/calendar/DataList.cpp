/*
 * Holds the key and kind pairs of the calendar's selections and calls optional before-change and
 * change handlers around each edit, unless events are switched off.
 */
#include "DataList.h"

namespace calendar {

TCustomDataList::~TCustomDataList()
{
    // Events go off first, so destruction calls no handlers.
    m_events = false;
    m_modified = false;
    Clear();
}

void TCustomDataList::fire(const ChangeEvent &event, TDataItem *item, TDataChange change)
{
    if (m_events && event)
        event(this, item, change);
}

TDataItem *TCustomDataList::Add(int key, std::uint8_t kind)
{
    fire(m_onBeforeChange, nullptr, TDataChange::dcAdd);
    TDataItem *item = m_items.append(std::make_unique<TDataItem>(TDataItem{key, kind}));
    m_modified = true;
    fire(m_onChange, item, TDataChange::dcAdd);
    return item;
}

void TCustomDataList::Clear()
{
    fire(m_onBeforeChange, nullptr, TDataChange::dcDelete);
    // Handlers fire once for the whole clear, not once per item; Delete's own events are held off
    // meanwhile.
    const bool events = m_events;
    m_events = false;
    while (!m_items.isEmpty())
        Delete(Count() - 1);
    m_events = events;
    fire(m_onChange, nullptr, TDataChange::dcDelete);
}

void TCustomDataList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The before-change handler still sees the item; the change handler gets nullptr, as the item
    // is gone by then.
    fire(m_onBeforeChange, m_items.at(index), TDataChange::dcDelete);
    m_items.removeAt(index);
    m_modified = true;
    fire(m_onChange, nullptr, TDataChange::dcDelete);
}

TDataItem *TCustomDataList::Find(int key, std::uint8_t kind) const
{
    return m_items.at(IndexOf(key, kind));
}

int TCustomDataList::IndexOf(int key, std::uint8_t kind) const
{
    // Linear scan; the first item matching both key and kind wins, and the result is -1 when none
    // does.
    for (int i = 0; i < Count(); ++i) {
        const TDataItem &item = *m_items.at(i);
        if (item.Key == key && item.Kind == kind)
            return i;
    }
    return -1;
}

}
