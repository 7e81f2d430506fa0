#pragma once

#include "platform/HeapTuning.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// The benchmarks run inside an application object, as the model's pictures need
// one; benchmarks of windows take a QApplication.
template<typename Application = QGuiApplication>
int RunBenchmarks(int argc, char **argv)
{
    TuneHeapForLargeCollections();
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
