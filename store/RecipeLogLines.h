#pragma once

#include "util/RecipeLogEntry.h"

#include <QHash>

class TRecipe;
class TRecipeGroup;
class TRecipeList;

// What a log line stands for in the open database.
struct TLogLineMatch {
    const TRecipe *Recipe = nullptr;
    const TRecipeGroup *Group = nullptr;
    // The line took an identifier or its kind.
    bool Changed = false;
};

// Finds the recipe and the group of log lines the way every reader of the log
// does: the recipe by identifier, else by name; the group by identifier, else by
// the line's group name, else the recipe's main group. The line takes the found
// identifiers, and the recipe's kind when it has none. Look-ups by identifier
// and the kinds are remembered, so a long log costs one search per recipe and group.
class TLogLineResolver {
public:
    explicit TLogLineResolver(const TRecipeList &recipes);

    // kindFallback: the kind of the group's first entry when the recipe has none
    // for the found group. Without a recipe the line stays as it was.
    TLogLineMatch Resolve(TLogEntry &entry, bool kindFallback);
    [[nodiscard]] const TRecipeGroup *GroupByID(double id);

private:
    [[nodiscard]] const TRecipe *recipeByID(double id);
    [[nodiscard]] QString kindOf(const TRecipe &recipe, const TRecipeGroup *group, bool fallback);

    const TRecipeList &m_recipes;
    QHash<double, const TRecipe *> m_recipesByID;
    QHash<double, const TRecipeGroup *> m_groupsByID;
    QHash<QPair<const TRecipe *, const TRecipeGroup *>, QString> m_kinds;
};
