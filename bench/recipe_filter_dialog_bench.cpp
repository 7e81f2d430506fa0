// Opening the recipe filter dialog on 20,000 recipes with about 5,000 distinct
// ingredient names: the lists filled, the filter shown.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "recipes/RecFilterDlg.h"
#include "store/Data.h"

#include <QApplication>

namespace {

constexpr int RecipeCount = 20000;
constexpr int IngredientNames = 5000;

void OpenRecipeFilterDialog(benchmark::State &state)
{
    TData data;
    BenchData::FillRecipes(data.RecipeGroups(), data.Recipes(), RecipeCount);
    // The renames are bracketed by BeginUpdate and EndUpdate as one bulk change of the list.
    data.Recipes().BeginUpdate();
    // Names repeat every 5,000 recipes, so recipes 17, 5017, 10017 and 15017 all get the first
    // ingredient "Zutat 17".
    for (int i = 0; i < RecipeCount; ++i)
        data.Recipes().Items(i)->GetIngredient(0)->SetName(QStringLiteral("Zutat %1").arg(i % IngredientNames));
    data.Recipes().EndUpdate();
    // A preset filter with a quoted name and a plain word, copied into each dialog below.
    data.Recipes().Filter()->SetIngredients(QStringLiteral("\"Zutat 17\",Mehl"));
    for (auto _ : state) {
        TRecFilterDlg dialog(data, nullptr);
        dialog.Filter().Assign(*data.Recipes().Filter());
        // processEvents lets the shown dialog lay out and paint inside the timed part.
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.GetCourses());
    }
    state.counters["recipes"] = data.Recipes().Count();
}
BENCHMARK(OpenRecipeFilterDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
