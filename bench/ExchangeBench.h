#pragma once

// What the exchange-format benchmarks share: the ingredients of their
// generated recipes and a start that keeps freed memory.
#include "BenchMain.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"

#include <malloc.h>

#include <array>
#include <limits>

namespace ExchangeBench {

inline const std::array Foods{"Mehl", "Zucker", "Butter", "Eier", "Milch", "Sahne", "Salz", "Zwiebeln", "Möhren",
                              "Kartoffeln", "Olivenöl", "Petersilie", "Hähnchenbrust", "Äpfel", "Grieß", "Brühe"};

// The first half of the ingredients of recipe number index in the section "Teig".
template<std::size_t UnitCount>
void AddIngredients(TRecipe &recipe, int index, int count, const std::array<const char *, UnitCount> &units)
{
    for (int n = 0; n < count; ++n) {
        TIngredient *ingredient = recipe.AddIngredient();
        ingredient->SetName(QString::fromUtf8(Foods[std::size_t(index + n * 3) % Foods.size()]));
        ingredient->SetAmount(n % 3 == 0 ? 1.5 : 10 + (index + n) % 490);
        ingredient->SetUnit(QString::fromUtf8(units[std::size_t(n) % units.size()]));
        if (n % 4 == 1)
            ingredient->SetForm(QStringLiteral("fein gehackt"));
        ingredient->SetGroup(n < count / 2 ? QStringLiteral("Teig") : QString());
    }
}

// Two of the four groups, the ingredients and the steps of recipe number index.
template<std::size_t UnitCount, std::size_t StepCount>
void AddContents(TRecipe &recipe, int index, const TRecipeGroupList &groups, int ingredientCount,
                 const std::array<const char *, UnitCount> &units, const std::array<const char *, StepCount> &steps)
{
    recipe.AddGroup(groups.Items(index % 4));
    recipe.AddGroup(groups.Items((index + 1) % 4));
    AddIngredients(recipe, index, ingredientCount, units);
    for (const char *step : steps)
        recipe.AddOperation()->SetText(QString::fromUtf8(step));
}

// Freed memory stays with the process, so that after the warm-up the figures
// show the work itself and not the first touch of fresh pages, which costs
// many times more on a virtual machine.
inline int RunExchangeBenchmarks(int argc, char **argv)
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    return RunBenchmarks(argc, argv);
}

}
