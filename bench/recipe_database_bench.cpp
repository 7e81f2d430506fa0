// The recipe section of a database of 20,000 recipes (12 ingredients, 8 steps,
// 3 groups, no pictures): writing, reading, filtering and name searches.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "model/FileHeader.h"
#include "model/RecipeFilter.h"
#include "platform/BinaryReader.h"
#include "platform/Clock.h"

#include <QStringList>

#include <malloc.h>

#include <memory>

namespace {

using namespace BenchData;

// Size of the shared database built below; also the item count each pass reports and the expected
// count of a read-back list.
constexpr int RecipeCount = 20000;

// Only the first six characters of the program's file version are passed to every LoadFromStream
// call in this file.
const QString Version = ProgramFileVersion().left(6);

// Built on first call and then shared by every benchmark in this process, so later calls return
// the same list without rebuilding it. Each caller reaches it before its timed loop, so the build
// is never measured.
TDatabase &sharedDatabase()
{
    static const std::unique_ptr<TDatabase> database = buildDatabase(RecipeCount);
    return *database;
}

// Each round writes the whole section into a new writer, so buffer growth is part of every
// measurement.
void BM_WriteSection(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    qint64 bytes = 0;
    for (auto _ : state) {
        BinaryWriter writer;
        recipes.SaveToStream(writer);
        // Kept from the last round; every round writes the same list, so one size stands for all.
        bytes = writer.size();
        // Using the written bytes keeps the write from being discarded as unused.
        benchmark::DoNotOptimize(writer.bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * RecipeCount);
    // Decimal megabytes: 12,500,000 bytes show as 12.5.
    state.counters["file_MB"] = double(bytes) / 1e6;
}

// The section is written once, outside timing; each round reads it into a fresh list through a
// fresh reader.
void BM_ReadSection(benchmark::State &state)
{
    const QByteArray bytes = section(sharedDatabase().recipes);
    for (auto _ : state) {
        TRecipeList loaded;
        BinaryReader reader(bytes);
        // A failed read or a short list, for example 19,999 recipes, marks the run as failed
        // instead of reporting a time for incomplete work.
        if (!loaded.LoadFromStream(reader, TRecipe::ReadAll, Version) || loaded.Count() != RecipeCount)
            state.SkipWithError("the section did not read back");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

// Heap the loaded list holds, against the size of its section, and what the
// first text filter adds to it (the folded texts of every recipe).
void BM_LoadedListMemory(benchmark::State &state)
{
    const QByteArray bytes = section(sharedDatabase().recipes);
    double heldMB = 0;
    double keysMB = 0;
    for (auto _ : state) {
        // glibc calls: the trim returns free heap to the system, and uordblks counts the bytes
        // currently allocated, so each difference of two readings is what the steps between them
        // allocated.
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        auto loaded = std::make_unique<TRecipeList>();
        BinaryReader reader(bytes);
        loaded->LoadFromStream(reader, TRecipe::ReadAll, Version);
        const std::size_t held = mallinfo2().uordblks;
        // Bytes the loaded list took, in decimal megabytes.
        heldMB = double(held - before) / 1e6;
        loaded->Filter()->SetName(QStringLiteral("Kuchen"));
        loaded->Filter()->SetActive(true);
        // Measured after the filter is switched on, so it includes what that first pass allocates.
        keysMB = double(mallinfo2().uordblks - held) / 1e6;
        benchmark::DoNotOptimize(loaded.get());
    }
    state.counters["list_MB"] = heldMB;
    state.counters["keys_MB"] = keysMB;
    // Share of the list's own heap: 40 MB held and 10 MB of keys give 25.
    state.counters["keys_pct"] = 100 * keysMB / heldMB;
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}

void BM_ApplyFilter(benchmark::State &state)
{
    RunFilterPasses(state, sharedDatabase().recipes, [](TRecipeFilter &filter) {
        filter.SetIngredients(QStringLiteral("Tomaten"));
        filter.SetMinRating(2);
    });
}

void BM_FindByName(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    // The last recipe's name in upper case, so the lookup is given text whose case differs from
    // the stored name, and a front-to-back scan would have to pass every other recipe first.
    const QString wanted = recipes.Items(RecipeCount - 1)->Name().toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(recipes.FindByName(wanted));
}

// The first search of a list just read builds its look-ups.
void BM_FirstSearchAfterRead(benchmark::State &state)
{
    // The section is serialized once; each round reads it into a new list so that every timed
    // search is the first one on that list.
    const QByteArray bytes = section(sharedDatabase().recipes);
    const QString wanted = sharedDatabase().recipes.Items(RecipeCount - 1)->Name().toUpper();
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_unique<TRecipeList>();
        BinaryReader reader(bytes);
        loaded->LoadFromStream(reader, TRecipe::ReadAll, Version);
        state.ResumeTiming();
        benchmark::DoNotOptimize(loaded->FindByName(wanted));
        // Freeing the list is also kept out of timing, so only the search is measured.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
}

// Names no recipe has, as an import into the database with a duplicate rule
// looks them up; with the second argument set, a recipe of the list is renamed
// before each search.
void BM_MissedNameSearches(benchmark::State &state)
{
    // Read once and kept for both registered argument sets, so names changed by the renaming run
    // stay changed afterwards.
    static const std::unique_ptr<TRecipeList> loaded = [] {
        auto list = std::make_unique<TRecipeList>();
        BinaryReader reader(section(sharedDatabase().recipes));
        list->LoadFromStream(reader, TRecipe::ReadAll, Version);
        return list;
    }();
    // The names are built outside timing: with 1000 searches they run from "Nicht vorhanden 0" to
    // "Nicht vorhanden 999".
    const int searches = int(state.range(0));
    const bool renaming = state.range(1) != 0;
    QStringList names;
    for (int i = 0; i < searches; ++i)
        names.append(QStringLiteral("Nicht vorhanden %1").arg(i));
    int renamed = 0;
    for (auto _ : state) {
        for (const QString &name : names) {
            if (renaming) {
                // Cycles through the list by index; after 20,000 renames it starts again at the
                // first recipe.
                TRecipe *recipe = loaded->Items(renamed++ % RecipeCount);
                const QString name = recipe->Name();
                // Toggles a trailing "!", so a name alternates between "Torte" and "Torte!" and is
                // restored every second visit. The local name lives only inside this block, so the
                // search below still receives the missing name.
                recipe->SetName(name.endsWith(u'!') ? name.chopped(1) : name + u'!');
            }
            benchmark::DoNotOptimize(loaded->IndexOfName(name));
        }
    }
    // One item is one search; the renames are not counted.
    state.SetItemsProcessed(state.iterations() * searches);
}

void BM_SimilarNames(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    // Reused for every round instead of being created inside the loop.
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
BENCHMARK(BM_FirstSearchAfterRead)->Unit(benchmark::kMillisecond);
// The same 1000 searches, without and with a rename before each one.
BENCHMARK(BM_MissedNameSearches)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimilarNames)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
