#pragma once

#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "util/NumberBounds.h"

#include <cstdlib>

// A reader makes no amount of a number no ingredient holds (from 10.000.000
// on, or beyond what a number holds): it keeps that as text, else the target
// stops.
inline void RequireHeldAmounts(const TRecipeList &recipes)
{
    for (int i = 0; i < recipes.Count(); ++i) {
        const TRecipe &recipe = *recipes.Items(i);
        for (int j = 0; j < recipe.IngredientCount(); ++j) {
            if (!IsHeldAmount(recipe.GetIngredient(j)->Amount()))
                std::abort();
        }
    }
}
