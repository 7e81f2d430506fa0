/*
 * Fills the result list with random proposals from the recipes that pass the list's filter; the
 * filter is applied again before the draw.
 */
#include "app/RecipeProposals.h"

#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "store/ResultList.h"

int DrawRecipeProposals(TRecipeList &recipes, TResultList &results, int count)
{
    results.Clear();
    recipes.ApplyFilter();
    const std::vector<TRecipe *> &passing = recipes.FilteredRecipes();
    const int available = int(passing.size());
    // Draws keep going until count distinct recipes are in the results, and repeats are dropped;
    // for example, with 4 passing and count 10, all 4 are added in list order and 4 is returned.
    if (count < available) {
        while (results.Count() < count) {
            TRecipe *recipe = passing[std::size_t(Clock::random(available))];
            if (!results.Contains(recipe))
                results.Add(recipe);
        }
    } else {
        for (TRecipe *recipe : passing)
            results.Add(recipe);
    }
    return available;
}
