#pragma once

#include <cstddef>
#include <vector>

// The objects a calendar component tells about its changes; not owned. Each
// is held once, and searches run from the end because the newest link is the
// one most often removed again.
template<typename T>
class LinkRegistry
{
public:
    void add(T *link)
    {
        if (link && indexOf(link) < 0)
            m_links.push_back(link);
    }

    void remove(const T *link)
    {
        const int index = indexOf(link);
        if (index >= 0)
            m_links.erase(m_links.begin() + index);
    }

    [[nodiscard]] int indexOf(const T *link) const
    {
        for (int i = int(m_links.size()) - 1; i >= 0; --i) {
            if (m_links[std::size_t(i)] == link)
                return i;
        }
        return -1;
    }

    [[nodiscard]] bool isEmpty() const { return m_links.empty(); }

    // Visits the links from the last to the first. A visited object may unlink
    // itself (or others), so the walk goes over a copy.
    template<typename Visit>
    void forEachFromLast(Visit &&visit) const
    {
        const std::vector<T *> links = m_links;
        for (auto it = links.rbegin(); it != links.rend(); ++it)
            visit(*it);
    }

private:
    std::vector<T *> m_links;
};
