// The recipe viewer following the main list: ShowRecipe over 100 recipes in
// turn, each rendered afresh (aim: under 30 ms per recipe).
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "recipes/RecTextDlg.h"
#include "store/Data.h"
#include "tests/common/ControlLookup.h"

#include <QApplication>

namespace {

constexpr int RecipeCount = 100;

void ShowRecipesInTurn(benchmark::State &state)
{
    TData data;
    (void)data.LoadScaleUnits();
    BenchData::FillRecipes(data.RecipeGroups(), data.Recipes(), RecipeCount);
    TRecTextDlg viewer(data);
    viewer.show();
    QApplication::processEvents();
    // One iteration shows each of the 100 recipes once, so its time covers all of them.
    for (auto _ : state) {
        for (int i = 0; i < data.Recipes().Count(); ++i)
            viewer.ShowRecipe(data.Recipes().Items(i));
        // Reading the final document's character count keeps the rendering from counting as
        // unused.
        benchmark::DoNotOptimize(ControlNamed<TRecipeTextView>(viewer, "reRecipe").document()->characterCount());
    }
    // The iteration-invariant rate, inverted, gives time per recipe: a 2,400 ms iteration reports
    // 24 ms.
    state.counters["per recipe"] =
        benchmark::Counter(double(RecipeCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ShowRecipesInTurn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
