#pragma once

#include "OwnedItems.h"

#include "model/DataChange.h"

#include <cstdint>
#include <functional>

// The model has list classes of the same names; the calendar's selection lists
// live in a namespace of their own.
namespace calendar {

// One selected appointment or task, known by its key.
struct TDataItem
{
    int Key = 0;
    std::uint8_t Kind = 0; // 0 an appointment
};

// The key lists in which the calendar data keeps its selections.
class TCustomDataList
{
public:
    using ChangeEvent = std::function<void(TCustomDataList *, TDataItem *, TDataChange)>;

    TCustomDataList() = default;
    virtual ~TCustomDataList();
    TCustomDataList(const TCustomDataList &) = delete;
    TCustomDataList &operator=(const TCustomDataList &) = delete;

    // The list has no adding operation of its own in the calendar library; this
    // is how its users fill it. Fires the events with dcAdd.
    TDataItem *Add(int key, std::uint8_t kind);
    void Clear();
    void Delete(int index);
    [[nodiscard]] TDataItem *Find(int key, std::uint8_t kind) const;
    [[nodiscard]] int IndexOf(int key, std::uint8_t kind) const;
    [[nodiscard]] TDataItem *Items(int index) const { return m_items.at(index); }
    [[nodiscard]] int Count() const { return m_items.count(); }
    [[nodiscard]] bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    [[nodiscard]] bool EventsOn() const { return m_events; }
    void SetEventsOn(bool on) { m_events = on; }

protected:
    ChangeEvent m_onBeforeChange;
    ChangeEvent m_onChange;

private:
    void fire(const ChangeEvent &event, TDataItem *item, TDataChange change);

    OwnedItems<TDataItem> m_items;
    bool m_modified = false;
    bool m_events = true;
};

class TDataList : public TCustomDataList
{
public:
    void SetOnBeforeChange(ChangeEvent event) { m_onBeforeChange = std::move(event); }
    void SetOnChange(ChangeEvent event) { m_onChange = std::move(event); }
};

}
