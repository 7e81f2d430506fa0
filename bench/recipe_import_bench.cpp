// A recipe import of 50,000 recipes: the selection tree listing them, and the
// walk taking them into the database.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "model/RecipeList.h"
#include "plans/ImportSelDlg.h"
#include "plans/RecipeImportWalk.h"
#include "store/Data.h"

#include <QApplication>

namespace {

constexpr int RecipeCount = 50000;

void fillImport(TData &data)
{
    // Fills the import lists, not the database's own recipes.
    BenchData::FillRecipes(data.ImpRecipeGroups(), data.ImpRecipes(), RecipeCount);
}

void ShowImportSelection(benchmark::State &state)
{
    TData data;
    fillImport(data);
    for (auto _ : state) {
        TImportSelDlg dialog(data);
        dialog.show();
        // processEvents brings the tree's layout and painting into the timed part.
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.CheckedCount());
    }
    state.counters["recipes"] = data.ImpRecipes().Count();
}
BENCHMARK(ShowImportSelection)->Unit(benchmark::kMillisecond);

// Without and with the take-over of missing foods.
void ImportIntoDatabase(benchmark::State &state)
{
    TRecipeImportRules rules;
    // Argument 1 adds the take-over of missing foods; 0 keeps the default options.
    if (state.range(0) != 0)
        rules.Options |= TImportOption::Foods;
    for (auto _ : state) {
        // Each iteration imports into fresh data because an import changes the database; building
        // that data and collecting the 50,000 import recipes stays untimed.
        state.PauseTiming();
        auto data = std::make_unique<TData>();
        fillImport(*data);
        std::vector<TRecipe *> recipes;
        for (int i = 0; i < data->ImpRecipes().Count(); ++i)
            recipes.push_back(data->ImpRecipes().Items(i));
        // Only the import call is timed, and its question callback answers mrAll to every
        // question.
        state.ResumeTiming();
        (void)ImportRecipesIntoDatabase(*data, recipes, rules, [](const QString &) { return TModalResult::mrAll; },
                                        nullptr);
        benchmark::DoNotOptimize(data->Recipes().Count());
        // Destroying the data is left out of the timing too.
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["recipes"] = RecipeCount;
}
// Three fixed iterations, each rebuilding 50,000 recipes untimed.
BENCHMARK(ImportIntoDatabase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
