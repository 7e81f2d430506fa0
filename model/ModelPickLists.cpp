/*
 * Answers pick-list queries from a unit list, a food list and a recipe list, any of which may be
 * null. A missing list yields an empty list, an empty name or -1.
 */
#include "ModelPickLists.h"

#include "model/FoodList.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"

TPickListSource::~TPickListSource() = default;

TModelPickLists::TModelPickLists(const TScaleUnitList *units, const TFoodList *foods, const TRecipeList *recipes)
    : m_units(units)
    , m_foods(foods)
    , m_recipes(recipes)
{
}

TNameList TModelPickLists::UnitNames() const
{
    TNameList names;
    // The short-name and origin settings last set are applied on each call.
    if (m_units)
        m_units->GetNames(names, m_shortUnitNames, TUnitSelection{.Origins = m_unitOrigins});
    return names;
}

QString TModelPickLists::UnitName(int unit) const
{
    const TScaleUnit *found = m_units ? m_units->Items(unit) : nullptr;
    return found ? found->Name() : QString();
}

int TModelPickLists::IndexOfUnit(const QString &text) const
{
    return m_units ? m_units->IndexOfUnit(text) : -1;
}

QStringList TModelPickLists::DistinctValues(int fieldCode, bool fromFoods) const
{
    TNameList values;
    // The flag alone chooses the list: with fromFoods true and no food list, the recipe list is
    // not consulted.
    if (fromFoods && m_foods)
        m_foods->DistinctValues(fieldCode, values);
    else if (!fromFoods && m_recipes)
        m_recipes->DistinctValues(fieldCode, values);
    QStringList texts;
    for (const TNameEntry &entry : values)
        texts.append(entry.Name);
    return texts;
}
