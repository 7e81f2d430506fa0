#pragma once

#include "model/Identifier.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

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
    TRecipeFilterPass(const TRecipeFilter &filter, const TOriginList *origins);

    // The texts the keys must hold current for this pass.
    [[nodiscard]] bool UsesUser() const { return !m_user.isEmpty(); }
    [[nodiscard]] bool UsesSource() const { return !m_source.isEmpty(); }
    [[nodiscard]] bool UsesPersons() const { return m_usesPersons; }

    // keys folded from recipe.
    [[nodiscard]] bool Matches(const TRecipe &recipe, const TRecipeTextKeys &keys) const;

private:
    [[nodiscard]] bool matchesOrigin(const TRecipe &recipe) const;
    [[nodiscard]] bool matchesPersons(const TRecipeTextKeys &keys) const;
    [[nodiscard]] bool matchesIngredients(const TRecipe &recipe, const TRecipeTextKeys &keys) const;
    [[nodiscard]] bool matchesTexts(const TRecipeTextKeys &keys) const;
    // The folded form unless case counts.
    [[nodiscard]] QString compared(const QString &text) const;

    const TRecipeFilter &m_filter;
    bool m_caseSensitive = false;
    bool m_literal = false;
    bool m_usesPersons = false;
    bool m_usesIngredients = false;
    QString m_name;
    QString m_user;
    QString m_source;
    QStringList m_persons;
    QStringList m_ingredients;
    // Each origin of the list in order, and whether its name occurs in the filter's origins.
    std::vector<std::pair<TItemID, bool>> m_origins;
};
