// Filling and sorting the main recipe list: 20,000 recipes in 3 of 12 groups,
// each with a kind in every group, listed under every group.
#include "BenchMain.h"

#include "app/RecipeTreeModel.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <array>
#include <vector>

namespace {

constexpr int RecipeCount = 20000;
const std::array Kinds{"Auflauf", "Suppe", "Kuchen", "Salat", "Pfanne", "Eintopf", "Torte", "Gratin"};

std::vector<TRecipe *> fillDatabase(TData &data)
{
    // Twelve groups, "Gruppe 1" to "Gruppe 12", at indexes 0 to 11.
    for (int g = 0; g < 12; ++g)
        data.RecipeGroups().Add()->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
    TRecipeList &recipes = data.Recipes();
    std::vector<TRecipe *> list;
    recipes.BeginUpdate();
    for (int i = 0; i < RecipeCount; ++i) {
        TRecipe *recipe = recipes.Add();
        // 7919 and 20,000 share no factor, so the numbers are a shuffle of 0 to 19,999 with none
        // repeated: i = 3 gives 23,757 mod 20,000 = 3,757.
        recipe->SetName(QStringLiteral("Rezept Nr. %1 à la Maison").arg((i * 7919) % RecipeCount));
        for (int g = 0; g < 3; ++g) {
            // Groups i, i + 5 and i + 10, taken modulo 12, are always three different ones: i = 7
            // gives groups 7, 0 and 5.
            const TRecipeGroup *group = data.RecipeGroups().Items((i + g * 5) % 12);
            recipe->AddGroup(group);
            // Kinds cycle by i + g: i = 7 gives "Gratin", "Auflauf" and "Suppe" for its three
            // groups.
            recipe->AddGroupKind(group->Name(), QString::fromUtf8(Kinds[std::size_t(i + g) % Kinds.size()]));
        }
        list.push_back(recipe);
    }
    recipes.EndUpdate();
    return list;
}

void FillAndSortRecipeList(benchmark::State &state)
{
    TData data;
    const std::vector<TRecipe *> recipes = fillDatabase(data);
    TRecipeTreeModel model(data);
    // Grouped by group and kind, listed under every group rather than the main ones only.
    model.SetOptions({.Grouped = true, .GroupByKind = true, .MainGroupsOnly = false});
    for (auto _ : state) {
        // Each iteration refills the same model from the same list.
        model.Fill(recipes);
        benchmark::DoNotOptimize(model.TopNodes().data());
    }
}
BENCHMARK(FillAndSortRecipeList)->Unit(benchmark::kMillisecond);

void ResortRecipeListByName(benchmark::State &state)
{
    TData data;
    const std::vector<TRecipe *> recipes = fillDatabase(data);
    TRecipeTreeModel model(data);
    model.Fill(recipes);
    // The order flips each time, so every sort reverses the previous one instead of meeting rows
    // already sorted.
    Qt::SortOrder order = Qt::DescendingOrder;
    for (auto _ : state) {
        model.sort(0, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(ResortRecipeListByName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
