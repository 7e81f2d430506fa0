// Filter passes over a database of 50,000 recipes (12 ingredients each), as
// the filter pane runs one on every change of a criterion: saved, just
// imported and just edited.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "MealMasterFileGenerator.h"

#include "model/Ingredient.h"
#include "model/RecipeFilter.h"
#include "store/Data.h"

#include <QTemporaryDir>

#include <functional>

namespace {

using namespace BenchData;

constexpr int RecipeCount = 50000;

TDatabase &sharedDatabase()
{
    static const std::unique_ptr<TDatabase> database = buildDatabase(RecipeCount);
    return *database;
}

// Every pass runs over the shared 50,000-recipe list; only the criteria differ.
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
        // The group at index 3 of the built groups, with ratings from 2 to 4.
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
        // false means a recipe passes with either ingredient.
        filter.SetIngredientsAnd(false);
    });
}

// Recipes just read from a Meal-Master file into the database, not yet saved.
class TImportedFile
{
public:
    // m_folder is declared before m_fileName, so it is constructed first and its path exists when
    // the file name is formed; the folder and file are removed when the object is destroyed.
    TImportedFile() : m_fileName(m_folder.filePath(QStringLiteral("rezepte.mmf")))
    {
        // Aborts so that no benchmark runs on a file that was not fully written.
        if (!MealMasterFile::Write(m_fileName, RecipeCount))
            std::abort();
    }
    void ImportInto(TData &data) const
    {
        // Cleared first, so each import starts from an empty list rather than adding to the
        // previous one.
        data.Recipes().Clear();
        if (data.ImportRecipesFromFile(m_fileName, TRecipeFormat::MealMaster, nullptr,
                                       TImportOption::RecipeGroups | TImportOption::Sections, QString(), QString(),
                                       data.Recipes())
            != TFileResult::Success)
            std::abort();
    }

private:
    QTemporaryDir m_folder;
    QString m_fileName;
};

const TImportedFile &importFile()
{
    // The file is written once and shared by importedData and the per-round import benchmark.
    static const TImportedFile file;
    return file;
}

TData &importedData()
{
    // One import, made on first use and kept, so repeated passes run over the same freshly
    // imported recipes.
    static const std::unique_ptr<TData> data = [] {
        auto made = std::make_unique<TData>();
        importFile().ImportInto(*made);
        return made;
    }();
    return *data;
}

// The first pass over recipes imported just before, each round a new import.
void BM_IngredientTextFirstPassAfterImport(benchmark::State &state)
{
    TData data;
    TRecipeFilter &filter = *data.Recipes().Filter();
    filter.SetIngredients(QStringLiteral("Butter"));
    for (auto _ : state) {
        state.PauseTiming();
        // Switched off during the untimed import; switching it back on starts the timed region, so
        // the measured work is the first pass over the new recipes.
        filter.SetActive(false);
        importFile().ImportInto(data);
        state.ResumeTiming();
        filter.SetActive(true);
        benchmark::DoNotOptimize(data.Recipes().FilteredRecipes().data());
    }
    // 50,000 per round when the import succeeded.
    state.SetItemsProcessed(state.iterations() * data.Recipes().Count());
}

void BM_IngredientTextJustImported(benchmark::State &state)
{
    RunFilterPasses(state, importedData().Recipes(),
                    [](TRecipeFilter &filter) { filter.SetIngredients(QStringLiteral("Butter")); });
}

// Every recipe changed as the recipe editor changes one: in an update bracket.
void editAll(TRecipeList &recipes, int round)
{
    for (int i = 0; i < recipes.Count(); ++i) {
        TRecipe &recipe = *recipes.Items(i);
        // Both changes sit inside one update bracket, as the editor makes them.
        recipe.BeginUpdate();
        // Even rounds set the first ingredient to "Tomaten" and odd rounds to "Mehl", so each
        // round changes every recipe again.
        recipe.GetIngredient(0)->SetName(round % 2 == 0 ? QStringLiteral("Tomaten") : QStringLiteral("Mehl"));
        // Ratings run from 0 to 5: recipe 7 in round 1 gets 2.
        recipe.SetRating(std::uint8_t((i + round) % 6));
        recipe.EndUpdate();
    }
}

TDatabase &editedDatabase()
{
    static const std::unique_ptr<TDatabase> database = [] {
        std::unique_ptr<TDatabase> made = buildDatabase(RecipeCount);
        // As the program's database list, whose filter the filter pane sets.
        made->recipes.SetFoldsKeysAfterUpdate(true);
        // Round 0 leaves every first ingredient as "Tomaten" before any benchmark runs.
        editAll(made->recipes, 0);
        return made;
    }();
    return *database;
}

void BM_IngredientTextJustEdited(benchmark::State &state)
{
    RunFilterPasses(state, editedDatabase().recipes,
                    [](TRecipeFilter &filter) { filter.SetIngredients(QStringLiteral("Tomaten")); });
}

// The first pass after every recipe changed: it folds all of them again.
void BM_IngredientTextFirstPassAfterEdit(benchmark::State &state)
{
    TRecipeList &recipes = editedDatabase().recipes;
    TRecipeFilter &filter = *recipes.Filter();
    // This list and its filter are shared with BM_IngredientTextJustEdited, so criteria left by
    // that benchmark are cleared first and cleared again at the end.
    filter.Reset();
    filter.SetIngredients(QStringLiteral("Tomaten"));
    filter.SetActive(true);
    // Starts at 1 so the first timed round changes the ingredients set by round 0; later rounds
    // keep alternating.
    int round = 1;
    for (auto _ : state) {
        state.PauseTiming();
        editAll(recipes, round++);
        state.ResumeTiming();
        // Only this pass is timed; the edits of every recipe before it are not.
        recipes.ApplyFilter();
        benchmark::DoNotOptimize(recipes.FilteredRecipes().data());
    }
    state.SetItemsProcessed(state.iterations() * recipes.Count());
    filter.Reset();
}

// The test of one recipe at a time, the way every pass went before.
void BM_IngredientTextRecipeByRecipe(benchmark::State &state)
{
    TRecipeList &recipes = sharedDatabase().recipes;
    TRecipeFilter &filter = *recipes.Filter();
    // Reset, as in the benchmark above, because the shared list's filter is also set by the other
    // passes in this file.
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
    // Count from the last round; every round tests the same recipes, so it matches earlier rounds.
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
BENCHMARK(BM_IngredientTextJustImported)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IngredientTextJustEdited)->Unit(benchmark::kMillisecond);
// Five rounds, since each untimed edit changes all 50,000 recipes.
BENCHMARK(BM_IngredientTextFirstPassAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(5);
// Five rounds, since each untimed import reads the whole Meal-Master file again.
BENCHMARK(BM_IngredientTextFirstPassAfterImport)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
