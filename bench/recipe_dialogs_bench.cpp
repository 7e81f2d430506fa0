// Opening the ingredient dialog with its food or recipe list and the recipe pick dialog
// on a database of 20,000 recipes and 5,000 foods.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecSelectDlg.h"
#include "store/Data.h"

#include <QApplication>

namespace {

constexpr int RecipeCount = 20000;
constexpr int FoodCount = 5000;

// Adds 20,000 recipes and 5,000 foods; the result of loading the scale units is discarded.
void fill(TData &data)
{
    (void)data.LoadScaleUnits();
    BenchData::FillRecipes(data.RecipeGroups(), data.Recipes(), RecipeCount);
    for (int i = 0; i < FoodCount; ++i) {
        TFood *food = data.Foods().Add();
        // Food kinds repeat in order; names read "<kind> Sorte 7", and the character cycles 1, 2,
        // 3 (i = 4 gives 2).
        const char *kind = BenchData::Foods[std::size_t(i) % BenchData::Foods.size()];
        food->SetName(QStringLiteral("%1 Sorte %2").arg(QString::fromUtf8(kind)).arg(i));
        food->SetCharacter(TSubstanceCharacter(1 + i % 3));
    }
}

void OpenIngredientDialog(benchmark::State &state)
{
    TData data;
    fill(data);
    // Each round builds, shows and destroys a dialog, so the measured time covers all three.
    for (auto _ : state) {
        TIngredientDlg dialog(data, nullptr);
        dialog.SetMode(TIngredientDlgMode(state.range(0)));
        dialog.show();
        // Runs the events that show() queued, so that work falls inside the measured round.
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.SelectedFoodIndex());
    }
    state.counters["foods"] = data.Foods().Count();
    state.counters["recipes"] = data.Recipes().Count();
}
// With the food list (mode 1) and with the recipe list (mode 4).
BENCHMARK(OpenIngredientDialog)
    ->Arg(int(TIngredientDlgMode::Food))
    ->Arg(int(TIngredientDlgMode::Recipe))
    ->Unit(benchmark::kMillisecond);

void OpenRecipePickDialog(benchmark::State &state)
{
    TData data;
    fill(data);
    for (auto _ : state) {
        TRecSelectDlg dialog(data.Recipes(), nullptr);
        // Preselects the recipe at index 10,000, the middle of the list.
        dialog.SetSelectedRecipe(data.Recipes().Items(RecipeCount / 2));
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.SelectedIndex());
    }
    state.counters["recipes"] = data.Recipes().Count();
}
BENCHMARK(OpenRecipePickDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Instantiated with QApplication, since the dialogs are widgets, which need one to exist.
    return RunBenchmarks<QApplication>(argc, argv);
}
