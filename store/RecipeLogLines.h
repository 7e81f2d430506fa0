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
// identifiers, and the recipe's kind when it has none. Group look-ups by
// identifier are remembered, so a long log costs one search per group.
class TLogLineResolver {
public:
    explicit TLogLineResolver(const TRecipeList &recipes);

    // kindFallback: the kind of the group's first entry when the recipe has none
    // for the found group. Without a recipe the line stays as it was.
    TLogLineMatch Resolve(TLogEntry &entry, bool kindFallback);
    [[nodiscard]] const TRecipeGroup *GroupByID(double id);

private:
    const TRecipeList &m_recipes;
    QHash<double, const TRecipeGroup *> m_groupsByID;
};
