/*
 * Resolves log entries against the recipe list and writes what it finds back into the entry.
 * By-identifier look-ups and computed kinds are cached in hashes that live as long as the
 * resolver.
 */
#include "RecipeLogLines.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"

TLogLineResolver::TLogLineResolver(const TRecipeList &recipes) : m_recipes(recipes) {}

const TRecipeGroup *TLogLineResolver::GroupByID(double id)
{
    const auto known = m_groupsByID.constFind(id);
    if (known != m_groupsByID.cend())
        return *known;
    const TRecipeGroupList *groups = m_recipes.Groups();
    const TRecipeGroup *group = groups ? groups->FindByID(id) : nullptr;
    // Misses are stored as null too, so an unknown identifier is searched only once.
    m_groupsByID.insert(id, group);
    return group;
}

const TRecipe *TLogLineResolver::recipeByID(double id)
{
    const auto known = m_recipesByID.constFind(id);
    if (known != m_recipesByID.cend())
        return *known;
    const TRecipe *recipe = m_recipes.FindByID(id);
    m_recipesByID.insert(id, recipe);
    return recipe;
}

QString TLogLineResolver::kindOf(const TRecipe &recipe, const TRecipeGroup *group, bool fallback)
{
    const QPair<const TRecipe *, const TRecipeGroup *> key(&recipe, group);
    auto known = m_kinds.constFind(key);
    if (known == m_kinds.cend())
        known = m_kinds.insert(key, group ? recipe.GroupKind(group->Name(), fallback) : recipe.KindText());
    return *known;
}

TLogLineMatch TLogLineResolver::Resolve(TLogEntry &entry, bool kindFallback)
{
    TLogLineMatch match;
    const TRecipe *recipe = recipeByID(entry.ID);
    if (!recipe) {
        // Found by name, the entry takes the recipe's identifier and is marked changed.
        recipe = m_recipes.FindByName(entry.Name);
        if (!recipe)
            return match;
        entry.ID = recipe->ID();
        match.Changed = true;
    }
    match.Recipe = recipe;
    const TRecipeGroup *group = GroupByID(entry.GroupID);
    if (!group) {
        const TRecipeGroupList *groups = m_recipes.Groups();
        group = groups ? groups->FindByName(entry.GroupName) : nullptr;
        // When neither identifier nor group name matched, the recipe's main group is used. If that
        // is null, the entry's group stays untouched.
        if (!group)
            group = recipe->MainGroup();
        if (group) {
            entry.GroupID = group->ID();
            match.Changed = true;
        }
    }
    match.Group = group;
    if (entry.Kind.isEmpty()) {
        entry.Kind = kindOf(*recipe, group, kindFallback);
        // An empty computed kind leaves Changed as it was.
        match.Changed = match.Changed || !entry.Kind.isEmpty();
    }
    return match;
}
