// 50,000 recipes (8 ingredients in two parts, 4 steps, 2 groups, an origin, no
// pictures) written as a CookML file and imported from it.
#include "ExchangeBench.h"

#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int RecipeCount = 50000;
constexpr TImportOptions Options = TImportOption::RecipeGroups | TImportOption::Sections;

const std::array Units{"g", "EL", "TL", "Stück", "ml", "Prise", "Bund", "Dose"};
const std::array Steps{
    "Die Zwiebeln schälen, fein würfeln und in Öl glasig dünsten.",
    "Das Gemüse waschen, putzen und in mundgerechte Stücke schneiden.",
    "Alles mit Salz und Pfeffer abschmecken und ca. 20 Min. köcheln lassen.",
    "Mit frischen Kräutern bestreut heiß servieren.",
};

std::unique_ptr<TData> buildData()
{
    auto data = std::make_unique<TData>();
    for (const char *name : {"Suppen", "Hauptgerichte", "Schnell & einfach", "Vegetarisch"})
        data->RecipeGroups().Add()->SetName(QString::fromUtf8(name));
    TOrigin *origin = data->Origins().Add();
    origin->SetName(QStringLiteral("Österreich"));
    TRecipeList &recipes = data->Recipes();
    recipes.BeginUpdate();
    for (int i = 0; i < RecipeCount; ++i) {
        TRecipe *recipe = recipes.Add();
        recipe->BeginUpdate();
        recipe->SetName(QStringLiteral("Grießklößchensuppe Nr. %1").arg(i));
        recipe->SetPortions(std::uint8_t(2 + i % 6));
        recipe->SetComment(QStringLiteral("Ein Familienrezept, das sich gut vorbereiten lässt."));
        recipe->SetSource(QStringLiteral("Omas Kochbuch"));
        recipe->SetPreparationTime(900 + 60 * (i % 30));
        recipe->SetCookingTime(1200 + 60 * (i % 45));
        recipe->SetCostPerPortion(1.5 + (i % 40) / 10.0);
        recipe->SetOrigin(origin);
        ExchangeBench::AddContents(*recipe, i, data->RecipeGroups(), 8, Units, Steps);
        recipe->EndUpdate();
    }
    recipes.EndUpdate();
    return data;
}

struct TBenchData {
    std::unique_ptr<TData> data = buildData();
    std::vector<TRecipe *> recipes;
    QTemporaryDir folder;
    QString fileName = folder.filePath(QStringLiteral("rezepte.cml"));

    TBenchData()
    {
        for (int i = 0; i < data->Recipes().Count(); ++i)
            recipes.push_back(data->Recipes().Items(i));
    }
};

TBenchData &shared()
{
    static TBenchData bench;
    return bench;
}

bool exportAll(TBenchData &bench)
{
    return bench.data->ExportRecipesToFile(bench.fileName, bench.recipes, TRecipeFormat::CookML, {})
           == TFileResult::Success;
}

bool importAll(TBenchData &bench)
{
    return bench.data->ImportRecipesFromFile(bench.fileName, TRecipeFormat::CookML, nullptr, Options, QString(),
                                             QString(), bench.data->ImpRecipes())
               == TFileResult::Success
           && bench.data->ImpRecipes().Count() == RecipeCount;
}

void clearImport(benchmark::State &state, TBenchData &bench)
{
    state.PauseTiming();
    bench.data->ImpRecipes().Clear();
    state.ResumeTiming();
}

void BM_ExportCookML(benchmark::State &state)
{
    TBenchData &bench = shared();
    for (auto _ : state) {
        if (!exportAll(bench))
            state.SkipWithError("the export failed");
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

void BM_ImportCookML(benchmark::State &state)
{
    TBenchData &bench = shared();
    if (!exportAll(bench))
        state.SkipWithError("the export failed");
    for (auto _ : state) {
        if (!importAll(bench))
            state.SkipWithError("the import did not read every recipe");
        clearImport(state, bench);
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

// The figure that counts: writing the file and reading it back.
void BM_ExportAndImportCookML(benchmark::State &state)
{
    TBenchData &bench = shared();
    for (auto _ : state) {
        if (!exportAll(bench) || !importAll(bench))
            state.SkipWithError("the round trip failed");
        clearImport(state, bench);
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

}

BENCHMARK(BM_ExportCookML)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);
BENCHMARK(BM_ImportCookML)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);
BENCHMARK(BM_ExportAndImportCookML)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);

int main(int argc, char **argv)
{
    return ExchangeBench::RunExchangeBenchmarks(argc, argv);
}
