// Filter passes over a database of 50,000 recipes (12 ingredients each), as
// the filter pane runs one on every change of a criterion.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "model/RecipeFilter.h"

#include <functional>

namespace {

using namespace BenchData;

constexpr int RecipeCount = 50000;

TDatabase &sharedDatabase()
{
    static const std::unique_ptr<TDatabase> database = buildDatabase(RecipeCount);
    return *database;
}

void runPasses(benchmark::State &state, const std::function<void(TRecipeFilter &)> &criteria)
{
    RunFilterPasses(state, sharedDatabase().recipes, criteria);
}

void BM_IngredientText(benchmark::State &state)
{
    runPasses(state, [](TRecipeFilter &filter) { filter.SetIngredients(QStringLiteral("Tomaten")); });
}

void BM_IngredientTextAndRating(benchmark::State &state)
{
    runPasses(state, [](TRecipeFilter &filter) {
        filter.SetIngredients(QStringLiteral("Tomaten"));
        filter.SetMinRating(2);
    });
}

void BM_NameText(benchmark::State &state)
{
    runPasses(state, [](TRecipeFilter &filter) { filter.SetName(QStringLiteral("kuchen")); });
}

void BM_CategoryAndRating(benchmark::State &state)
{
    runPasses(state, [](TRecipeFilter &filter) {
        filter.AddGroupID(sharedDatabase().groups.Items(3)->ID());
        filter.SetMinRating(2);
        filter.SetMaxRating(4);
    });
}

// Every recipe is searched through: any of two ingredients no recipe has.
void BM_NothingPasses(benchmark::State &state)
{
    runPasses(state, [](TRecipeFilter &filter) {
        filter.SetIngredients(QStringLiteral("Safran,Vanilleschote"));
        filter.SetIngredientsAnd(false);
    });
}

// The test of one recipe at a time, the way every pass went before.
void BM_IngredientTextRecipeByRecipe(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    TRecipeFilter &filter = *recipes.Filter();
    filter.Reset();
    filter.SetIngredients(QStringLiteral("Tomaten"));
    filter.SetActive(true);
    std::size_t passing = 0;
    for (auto _ : state) {
        passing = 0;
        for (int i = 0; i < recipes.Count(); ++i)
            passing += filter.Matches(*recipes.Items(i)) ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
    state.counters["passing"] = double(passing);
    filter.Reset();
}

}

BENCHMARK(BM_IngredientText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IngredientTextAndRating)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryAndRating)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IngredientTextRecipeByRecipe)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
