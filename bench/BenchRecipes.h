/*
 * Builds a benchmark recipe database whose contents all follow from each recipe's index, and times
 * repeated filter passes under Google Benchmark. buildDatabase fills the group and recipe lists
 * and then saves the recipes once. RunFilterPasses sets the criteria, activates the filter, times
 * ApplyFilter, and resets the filter at the end. TDatabase ties the recipe list to its group list
 * for as long as both live.
 */
#pragma once

// A recipe database for the benchmarks: recipes of 12 ingredients, 8 steps and
// 3 of 12 groups, each a main course, dessert or starter, no pictures, written
// once as a saved database is.
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/BinaryWriter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

namespace BenchData {

// The word tables are indexed modulo their size, so any recipe index picks a valid entry.
inline const std::array Foods{
    "Mehl", "Zucker", "Butter", "Eier", "Milch", "Sahne", "Salz", "Pfeffer", "Zwiebeln", "Knoblauch",
    "Tomaten", "Möhren", "Kartoffeln", "Reis", "Nudeln", "Olivenöl", "Petersilie", "Basilikum", "Paprika",
    "Zucchini", "Hähnchenbrust", "Rinderhack", "Lachs", "Quark", "Joghurt", "Äpfel", "Zitrone", "Honig",
    "Schmand", "Brühe", "Lauch", "Sellerie", "Champignons", "Spinat", "Feta", "Parmesan", "Mozzarella",
    "Schinken", "Speck", "Vanillezucker",
};
inline const std::array Units{"g", "EL", "TL", "Stück", "ml", "Prise", "Bund", "Dose"};
inline const std::array Dishes{"Auflauf", "Suppe", "Kuchen", "Salat", "Pfanne", "Eintopf", "Torte", "Gratin", "Risotto", "Curry"};
inline const std::array Steps{
    "Den Backofen auf 180 Grad vorheizen und die Form mit Butter einfetten.",
    "Die Zwiebeln und den Knoblauch schälen, fein würfeln und in Öl glasig dünsten.",
    "Das Gemüse waschen, putzen und in mundgerechte Stücke schneiden.",
    "Alles mit Salz, Pfeffer und etwas Zucker abschmecken und kurz aufkochen lassen.",
    "Die Masse in die Form geben, glatt streichen und mit Käse bestreuen.",
    "Etwa 35 Minuten backen, bis die Oberfläche goldbraun ist.",
    "Kurz ruhen lassen, in Stücke schneiden und mit frischen Kräutern garnieren.",
    "Dazu passt ein grüner Salat oder frisches Brot.",
};

// A failed save aborts the whole benchmark program instead of timing a broken database.
inline QByteArray section(TRecipeList &recipes)
{
    BinaryWriter writer;
    if (!recipes.SaveToStream(writer))
        std::abort();
    return writer.bytes();
}

struct TDatabase {
    // Groups are declared first, so they are made before the recipes and destroyed after them.
    TRecipeGroupList groups;
    TRecipeList recipes;

    TDatabase() { recipes.SetGroups(&groups); }
    // The body runs before either member is destroyed, so the list lets go of the groups while
    // both still exist.
    ~TDatabase() { recipes.SetGroups(nullptr); }
};

// Fills the lists with twelve groups and the recipes.
inline void FillRecipes(TRecipeGroupList &groups, TRecipeList &recipes, int recipeCount)
{
    // The groups are named "Gruppe 1" to "Gruppe 12".
    for (int g = 0; g < 12; ++g)
        groups.Add()->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
    recipes.BeginUpdate();
    for (int i = 0; i < recipeCount; ++i) {
        TRecipe *recipe = recipes.Add();
        recipe->BeginUpdate();
        // The trailing number keeps every name distinct. For i = 3 this gives "Salat nach Art
        // Rinderhack Nr. 3", since Dishes[3] is "Salat" and Foods[21] is "Rinderhack".
        recipe->SetName(QStringLiteral("%1 nach Art %2 Nr. %3")
                            .arg(QString::fromUtf8(Dishes[std::size_t(i) % Dishes.size()]),
                                 QString::fromUtf8(Foods[std::size_t(i * 7) % Foods.size()]))
                            .arg(i));
        recipe->SetComment(QStringLiteral("Ein Familienrezept, das sich gut vorbereiten lässt."));
        recipe->SetSource(QStringLiteral("Omas Kochbuch"));
        recipe->SetPersons(QStringLiteral("Anna,Ben"));
        // Portions run from 2 to 7, ratings from 0 to 5 and skill from 1 to 3.
        recipe->SetPortions(std::uint8_t(2 + i % 6));
        recipe->SetRating(std::uint8_t(i % 6));
        recipe->SetSkill(std::uint8_t(1 + i % 3));
        // Main courses, desserts and starters in turn.
        recipe->SetTypes({TRecipeType(i % 3)});
        // Preparation times run from 900 to 2640, cooking times from 1200 to 3840, caloric values
        // from 800 to 2799, and costs from 1.5 to 5.4.
        recipe->SetPreparationTime(900 + 60 * (i % 30));
        recipe->SetCookingTime(1200 + 60 * (i % 45));
        recipe->SetCaloricValue(800 + i % 2000);
        recipe->SetCostPerPortion(1.5 + (i % 40) / 10.0);
        // The groups are i, i+5 and i+10 modulo 12, which always gives three different groups:
        // recipe 0 gets groups 0, 5 and 10.
        for (int g = 0; g < 3; ++g)
            recipe->AddGroup(groups.Items((i + g * 5) % 12));
        for (int n = 0; n < 12; ++n) {
            TIngredient *ingredient = recipe->AddIngredient();
            // The foods step by 3 through the table from the recipe's index, and amounts run from
            // 10 to 499.
            ingredient->SetName(QString::fromUtf8(Foods[std::size_t(i + n * 3) % Foods.size()]));
            ingredient->SetAmount(10 + (i + n) % 490);
            ingredient->SetUnit(QString::fromUtf8(Units[std::size_t(n) % Units.size()]));
        }
        // Every recipe gets the same eight steps in the same order.
        for (int s = 0; s < 8; ++s)
            recipe->AddOperation()->SetText(QString::fromUtf8(Steps[std::size_t(s)]));
        recipe->EndUpdate();
    }
    recipes.EndUpdate();
}

inline std::unique_ptr<TDatabase> buildDatabase(int recipeCount)
{
    auto database = std::make_unique<TDatabase>();
    FillRecipes(database->groups, database->recipes, recipeCount);
    // The saved bytes are discarded.
    section(database->recipes);
    return database;
}

// Full passes of the list's filter set by criteria; the first pass, which
// folds every recipe's texts, runs before the timing.
inline void RunFilterPasses(benchmark::State &state, TRecipeList &recipes,
                            const std::function<void(TRecipeFilter &)> &criteria)
{
    // Reset drops any earlier criteria, so the passes measure only the ones given here.
    TRecipeFilter &filter = *recipes.Filter();
    filter.Reset();
    criteria(filter);
    filter.SetActive(true);
    // Each timed iteration is a full ApplyFilter. DoNotOptimize keeps the filtered result from
    // being optimized away.
    for (auto _ : state) {
        recipes.ApplyFilter();
        benchmark::DoNotOptimize(recipes.FilteredRecipes().data());
    }
    // Every recipe counts once per pass. The "passing" counter reports how many recipes passed the
    // last pass.
    state.SetItemsProcessed(state.iterations() * recipes.Count());
    state.counters["passing"] = double(recipes.FilteredRecipes().size());
    // The reset leaves the shared list unfiltered for the next benchmark.
    filter.Reset();
}

}
