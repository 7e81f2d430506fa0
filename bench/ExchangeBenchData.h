/*
 * Builds one database of generated recipes and runs the export and import benchmarks against a
 * file in a temporary folder. TBenchData builds that database as it is constructed and collects a
 * pointer to every recipe, so each export writes them all. RunExports times only the writing.
 * RunImports writes the file once before its loop, or in every round when asked to, then imports
 * it into ImpRecipes. It clears that list outside the timing, so each round's count check starts
 * from an empty list.
 */
#pragma once

// 50,000 recipes (8 ingredients in two parts, 4 steps, 2 groups, an origin, a
// source, no pictures) for the exchange format benchmarks, and the file they
// are written to.
#include "ExchangeBench.h"
#include "model/Origin.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace ExchangeBench {

inline constexpr int RecipeCount = 50000;
// Every import in these benchmarks is read with recipe groups and sections.
inline constexpr TImportOptions Options = TImportOption::RecipeGroups | TImportOption::Sections;

inline const std::array Units{"g", "EL", "TL", "Stück", "ml", "Prise", "Bund", "Dose"};
inline const std::array Steps{
    "Die Zwiebeln schälen, fein würfeln und in Öl glasig dünsten.",
    "Das Gemüse waschen, putzen und in mundgerechte Stücke schneiden.",
    "Alles mit Salz und Pfeffer abschmecken und ca. 20 Min. köcheln lassen.",
    "Mit frischen Kräutern bestreut heiß servieren.",
};

// Recipe i gets values that cycle with i. For i = 7: 3 portions, 1320 preparation, 1620 cooking,
// cost 2.2, groups 3 and 0.
inline std::unique_ptr<TData> buildData()
{
    auto data = std::make_unique<TData>();
    // AddContents picks groups by index % 4, so exactly these four must exist before the recipes
    // are made.
    for (const char *name : {"Suppen", "Hauptgerichte", "Schnell & einfach", "Vegetarisch"})
        data->RecipeGroups().Add()->SetName(QString::fromUtf8(name));
    TOrigin *origin = data->Origins().Add();
    origin->SetName(QStringLiteral("Österreich"));
    TRecipeList &recipes = data->Recipes();
    // Every add to the list lies between this BeginUpdate and the EndUpdate after the loop. Each
    // recipe's setters are bracketed the same way by its own pair.
    recipes.BeginUpdate();
    for (int i = 0; i < RecipeCount; ++i) {
        TRecipe *recipe = recipes.Add();
        recipe->BeginUpdate();
        recipe->SetName(QStringLiteral("Grießklößchensuppe Nr. %1").arg(i));
        // i % 6 keeps portions in 2..7, well inside std::uint8_t.
        recipe->SetPortions(std::uint8_t(2 + i % 6));
        recipe->SetComment(QStringLiteral("Ein Familienrezept, das sich gut vorbereiten lässt."));
        recipe->SetSource(QStringLiteral("Omas Kochbuch"));
        recipe->SetPreparationTime(900 + 60 * (i % 30));
        recipe->SetCookingTime(1200 + 60 * (i % 45));
        recipe->SetCostPerPortion(1.5 + (i % 40) / 10.0);
        recipe->SetOrigin(origin);
        AddContents(*recipe, i, data->RecipeGroups(), 8, Units, Steps);
        recipe->EndUpdate();
    }
    recipes.EndUpdate();
    return data;
}

struct TBenchData {
    // Members are initialized in declaration order, so the database is built first. The folder
    // comes before fileName, so it already exists when the constructor asks it for a path.
    std::unique_ptr<TData> data = buildData();
    std::vector<TRecipe *> recipes;
    QTemporaryDir folder;
    QString fileName;

    explicit TBenchData(const QString &name) : fileName(folder.filePath(name))
    {
        for (int i = 0; i < data->Recipes().Count(); ++i)
            recipes.push_back(data->Recipes().Items(i));
    }

    bool exportAll(TRecipeFormat kind, TExportSections sections = {})
    {
        return data->ExportRecipesToFile(fileName, recipes, kind, sections) == TFileResult::Success;
    }

    bool importAll(TRecipeFormat kind)
    {
        // Success also needs exactly RecipeCount recipes in the import list. Any recipes left over
        // from an earlier round would make the check fail.
        return data->ImportRecipesFromFile(fileName, kind, nullptr, Options, QString(), QString(), data->ImpRecipes())
                   == TFileResult::Success
               && data->ImpRecipes().Count() == RecipeCount;
    }

    void clearImport(benchmark::State &state)
    {
        // Clearing the imported recipes is kept out of the measured time.
        state.PauseTiming();
        data->ImpRecipes().Clear();
        state.ResumeTiming();
    }
};

// Writing all recipes, again and again.
inline void RunExports(benchmark::State &state, TBenchData &bench, TRecipeFormat kind, TExportSections sections = {})
{
    for (auto _ : state) {
        if (!bench.exportAll(kind, sections))
            state.SkipWithError("the export failed");
    }
    // One item per recipe, so the rate is recipes written per second.
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

// Reading the file written once, and with export set, writing it every time too.
inline void RunImports(benchmark::State &state, TBenchData &bench, TRecipeFormat kind, TExportSections sections = {},
                       bool exportEachTime = false)
{
    // If this single export fails, the error is marked, but the loop still runs its imports.
    if (!exportEachTime && !bench.exportAll(kind, sections))
        state.SkipWithError("the export failed");
    for (auto _ : state) {
        if ((exportEachTime && !bench.exportAll(kind, sections)) || !bench.importAll(kind))
            state.SkipWithError("the file was not written or not every recipe read");
        // The list is cleared even after a failed round.
        bench.clearImport(state);
    }
    state.SetItemsProcessed(state.iterations() * RecipeCount);
}

}
