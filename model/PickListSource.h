#pragma once

#include "model/DataList.h"

#include <QStringList>

#include <cstdint>

class TFoodList;
class TRecipeList;
class TScaleUnitList;

// Where the pick lists of the tree-cell editors come from. The windows hand
// the editors the lists of the open database; tests hand their own.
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

// The pick lists of the data lists; any list may be missing.
class TModelPickLists : public TPickListSource {
public:
    TModelPickLists(const TScaleUnitList *units, const TFoodList *foods, const TRecipeList *recipes);

    // Units shown by their abbreviations where they have one.
    void SetShortUnitNames(bool value) { m_shortUnitNames = value; }
    // Bit 0 English and American units, bit 1 European ones; 0 allows both.
    void SetUnitOrigins(std::uint8_t value) { m_unitOrigins = value; }

    [[nodiscard]] TNameList UnitNames() const override;
    [[nodiscard]] QString UnitName(int unit) const override;
    [[nodiscard]] int IndexOfUnit(const QString &text) const override;
    [[nodiscard]] QStringList DistinctValues(int fieldCode, bool fromFoods) const override;

private:
    const TScaleUnitList *m_units;
    const TFoodList *m_foods;
    const TRecipeList *m_recipes;
    bool m_shortUnitNames = true;
    std::uint8_t m_unitOrigins = 0;
};
