#pragma once

#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"

#include <cmath>
#include <cstdlib>

// A reader makes no amount of a number it cannot hold: every amount it read is
// finite, else the target stops.
inline void RequireFiniteAmounts(const TRecipeList &recipes)
{
    for (int i = 0; i < recipes.Count(); ++i) {
        const TRecipe &recipe = *recipes.Items(i);
        for (int j = 0; j < recipe.IngredientCount(); ++j) {
            if (!std::isfinite(recipe.GetIngredient(j)->Amount()))
                std::abort();
        }
    }
}
