// 50,000 recipes written as a RezKonv file with ingredient and step sections
// and imported from it, with the scale units as unit words.
#include "ExchangeBenchData.h"

namespace {

using ExchangeBench::TBenchData;

constexpr TExportSections Sections = TExportSection::IngredientGroups | TExportSection::StepGroups;

TBenchData &shared()
{
    static TBenchData bench(QStringLiteral("rezepte.rk"));
    return bench;
}

void BM_ExportRezKonv(benchmark::State &state)
{
    ExchangeBench::RunExports(state, shared(), TRecipeFormat::RezKonv, Sections);
}

// The figure that counts.
void BM_ImportRezKonv(benchmark::State &state)
{
    if (!shared().data->LoadScaleUnits())
        state.SkipWithError("no scale units beside the program");
    ExchangeBench::RunImports(state, shared(), TRecipeFormat::RezKonv, Sections);
}

}

BENCHMARK(BM_ExportRezKonv)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);
BENCHMARK(BM_ImportRezKonv)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);

int main(int argc, char **argv)
{
    return ExchangeBench::RunExchangeBenchmarks(argc, argv);
}
