#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// The items a calendar list owns, in their order. Lookups by index answer
// nullptr outside the range, so callers with a stale index read nothing.
template<typename T>
class OwnedItems
{
public:
    [[nodiscard]] int count() const { return int(m_items.size()); }
    [[nodiscard]] bool isEmpty() const { return m_items.empty(); }

    [[nodiscard]] T *at(int index) const
    {
        return index >= 0 && index < count() ? m_items[std::size_t(index)].get() : nullptr;
    }

    [[nodiscard]] int indexOf(const T *item) const
    {
        for (int i = 0; i < count(); ++i) {
            if (m_items[std::size_t(i)].get() == item)
                return i;
        }
        return -1;
    }

    T *append(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }

    // Frees the item; nothing outside the range.
    void removeAt(int index)
    {
        if (index >= 0 && index < count())
            m_items.erase(m_items.begin() + index);
    }

    [[nodiscard]] auto begin() const { return m_items.begin(); }
    [[nodiscard]] auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
