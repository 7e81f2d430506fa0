/*
 * Files each food's position under its identifier and under its upper-cased name, and remembers
 * per food the keys it was filed under so that a change can take out the old entries. While the
 * index is valid, Appended and Rekeyed keep it in step. Invalidate empties all three maps, and the
 * next FirstByID or FirstByName rebuilds them from the owned items in their order. Each key holds
 * a set of positions, so duplicate names or identifiers are kept and the smallest position
 * answers.
 */
#include "FoodIndex.h"

#include "model/Food.h"

namespace {

// SameID's tolerance and range; identifiers outside never match and stay out of the map.
constexpr double Tolerance = 1e-10;

// An identifier that SameID rejects even against itself is never filed, and FirstByID answers -1
// for it before any rebuild.
bool comparable(TItemID id)
{
    return SameID(id, id);
}

}

QString TFoodIndex::NameKey(const QString &name)
{
    // An import looks up every ingredient name; most are Latin-1, which
    // upper-cases without the locale's tables.
    return UpperItemName(name);
}

void TFoodIndex::Invalidate()
{
    m_valid = false;
    m_keys.clear();
    m_byID.clear();
    m_byName.clear();
}

void TFoodIndex::Insert(const TKeys &keys)
{
    // Names are always filed, the empty name included.
    if (comparable(keys.ID))
        m_byID[keys.ID].insert(keys.Position);
    m_byName[keys.Name].insert(keys.Position);
}

// Emptied sets are erased, so FirstByID and FirstByName never read begin() of an empty set.
void TFoodIndex::Remove(const TKeys &keys)
{
    if (const auto it = m_byID.find(keys.ID); it != m_byID.end()) {
        it->second.erase(keys.Position);
        if (it->second.empty())
            m_byID.erase(it);
    }
    if (const auto it = m_byName.find(keys.Name); it != m_byName.end()) {
        it->second.erase(keys.Position);
        if (it->second.empty())
            m_byName.erase(it);
    }
}

void TFoodIndex::Appended(const TFood &food, int position)
{
    // An invalid index is skipped, because the next rebuild files this food with the rest.
    if (!m_valid)
        return;
    const TKeys keys{position, food.ID(), NameKey(food.Name())};
    m_keys[&food] = keys;
    Insert(keys);
}

void TFoodIndex::Rekeyed(const TFood &food)
{
    if (!m_valid)
        return;
    const auto it = m_keys.find(&food);
    // A food the index never filed has no old keys to move, so it is left for the next rebuild.
    if (it == m_keys.end())
        return;
    Remove(it->second);
    it->second.ID = food.ID();
    it->second.Name = NameKey(food.Name());
    Insert(it->second);
}

void TFoodIndex::Rebuild(const TOwnedItems<TFood> &foods)
{
    Invalidate();
    int position = 0;
    for (const auto &food : foods) {
        const TKeys keys{position++, food->ID(), NameKey(food->Name())};
        m_keys[food.get()] = keys;
        Insert(keys);
    }
    m_valid = true;
}

int TFoodIndex::FirstByID(TItemID id, const TOwnedItems<TFood> &foods)
{
    if (!comparable(id))
        return -1;
    if (!m_valid)
        Rebuild(foods);
    int first = -1;
    // Keys within 1e-10 either side are scanned and each is checked again with SameID. Example: if
    // SameID matches id 5 with keys 5 {7, 9} and 5+5e-11 {3}, the answer is 3.
    for (auto it = m_byID.lower_bound(id - Tolerance); it != m_byID.end() && it->first <= id + Tolerance; ++it) {
        if (SameID(it->first, id) && (first < 0 || *it->second.begin() < first))
            first = *it->second.begin();
    }
    return first;
}

int TFoodIndex::FirstByName(const QString &name, const TOwnedItems<TFood> &foods)
{
    if (!m_valid)
        Rebuild(foods);
    // An import into a database without foods asks for every ingredient.
    if (m_byName.empty())
        return -1;
    const auto it = m_byName.find(NameKey(name));
    return it == m_byName.end() ? -1 : *it->second.begin();
}
