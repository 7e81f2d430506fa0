// The recipe section of a database of 20,000 recipes (12 ingredients, 8 steps,
// 3 groups, no pictures): writing, reading, filtering and name searches.
#include "model/FileHeader.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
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

constexpr int RecipeCount = 20000;

const std::array Foods{
    "Mehl", "Zucker", "Butter", "Eier", "Milch", "Sahne", "Salz", "Pfeffer", "Zwiebeln", "Knoblauch",
    "Tomaten", "Möhren", "Kartoffeln", "Reis", "Nudeln", "Olivenöl", "Petersilie", "Basilikum", "Paprika",
    "Zucchini", "Hähnchenbrust", "Rinderhack", "Lachs", "Quark", "Joghurt", "Äpfel", "Zitrone", "Honig",
    "Schmand", "Brühe", "Lauch", "Sellerie", "Champignons", "Spinat", "Feta", "Parmesan", "Mozzarella",
    "Schinken", "Speck", "Vanillezucker",
};
const std::array Units{"g", "EL", "TL", "Stück", "ml", "Prise", "Bund", "Dose"};
const std::array Dishes{"Auflauf", "Suppe", "Kuchen", "Salat", "Pfanne", "Eintopf", "Torte", "Gratin", "Risotto", "Curry"};
const std::array Steps{
    "Den Backofen auf 180 Grad vorheizen und die Form mit Butter einfetten.",
    "Die Zwiebeln und den Knoblauch schälen, fein würfeln und in Öl glasig dünsten.",
    "Das Gemüse waschen, putzen und in mundgerechte Stücke schneiden.",
    "Alles mit Salz, Pfeffer und etwas Zucker abschmecken und kurz aufkochen lassen.",
    "Die Masse in die Form geben, glatt streichen und mit Käse bestreuen.",
    "Etwa 35 Minuten backen, bis die Oberfläche goldbraun ist.",
    "Kurz ruhen lassen, in Stücke schneiden und mit frischen Kräutern garnieren.",
    "Dazu passt ein grüner Salat oder frisches Brot.",
};

struct TDatabase {
    TRecipeGroupList groups;
    TRecipeList recipes;

    TDatabase() { recipes.SetGroups(&groups); }
    ~TDatabase() { recipes.SetGroups(nullptr); }
};

std::unique_ptr<TDatabase> buildDatabase()
{
    auto database = std::make_unique<TDatabase>();
    for (int g = 0; g < 12; ++g)
        database->groups.Add()->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
    TRecipeList &recipes = database->recipes;
    recipes.BeginUpdate();
    for (int i = 0; i < RecipeCount; ++i) {
        TRecipe *recipe = recipes.Add();
        recipe->BeginUpdate();
        recipe->SetName(QStringLiteral("%1 nach Art %2 Nr. %3")
                            .arg(QString::fromUtf8(Dishes[std::size_t(i) % Dishes.size()]),
                                 QString::fromUtf8(Foods[std::size_t(i * 7) % Foods.size()]))
                            .arg(i));
        recipe->SetComment(QStringLiteral("Ein Familienrezept, das sich gut vorbereiten lässt."));
        recipe->SetSource(QStringLiteral("Omas Kochbuch"));
        recipe->SetPersons(QStringLiteral("Anna,Ben"));
        recipe->SetPortions(std::uint8_t(2 + i % 6));
        recipe->SetRating(std::uint8_t(i % 6));
        recipe->SetSkill(std::uint8_t(1 + i % 3));
        recipe->SetPreparationTime(900 + 60 * (i % 30));
        recipe->SetCookingTime(1200 + 60 * (i % 45));
        recipe->SetCaloricValue(800 + i % 2000);
        recipe->SetCostPerPortion(1.5 + (i % 40) / 10.0);
        for (int g = 0; g < 3; ++g)
            recipe->AddGroup(database->groups.Items((i + g * 5) % 12));
        for (int n = 0; n < 12; ++n) {
            TIngredient *ingredient = recipe->AddIngredient();
            ingredient->SetName(QString::fromUtf8(Foods[std::size_t(i + n * 3) % Foods.size()]));
            ingredient->SetAmount(10 + (i + n) % 490);
            ingredient->SetUnit(QString::fromUtf8(Units[std::size_t(n) % Units.size()]));
        }
        for (int s = 0; s < 8; ++s)
            recipe->AddOperation()->SetText(QString::fromUtf8(Steps[std::size_t(s)]));
        recipe->EndUpdate();
    }
    recipes.EndUpdate();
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
