/*
 * Links menu entries to recipes of the owner's recipe list, first by identifier and then by stored
 * name.
 */
#include "MenuList.h"

#include "model/RecipeList.h"

// Resolving entries against the recipe database.

TRecipe *TMenuListItem::Recipe() const
{
    TRecipeList *recipes = m_owner ? m_owner->Recipes() : nullptr;
    if (!recipes)
        return nullptr;
    if (TRecipe *recipe = recipes->FindByID(m_recipeID))
        return recipe;
    // An empty stored name never matches by name.
    return m_recipeName.isEmpty() ? nullptr : recipes->FindByName(m_recipeName);
}

void TMenuList::GetRecipeNames(TNameList &names) const
{
    names.clear();
    for (int i = 0; i < m_items.Count(); ++i) {
        const TMenuListItem &item = *m_items.At(i);
        QString name = item.RecipeName();
        if (name.isEmpty()) {
            if (const TRecipe *recipe = item.Recipe())
                name = recipe->Name();
        }
        // Entries with no name are left out, so the stored indices can skip positions.
        if (!name.isEmpty())
            names.push_back({name, i});
    }
}
