// Filter passes over a food table of 10,000 foods, as the food table window
// tests every food on each change of the filter.
#include "BenchMain.h"

#include "model/Dealer.h"
#include "model/FilterText.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"

#include <array>
#include <functional>
#include <memory>

namespace {

constexpr int FoodCount = 10000;

const std::array Kinds{
    "Äpfel", "Birnen", "Möhren", "Kartoffeln", "Weizenmehl", "Vollmilch", "Sahne", "Butter", "Käse", "Joghurt",
    "Hähnchenbrust", "Rinderhack", "Lachsfilet", "Olivenöl", "Haferflocken", "Brötchen", "Süßkartoffeln", "Grieß",
};
const std::array Makers{"Hofgut Sonnental", "Müller & Söhne", "Bäckerei Groß", "Molkerei Alpenblick", "Gärtnerei Weiß"};

// Owns the three lists a food refers to; foods keeps pointers to groups and dealers, set in the
// constructor and cleared in the destructor.
struct TTable {
    TFoodGroupList groups;
    TDealerList dealers;
    TFoodList foods;

    TTable()
    {
        foods.SetGroups(&groups);
        foods.SetDealers(&dealers);
    }
    ~TTable()
    {
        foods.SetGroups(nullptr);
        foods.SetDealers(nullptr);
    }
};

// The table stays on the heap because foods holds the addresses of groups and dealers, which a
// copy of the struct would not update.
std::unique_ptr<TTable> buildTable()
{
    auto table = std::make_unique<TTable>();
    for (int g = 0; g < 12; ++g)
        table->groups.Add()->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
    for (int d = 0; d < 8; ++d)
        table->dealers.AddNamed(QStringLiteral("Markt Nr. %1").arg(d + 1));
    table->foods.BeginUpdate();
    for (int i = 0; i < FoodCount; ++i) {
        TFood *food = table->foods.Add();
        // Kind and number together name each food once: i = 19 gives Kinds[1] and 19 / 18 = 1, so
        // "Birnen, Sorte 1"; the numbers run 0 to 555.
        food->SetName(QStringLiteral("%1, Sorte %2")
                          .arg(QString::fromUtf8(Kinds[std::size_t(i) % Kinds.size()]))
                          .arg(i / int(Kinds.size())));
        food->SetManufacturer(QString::fromUtf8(Makers[std::size_t(i) % Makers.size()]));
        food->SetTrademark(QStringLiteral("Marke %1").arg(i % 97));
        // Energies run from 100 to 3099, groups cycle over 12 and dealers over 8.
        food->SetCaloricValue(100 + i % 3000);
        food->SetGroup(table->groups.Items(i % 12));
        food->SetDealer(table->dealers.Items(i % 8));
    }
    table->foods.EndUpdate();
    return table;
}

TTable &sharedTable()
{
    // Built once, on the first call, which comes before a timing loop, and then shared by every
    // benchmark of the process.
    static const std::unique_ptr<TTable> table = buildTable();
    return *table;
}

// Full passes of the list's filter set by criteria; the first pass, which
// makes the compared forms of the texts, runs before the timing.
void runPasses(benchmark::State &state, const std::function<void(TFoodFilter &)> &criteria)
{
    TFoodList &foods = sharedTable().foods;
    TFoodFilter &filter = foods.Filter();
    // The filter belongs to the shared list, so it is reset here and again at the end, keeping one
    // benchmark's criteria out of the next.
    filter.Reset();
    criteria(filter);
    filter.SetActive(true);
    // A pass asks every food whether it passes the active filter and counts those that do.
    const auto pass = [&] {
        int passing = 0;
        for (int i = 0; i < foods.Count(); ++i)
            passing += foods.Items(i)->MatchesListFilter() ? 1 : 0;
        return passing;
    };
    int passing = pass();
    for (auto _ : state) {
        passing = pass();
        benchmark::DoNotOptimize(passing);
    }
    // Each iteration tests all 10,000 foods, which the items-per-second figure counts.
    state.SetItemsProcessed(state.iterations() * FoodCount);
    // The last pass's count is reported beside the timing.
    state.counters["passing"] = passing;
    filter.Reset();
}

void BM_NameText(benchmark::State &state)
{
    runPasses(state, [](TFoodFilter &filter) { filter.SetName(QStringLiteral("kartoffel")); });
}

void BM_ManufacturerText(benchmark::State &state)
{
    runPasses(state, [](TFoodFilter &filter) { filter.SetManufacturer(QStringLiteral("müller")); });
}

void BM_GroupAndEnergy(benchmark::State &state)
{
    runPasses(state, [](TFoodFilter &filter) {
        filter.SetGroup(QStringLiteral("gruppe 3"));
        // Energy bounds of 500 to 2000 join the group text as further criteria.
        filter.SetMinFoodValue(500);
        filter.SetMaxFoodValue(2000);
    });
}

// Every food is tested on each text: the last criterion is the one that fails.
void BM_NothingPasses(benchmark::State &state)
{
    runPasses(state, [](TFoodFilter &filter) {
        filter.SetName(QStringLiteral("sorte"));
        filter.SetDealer(QStringLiteral("markt"));
        filter.SetManufacturer(QStringLiteral("e"));
        filter.SetTrademark(QStringLiteral("Safran"));
    });
}

// The name test with the texts reduced and upper-cased anew for every food,
// the way every pass went before.
void BM_NameTextFormsMadeEachTime(benchmark::State &state)
{
    TFoodList &foods = sharedTable().foods;
    // The wanted text is folded once outside the loop; only the food's name is reduced and folded
    // per food.
    const QString wanted = FilterFold(QStringLiteral("kartoffel"));
    int passing = 0;
    for (auto _ : state) {
        passing = 0;
        for (int i = 0; i < foods.Count(); ++i)
            passing += FilterFold(LettersOnly(foods.Items(i)->Name())).contains(wanted) ? 1 : 0;
        benchmark::DoNotOptimize(passing);
    }
    state.SetItemsProcessed(state.iterations() * FoodCount);
    state.counters["passing"] = passing;
}

}

BENCHMARK(BM_NameText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManufacturerText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupAndEnergy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameTextFormsMadeEachTime)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
