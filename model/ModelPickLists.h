#pragma once

#include "model/PickListSource.h"

#include <cstdint>

class TFoodList;
class TRecipeList;
class TScaleUnitList;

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
