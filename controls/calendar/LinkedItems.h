#pragma once

#include "LinkRegistry.h"
#include "OwnedItems.h"

// What the calendar's lists share: the items they own, the users they tell of
// changes (each once), and their modified and destroying states.
template<typename Item, typename User>
class TLinkedItems
{
public:
    [[nodiscard]] Item *Items(int index) const { return m_items.at(index); }
    [[nodiscard]] int Count() const { return m_items.count(); }
    [[nodiscard]] int IndexOf(const Item *item) const { return m_items.indexOf(item); }

    void AddLink(User *user) { m_links.add(user); }
    void RemoveLink(User *user) { m_links.remove(user); }
    [[nodiscard]] int IndexOfLink(const User *user) const { return m_links.indexOf(user); }

    [[nodiscard]] bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    [[nodiscard]] bool Destroying() const { return m_destroying; }

protected:
    TLinkedItems() = default;
    ~TLinkedItems() = default;

    OwnedItems<Item> m_items;
    LinkRegistry<User> m_links;
    bool m_modified = false;
    bool m_destroying = false;
};
