#pragma once

#include "Appointments.h"
#include "ContactPersons.h"
#include "ItemChangeEvents.h"

#include <QString>

#include <functional>
#include <memory>

// What the appointment and the task filter share: their common fields, the
// rule that a setter tells the owning list only of a real change, and the tests
// that appointments and tasks pass alike.
template<typename List>
class ItemFilter
{
public:
    [[nodiscard]] List *Owner() const { return m_owner; }
    void SetOwner(List *owner) { m_owner = owner; }

    [[nodiscard]] bool Active() const { return m_active; }
    void SetActive(bool active) { change(m_active, active); }
    [[nodiscard]] QString Attendees() const { return m_attendees; }
    void SetAttendees(const QString &attendees) { change(m_attendees, attendees); }
    [[nodiscard]] QString Location() const { return m_location; }
    void SetLocation(const QString &location) { change(m_location, location); }
    [[nodiscard]] QString Text() const { return m_text; }
    void SetText(const QString &text) { change(m_text, text); }
    [[nodiscard]] QString Users() const { return m_users; }
    void SetUsers(const QString &users) { change(m_users, users); }
    [[nodiscard]] TItemFilterOptions Options() const { return m_options; }
    void SetOptions(TItemFilterOptions options) { change(m_options, options); }
    [[nodiscard]] int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // The item's value occurs in the filter's text, regardless of case; failing
    // that, with the option set, an item without a value passes.
    [[nodiscard]] bool valueMatches(const QString &value, const QString &filterText,
                                    TItemFilterOption emptyPasses) const
    {
        return occursIn(value, filterText) || (m_options.testFlag(emptyPasses) && value.isEmpty());
    }

    // The location, attendee, user and text tests, each only while the item
    // still passes; an empty filter field does not test.
    template<typename Item>
    [[nodiscard]] bool passesSharedTests(const Item &item) const
    {
        bool result = true;
        if (!m_location.isEmpty())
            result = valueMatches(item.Location, m_location, foNoLocation);
        if (result && !m_attendees.isEmpty()) {
            result = CommaItemsMatch(item.Attendees.toUpper(), m_attendees.toUpper(), true)
                     || (m_options.testFlag(foNoAttendee) && item.Attendees.isEmpty());
        }
        if (result && !m_users.isEmpty()) {
            result = CommaItemsMatch(item.Users.toUpper(), m_users.toUpper(), false)
                     || (m_options.testFlag(foNoUser) && item.Users.isEmpty());
        }
        if (result && !m_text.isEmpty())
            result = occursIn(m_text, item.Text);
        return result;
    }

protected:
    explicit ItemFilter(List *owner) : m_owner(owner) {}
    ~ItemFilter() = default;

    template<typename T>
    void change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        if (m_owner)
            m_owner->FilterChanged();
    }

private:
    static bool occursIn(const QString &part, const QString &whole)
    {
        return !part.isEmpty() && whole.toUpper().contains(part.toUpper());
    }

    List *m_owner;
    bool m_active = false;
    QString m_attendees, m_location, m_text, m_users;
    TItemFilterOptions m_options;
    int m_tag = 0;
};

// What appointment and task lists share: the filter they own, the person list
// whose names their items carry, and the change events.
template<typename List, typename Item, typename FilterType>
class FilteredItemList : public ItemChangeEvents<List, Item>, public TPersonListUser
{
public:
    [[nodiscard]] FilterType *Filter() const { return m_filter.get(); }
    // The list takes the filter over; nullptr leaves it without one.
    void SetFilter(std::unique_ptr<FilterType> filter)
    {
        if (filter.get() == m_filter.get())
            return;
        const bool wasActive = m_filter && m_filter->Active();
        m_filter = std::move(filter);
        if (m_filter) {
            m_filter->SetOwner(this->self());
            if (m_filter->Active() != wasActive && OnFilter)
                OnFilter(this->self());
        }
    }

    [[nodiscard]] TContactPersonList *Persons() const { return m_persons; }

    // TPersonListUser
    void PersonListDestroyed(TContactPersonList *list) override
    {
        if (list == m_persons)
            m_persons = nullptr;
    }

    std::function<void(List *)> OnFilter;

protected:
    FilteredItemList() = default;
    ~FilteredItemList() = default;

    // Moves the link from the old person list to the new one; false when the
    // list already uses that one.
    bool linkPersons(TContactPersonList *persons)
    {
        if (persons == m_persons)
            return false;
        if (m_persons)
            m_persons->RemoveLink(this);
        m_persons = persons;
        if (m_persons)
            m_persons->AddLink(this);
        return true;
    }

    std::unique_ptr<FilterType> m_filter;
    TContactPersonList *m_persons = nullptr;

private:
    friend class ItemFilter<List>;

    void FilterChanged()
    {
        if (this->m_events)
            NotifyCalendars(4);
        if (OnFilter)
            OnFilter(this->self());
    }
};
