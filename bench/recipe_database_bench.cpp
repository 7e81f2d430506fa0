// The recipe section of a database of 20,000 recipes (12 ingredients, 8 steps,
// 3 groups, no pictures): writing, reading, filtering and name searches.
#include "BenchRecipes.h"

#include "model/FileHeader.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <memory>

namespace {

using BenchRecipes::RecipeCount;

struct TDatabase {
    TRecipeGroupList groups;
    TRecipeList recipes;

    TDatabase() { recipes.SetGroups(&groups); }
    ~TDatabase() { recipes.SetGroups(nullptr); }
};

std::unique_ptr<TDatabase> buildDatabase()
{
    auto database = std::make_unique<TDatabase>();
    BenchRecipes::Fill(database->groups, database->recipes);
    return database;
}

const QString Version = ProgramFileVersion().left(6);

QByteArray section(TRecipeList &recipes)
{
    BinaryWriter writer;
    if (!recipes.SaveToStream(writer))
        std::abort();
    return writer.bytes();
}

TDatabase &sharedDatabase()
{
    static const std::unique_ptr<TDatabase> database = buildDatabase();
    return *database;
}

void BM_WriteSection(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    qint64 bytes = 0;
    for (auto _ : state) {
        BinaryWriter writer;
        recipes.SaveToStream(writer);
        bytes = writer.size();
        benchmark::DoNotOptimize(writer.bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * RecipeCount);
    state.counters["file_MB"] = double(bytes) / 1e6;
}

void BM_ReadSection(benchmark::State &state)
{
    const QByteArray bytes = section(sharedDatabase().recipes);
    for (auto _ : state) {
        TRecipeList loaded;
        BinaryReader reader(bytes);
        if (!loaded.LoadFromStream(reader, TRecipe::ReadAll, Version) || loaded.Count() != RecipeCount)
            state.SkipWithError("the section did not read back");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

// Heap the loaded list holds, against the size of its section.
void BM_LoadedListMemory(benchmark::State &state)
{
    const QByteArray bytes = section(sharedDatabase().recipes);
    double heldMB = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        auto loaded = std::make_unique<TRecipeList>();
        BinaryReader reader(bytes);
        loaded->LoadFromStream(reader, TRecipe::ReadAll, Version);
        heldMB = double(mallinfo2().uordblks - before) / 1e6;
        benchmark::DoNotOptimize(loaded.get());
    }
    state.counters["list_MB"] = heldMB;
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}

void BM_ApplyFilter(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    TRecipeFilter &filter = *recipes.Filter();
    filter.Reset();
    filter.SetIngredients(QStringLiteral("Tomaten"));
    filter.SetMinRating(2);
    filter.SetActive(true);
    for (auto _ : state) {
        recipes.ApplyFilter();
        benchmark::DoNotOptimize(recipes.FilteredRecipes().size());
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
    state.counters["passing"] = double(recipes.FilteredRecipes().size());
    filter.Reset();
}

void BM_FindByName(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    const QString wanted = recipes.Items(RecipeCount - 1)->Name().toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(recipes.FindByName(wanted));
}

void BM_SimilarNames(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    TNameList names;
    for (auto _ : state) {
        recipes.SimilarNames(QStringLiteral("Kuchen"), names);
        benchmark::DoNotOptimize(names.size());
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

}

BENCHMARK(BM_WriteSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedListMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimilarNames)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
