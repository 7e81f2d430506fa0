// Searching a database of 50,000 recipes (12 ingredients each) for all recipes
// with a word, and filling a month's meal plan from it.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "model/FieldCodes.h"
#include "model/MenuList.h"
#include "model/RecipeFilter.h"
#include "store/Data.h"
#include "store/ResultList.h"

#include <memory>

namespace {

using namespace BenchData;

constexpr int RecipeCount = 50000;

TData &sharedData()
{
    // The database is built once, on the first call, and shared by every benchmark in the process.
    // Each benchmark calls this before its loop, so building it is never timed.
    static const std::unique_ptr<TData> data = [] {
        auto made = std::make_unique<TData>();
        FillRecipes(made->RecipeGroups(), made->Recipes(), RecipeCount);
        return made;
    }();
    return *data;
}

void findAll(benchmark::State &state, int fieldCode, const QString &text, bool wholeWord = false)
{
    TData &data = sharedData();
    TSearchOptions &options = data.SearchOptions();
    // The options are reset so that fields set by an earlier benchmark don't carry over. Only the
    // one field given is searched.
    options = TSearchOptions{};
    options.SearchText = text;
    options.Fields[std::size_t(fieldCode)] = true;
    options.FindAll = true;
    options.WholeWord = wholeWord;
    for (auto _ : state) {
        // Each round starts the search afresh. With FindAll, one call collects every hit into the
        // result list.
        data.ResetSearch();
        benchmark::DoNotOptimize(data.FindNextRecipe());
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
    // The hits of the last round.
    state.counters["found"] = double(data.ResultList().Count());
}

void BM_FindAllInNames(benchmark::State &state)
{
    findAll(state, FieldCode::Name, QStringLiteral("kuchen"));
}

// Every name holds the word; each hit is checked for letters around it.
void BM_FindAllInNamesWholeWord(benchmark::State &state)
{
    findAll(state, FieldCode::Name, QStringLiteral("Art"), true);
}

void BM_FindAllInIngredientNames(benchmark::State &state)
{
    findAll(state, FieldCode::IngredientName, QStringLiteral("tomaten"));
}

// Lunch of a main course, a dessert and a starter on 31 days.
void BM_GenerateMonth(benchmark::State &state)
{
    TData &data = sharedData();
    // The courses setting is changed for this benchmark only and restored at the end, so later
    // benchmarks see the old value.
    const auto saved = Settings.Courses;
    Settings.Courses[2] = 1 | 2 | 4;
    TRecipeFilter criteria;
    // FirstDay to FirstDay + 30 covers 31 days when both ends are included.
    constexpr std::int32_t FirstDay = 46000;
    for (auto _ : state) {
        // The plan is emptied each round, so each generation starts from an empty menu list.
        data.MenuList().Clear();
        data.GenerateMenuPlan(criteria, FirstDay, FirstDay + 30, {TMeal::Lunch},
                              {TRecipeType::rtMainCourse, TRecipeType::rtDessert, TRecipeType::rtStarter});
    }
    state.counters["entries"] = double(data.MenuList().Count());
    // Emptied so the shared data holds no plan for the benchmarks after this one.
    data.MenuList().Clear();
    Settings.Courses = saved;
}

}

BENCHMARK(BM_FindAllInNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllInNamesWholeWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllInIngredientNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateMonth)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
