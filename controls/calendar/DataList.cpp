#include "DataList.h"

namespace calendar {

TCustomDataList::~TCustomDataList()
{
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
    m_items.push_back(std::make_unique<TDataItem>(TDataItem{key, kind}));
    TDataItem *item = m_items.back().get();
    m_modified = true;
    fire(m_onChange, item, TDataChange::dcAdd);
    return item;
}

void TCustomDataList::Clear()
{
    fire(m_onBeforeChange, nullptr, TDataChange::dcDelete);
    const bool events = m_events;
    m_events = false;
    while (!m_items.empty())
        Delete(Count() - 1);
    m_events = events;
    fire(m_onChange, nullptr, TDataChange::dcDelete);
}

void TCustomDataList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    fire(m_onBeforeChange, m_items[std::size_t(index)].get(), TDataChange::dcDelete);
    m_items.erase(m_items.begin() + index);
    m_modified = true;
    fire(m_onChange, nullptr, TDataChange::dcDelete);
}

TDataItem *TCustomDataList::Find(int key, std::uint8_t kind) const
{
    const int index = IndexOf(key, kind);
    return index < 0 ? nullptr : m_items[std::size_t(index)].get();
}

int TCustomDataList::IndexOf(int key, std::uint8_t kind) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDataItem &item = *m_items[std::size_t(i)];
        if (item.Key == key && item.Kind == kind)
            return i;
    }
    return -1;
}

TDataItem *TCustomDataList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

}
