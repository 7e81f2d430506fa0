// 50,000 recipes (12 ingredients in two sections, 6 steps, 2 groups, a
// source) written as a Meal-Master file in Windows-1252 with CR LF, and
// imported from it into the empty import list.
#include "ExchangeBench.h"

#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int RecipeCount = 50000;
constexpr int IngredientCount = 12;
// Recipe groups and sections are imported, to match the groups and sections the export writes.
constexpr TImportOptions Options = TImportOption::RecipeGroups | TImportOption::Sections;

const std::array Units{"g", "EL", "TL", "Stück", "ml", "Prise", "Bund", "Dose", "", "kg", "l", "Tasse"};
const std::array Steps{
    "Die Zwiebeln schälen, fein würfeln und in einem großen Topf mit etwas Butter bei mittlerer Hitze "
    "glasig dünsten, dabei gelegentlich umrühren.",
    "Das Gemüse waschen, putzen und in mundgerechte Stücke schneiden, die Kartoffeln schälen und in "
    "gleich große Würfel teilen.",
    "Alles mit der Brühe aufgießen, mit Salz und Pfeffer würzen und zugedeckt etwa zwanzig Minuten "
    "leise köcheln lassen, bis die Kartoffeln weich sind.",
    "Die Sahne einrühren, die Suppe mit dem Stabmixer fein pürieren und nochmals kräftig abschmecken.",
    "Die Petersilie waschen, trocken schütteln, die Blättchen abzupfen und grob hacken, einige Blättchen "
    "für die Garnitur beiseitelegen.",
    "Die Suppe in vorgewärmte Teller füllen, mit der Petersilie bestreuen und heiß servieren.",
};

std::unique_ptr<TData> buildData()
{
    auto data = std::make_unique<TData>();
    // Four recipe groups are made for AddContents to draw on.
    for (const char *name : {"Suppen", "Hauptgerichte", "Schnell & einfach", "Vegetarisch"})
        data->RecipeGroups().Add()->SetName(QString::fromUtf8(name));
    data->LoadScaleUnits();
    TRecipeList &recipes = data->Recipes();
    recipes.BeginUpdate();
    for (int i = 0; i < RecipeCount; ++i) {
        TRecipe *recipe = recipes.Add();
        recipe->BeginUpdate();
        recipe->SetName(QStringLiteral("Grießklößchensuppe nach Art des Hauses Nr. %1").arg(i));
        // Portions run from 2 to 7 and the source page from 0 to 299.
        recipe->SetPortions(std::uint8_t(2 + i % 6));
        recipe->SetSource(QStringLiteral("Aus Omas handgeschriebenem Kochbuch, Seite %1").arg(i % 300));
        // The ingredients, steps and groups come from ExchangeBench::AddContents, given the count
        // 12 and the unit and step texts.
        ExchangeBench::AddContents(*recipe, i, data->RecipeGroups(), IngredientCount, Units, Steps);
        recipe->EndUpdate();
    }
    recipes.EndUpdate();
    return data;
}

// Members start in declaration order: data is built, then folder, then fileName inside folder; the
// export follows in the constructor.
struct TBenchData {
    std::unique_ptr<TData> data = buildData();
    QTemporaryDir folder;
    QString fileName = folder.filePath(QStringLiteral("rezepte.mm"));
    // written stays false if the export failed; the benchmark then skips with an error.
    bool written = false;

    TBenchData()
    {
        std::vector<TRecipe *> recipes;
        for (int i = 0; i < data->Recipes().Count(); ++i)
            recipes.push_back(data->Recipes().Items(i));
        // Every recipe of the list is exported in Meal-Master, with ingredient and step groups.
        written = data->ExportRecipesToFile(fileName, recipes, TRecipeFormat::MealMaster,
                                            TExportSection::IngredientGroups | TExportSection::StepGroups)
                  == TFileResult::Success;
    }
};

TBenchData &shared()
{
    // Built on the first call, inside BM_ImportMealMaster before its timing, so the build and the
    // export are never timed.
    static TBenchData bench;
    return bench;
}

// Every recipe with every ingredient and step.
bool importedWhole(const TRecipeList &recipes)
{
    // A count other than 50,000 recipes, or any recipe short of 12 ingredients or 6 steps, counts
    // as a lost import.
    if (recipes.Count() != RecipeCount)
        return false;
    for (int i = 0; i < recipes.Count(); ++i) {
        if (recipes.Items(i)->IngredientCount() != IngredientCount
            || recipes.Items(i)->OperationCount() != int(Steps.size()))
            return false;
    }
    return true;
}

void BM_ImportMealMaster(benchmark::State &state)
{
    TBenchData &bench = shared();
    if (!bench.written)
        state.SkipWithError("the export failed");
    // The target is the import list, which is cleared after each import.
    TRecipeList &target = bench.data->ImpRecipes();
    const auto import = [&] {
        return bench.data->ImportRecipesFromFile(bench.fileName, TRecipeFormat::MealMaster, nullptr, Options,
                                                 QString(), QString(), target)
               == TFileResult::Success;
    };
    // One untimed import first touches the memory the timed ones reuse.
    if (!import())
        state.SkipWithError("the import failed");
    // Cleared so that the first timed import also starts from an empty list.
    target.Clear();
    for (auto _ : state) {
        if (!import())
            state.SkipWithError("the import failed");
        // The check and the clearing run paused, so only the import is timed.
        state.PauseTiming();
        if (!importedWhole(target))
            state.SkipWithError("the import lost recipes, ingredients or steps");
        target.Clear();
        state.ResumeTiming();
    }
    // MB is the file size in decimal megabytes.
    state.counters["MB"] = double(QFileInfo(bench.fileName).size()) / 1e6;
    // Items per second count recipes.
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

}

// At least a second of warm-up runs before the measured iterations.
BENCHMARK(BM_ImportMealMaster)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);

int main(int argc, char **argv)
{
    return ExchangeBench::RunExchangeBenchmarks(argc, argv);
}
