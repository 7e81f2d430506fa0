#pragma once

#include "model/DataList.h"
#include "model/Identifier.h"

#include <QString>

#include <map>
#include <set>
#include <unordered_map>

class TFood;

// The positions of a food table's foods by identifier and by name, so that
// the recipe computations' look-ups need no scan of a large table. Appending
// and renaming keep it in step; a removal makes the next look-up rebuild it.
class TFoodIndex
{
public:
    void Invalidate();
    void Appended(const TFood &food, int position);
    // The food's name or identifier changed.
    void Rekeyed(const TFood &food);

    // The first position whose identifier is the same by SameID, -1 when none.
    [[nodiscard]] int FirstByID(TItemID id, const TOwnedItems<TFood> &foods);
    // The first position whose name is the same without regard to case, -1 when none.
    [[nodiscard]] int FirstByName(const QString &name, const TOwnedItems<TFood> &foods);

    // Upper-cased with the German rules, as the names compare.
    [[nodiscard]] static QString NameKey(const QString &name);

private:
    struct TKeys {
        int Position = -1;
        TItemID ID = NoID;
        QString Name;
    };

    void Rebuild(const TOwnedItems<TFood> &foods);
    void Insert(const TKeys &keys);
    void Remove(const TKeys &keys);

    bool m_valid = false;
    std::unordered_map<const TFood *, TKeys> m_keys;
    std::map<TItemID, std::set<int>> m_byID;
    std::unordered_map<QString, std::set<int>> m_byName;
};
