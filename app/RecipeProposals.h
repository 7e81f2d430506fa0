#pragma once

class TRecipeList;
class TResultList;

// Empties the results and fills them with up to count recipes of the list's
// filtered view, drawn with the program's random numbers, each at most once;
// all of them when no more pass. The number of recipes that pass the filter.
int DrawRecipeProposals(TRecipeList &recipes, TResultList &results, int count);
