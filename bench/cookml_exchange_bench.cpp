// 50,000 recipes written as a CookML file and imported from it.
#include "ExchangeBenchData.h"

namespace {

using ExchangeBench::TBenchData;

TBenchData &shared()
{
    static TBenchData bench(QStringLiteral("rezepte.cml"));
    return bench;
}

void BM_ExportCookML(benchmark::State &state)
{
    ExchangeBench::RunExports(state, shared(), TRecipeFormat::CookML);
}

void BM_ImportCookML(benchmark::State &state)
{
    ExchangeBench::RunImports(state, shared(), TRecipeFormat::CookML);
}

// The figure that counts: writing the file and reading it back.
void BM_ExportAndImportCookML(benchmark::State &state)
{
    ExchangeBench::RunImports(state, shared(), TRecipeFormat::CookML, {}, true);
}

}

BENCHMARK(BM_ExportCookML)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);
BENCHMARK(BM_ImportCookML)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);
BENCHMARK(BM_ExportAndImportCookML)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);

int main(int argc, char **argv)
{
    return ExchangeBench::RunExchangeBenchmarks(argc, argv);
}
