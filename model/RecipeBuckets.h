#pragma once

#include <QHash>
#include <QMultiHash>

class TRecipe;

// Recipes by a key that nearly every recipe has alone (an identifier, the hash
// of a name). The first recipe of a key takes one hash entry; the rare further
// ones wait beside it. A list per key would cost a heap block per recipe.
template<typename Key>
class TRecipeBuckets
{
public:
    void Reserve(qsizetype count) { m_first.reserve(count); }
    void Clear()
    {
        m_first.clear();
        m_more.clear();
    }

    void Insert(const Key &key, TRecipe *recipe)
    {
        TRecipe *&first = m_first[key];
        if (!first)
            first = recipe;
        else
            m_more.insert(key, recipe);
    }

    void Erase(const Key &key, const TRecipe *recipe)
    {
        const auto first = m_first.find(key);
        if (first == m_first.end())
            return;
        const auto more = m_more.find(key);
        if (*first == recipe) {
            if (more == m_more.end()) {
                m_first.erase(first);
            } else {
                *first = *more;
                m_more.erase(more);
            }
            return;
        }
        for (auto it = more; it != m_more.end() && it.key() == key; ++it) {
            if (*it == recipe) {
                m_more.erase(it);
                return;
            }
        }
    }

    // Every recipe of the key, in no particular order, until visit says stop.
    template<typename Visit>
    void ForEach(const Key &key, Visit visit) const
    {
        const auto first = m_first.constFind(key);
        if (first == m_first.cend() || !visit(*first))
            return;
        for (auto it = m_more.constFind(key); it != m_more.cend() && it.key() == key; ++it) {
            if (!visit(*it))
                return;
        }
    }

private:
    QHash<Key, TRecipe *> m_first;
    QMultiHash<Key, TRecipe *> m_more;
};
