#pragma once

#include "model/DataChange.h"

#include <functional>

// The before-change and change events of a calendar item list and the switch
// that silences them. List is the list class itself, the sender the handlers
// get; Item is what it holds.
template<typename List, typename Item>
class ItemChangeEvents
{
public:
    using ChangeEvent = std::function<void(List *, Item *, TDataChange)>;

    [[nodiscard]] bool EventsOn() const { return m_events; }
    void SetEventsOn(bool on) { m_events = on; }

    ChangeEvent OnBeforeChange;
    ChangeEvent OnChange;

protected:
    ItemChangeEvents() = default;
    ~ItemChangeEvents() = default;

    void fire(const ChangeEvent &event, Item *item, TDataChange change)
    {
        if (m_events && event)
            event(self(), item, change);
    }

    // Runs a bulk change with the events off, so that it is reported once by
    // the caller instead of item by item.
    template<typename Work>
    void withEventsOff(Work &&work)
    {
        const bool events = m_events;
        m_events = false;
        work();
        m_events = events;
    }

    // Deletes every item through the list's own Delete, from the last to the
    // first, with the events off; the caller reports the clearing once.
    void deleteAllQuietly()
    {
        withEventsOff([this] {
            while (self()->Count() > 0)
                self()->Delete(self()->Count() - 1);
        });
    }

    List *self() { return static_cast<List *>(this); }

    bool m_events = true;
};
