#include "app/RecipeListDrag.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"

namespace {

using Node = TRecipeTreeModel::Node;

// Group rows hold the group's name first, kind rows their kind and then the
// group's name.
const QString &groupNameOf(const Node &node)
{
    return node.Data.Kind == TRecipeNodeKind::Kind ? node.Data.Texts[1] : node.Data.Texts[0];
}

bool mayDropRecipe(const TRecipe &recipe, const Node &target)
{
    const QString &group = groupNameOf(target);
    const bool inGroup = recipe.IndexOfGroupName(group) >= 0;
    if (target.Data.Kind == TRecipeNodeKind::Group)
        return !inGroup || !recipe.GroupKind(group, true).isEmpty();
    return !inGroup || recipe.GroupKind(group, true) != target.Data.Texts[0];
}

void dropOnGroup(TRecipe &recipe, const TRecipeGroup &group, const TRecipeGroup *source, bool copy)
{
    if (recipe.HasGroup(&group)) {
        // Out of one of its kinds: the recipe hangs directly under the group.
        recipe.DeleteGroupKind(group.Name());
        return;
    }
    recipe.AddGroup(&group);
    if (!copy && source)
        recipe.RemoveGroup(source);
}

void dropOnKind(TRecipe &recipe, const TRecipeGroup &group, const QString &kind, const TRecipeGroup *source, bool copy)
{
    if (recipe.IndexOfGroupName(group.Name()) >= 0) {
        recipe.SetGroupKind(group.Name(), kind);
        return;
    }
    // Leaving the source group takes its kind line with it; deleting that kind
    // afterwards by name would fall back to the first line, the kind just set.
    recipe.AddGroup(&group);
    if (!copy && source && source != &group)
        recipe.RemoveGroup(source);
    recipe.SetGroupKind(group.Name(), kind);
}

} // namespace

bool MayDropRecipes(const TRecipeTreeModel &model, const Node &dragged, const Node *target)
{
    if (!target)
        return true;
    if (target->Data.Kind != TRecipeNodeKind::Group && target->Data.Kind != TRecipeNodeKind::Kind)
        return false;
    switch (dragged.Data.Kind) {
    case TRecipeNodeKind::Recipe: {
        const TRecipe *recipe = model.RecipeOf(&dragged);
        return recipe && mayDropRecipe(*recipe, *target);
    }
    case TRecipeNodeKind::Kind:
        return target->Data.Kind == TRecipeNodeKind::Group && target->Data.Texts[0] != dragged.Data.Texts[1];
    default:
        return false;
    }
}

TRecipeGroup *ApplyRecipeDrop(TRecipeGroupList &groups, const std::vector<TRecipe *> &recipes, const Node *target,
                              const TRecipeGroup *source, bool copy)
{
    if (!target) {
        if (source)
            for (TRecipe *recipe : recipes)
                recipe->RemoveGroup(source);
        return nullptr;
    }
    TRecipeGroup *group = target->Data.Kind == TRecipeNodeKind::Group ? groups.FindByID(target->Data.ID)
                                                                      : groups.FindByName(target->Data.Texts[1]);
    if (!group)
        return nullptr;
    // Taken first: a recipe's change may rebuild the rows.
    const bool onGroup = target->Data.Kind == TRecipeNodeKind::Group;
    const QString kind = target->Data.Texts[0];
    for (TRecipe *recipe : recipes) {
        if (onGroup)
            dropOnGroup(*recipe, *group, source, copy);
        else
            dropOnKind(*recipe, *group, kind, source, copy);
    }
    return group;
}
