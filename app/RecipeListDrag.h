#pragma once

#include "app/RecipeTreeModel.h"

#include <vector>

class TRecipe;
class TRecipeGroup;
class TRecipeGroupList;

// Dragging recipes and kinds between the groups of the main recipe list. The
// view asks and applies through these; they know nothing of the mouse.

// Whether the rows whose first selected row is dragged may fall on target;
// no target is the empty space below the rows.
[[nodiscard]] bool MayDropRecipes(const TRecipeTreeModel &model, const TRecipeTreeModel::Node &dragged,
                                  const TRecipeTreeModel::Node *target);

// Moves (or with copy adds) the recipes to the target's group and kind; on the
// empty space they leave the source group. The group whose row opens
// afterwards, none after a drop on the empty space.
TRecipeGroup *ApplyRecipeDrop(TRecipeGroupList &groups, const std::vector<TRecipe *> &recipes,
                              const TRecipeTreeModel::Node *target, const TRecipeGroup *source, bool copy);
