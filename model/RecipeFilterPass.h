#pragma once

#include "model/Identifier.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class TIngredientNameTable;
class TOriginList;
class TRecipe;
class TRecipeFilter;
class TRecipeTextKeys;

// One pass of a filter over a recipe list: the filter's texts are folded once
// for the pass, each recipe's texts come folded from its keys, so a recipe
// costs no allocation. Gives what TRecipeFilter::Matches gives.
class TRecipeFilterPass
{
public:
    // The ingredient names of the recipes to come are in names.
    TRecipeFilterPass(const TRecipeFilter &filter, const TOriginList *origins, const TIngredientNameTable &names);

    // keys folded from recipe, which has not changed since.
    [[nodiscard]] bool Matches(const TRecipe &recipe, const TRecipeTextKeys &keys) const;

private:
    [[nodiscard]] bool matchesOrigin(const TRecipe &recipe) const;
    [[nodiscard]] bool matchesPersons(const TRecipeTextKeys &keys) const;
    [[nodiscard]] bool matchesIngredients(const TRecipe &recipe, const TRecipeTextKeys &keys) const;
    [[nodiscard]] bool weighsEnough(const TRecipe &recipe, int ingredient) const;
    [[nodiscard]] std::uint64_t itemsOf(std::uint32_t number) const;
    [[nodiscard]] bool matchesTexts(const TRecipe &recipe, const TRecipeTextKeys &keys) const;
    // The folded form unless case counts.
    [[nodiscard]] QString compared(const QString &text) const;

    const TRecipeFilter &m_filter;
    bool m_caseSensitive = false;
    bool m_literal = false;
    bool m_usesPersons = false;
    bool m_usesIngredients = false;
    bool m_usesOrigins = false;
    bool m_usesSupplement = false;
    QString m_name;
    QString m_user;
    QString m_source;
    QStringList m_persons;
    QStringList m_ingredients;
    const TIngredientNameTable &m_names;
    // For each ingredient name so far, the filter items it occurs in as bits,
    // while there are no more items than bits.
    mutable std::vector<std::uint64_t> m_itemsOfName;
    // Each origin of the list in order, and whether its name occurs in the filter's origins.
    std::vector<std::pair<TItemID, bool>> m_origins;
};
