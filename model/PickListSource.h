#pragma once

#include "model/DataList.h"

#include <QStringList>

// Where the pick lists of the tree-cell editors come from. The windows hand
// the editors the lists of the open database (TModelPickLists); tests hand
// their own.
class TPickListSource {
public:
    virtual ~TPickListSource();

    // The units the settings allow, as shown, each with its position in the
    // unit list.
    [[nodiscard]] virtual TNameList UnitNames() const = 0;
    // The full name of the unit at that position; empty outside the list.
    [[nodiscard]] virtual QString UnitName(int unit) const = 0;
    // The unit a text names, by any of its names; -1 for none.
    [[nodiscard]] virtual int IndexOfUnit(const QString &text) const = 0;
    // The distinct texts of a field over all foods or all recipes.
    [[nodiscard]] virtual QStringList DistinctValues(int fieldCode, bool fromFoods) const = 0;
};
