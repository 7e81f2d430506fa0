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
    m_groupsByID.insert(id, group);
    return group;
}

TLogLineMatch TLogLineResolver::Resolve(TLogEntry &entry, bool kindFallback)
{
    TLogLineMatch match;
    const TRecipe *recipe = m_recipes.FindByID(entry.ID);
    if (!recipe) {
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
        if (!group)
            group = recipe->MainGroup();
        if (group) {
            entry.GroupID = group->ID();
            match.Changed = true;
        }
    }
    match.Group = group;
    const QString kind = group ? recipe->GroupKind(group->Name(), kindFallback) : recipe->KindText();
    if (entry.Kind.isEmpty() && !kind.isEmpty()) {
        entry.Kind = kind;
        match.Changed = true;
    }
    return match;
}
