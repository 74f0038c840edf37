// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the benchmarks that paint: fonts need a GUI application, and the offscreen
// platform needs no display. Use SINUFLEX_GUI_BENCHMARK_MAIN() once, in place of BENCHMARK_MAIN().
#pragma once

#include "unitmain/engine/state.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#define SINUFLEX_GUI_BENCHMARK_MAIN()                                                                      \
    int main(int argc, char **argv) {                                                                      \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                           \
        QGuiApplication app(argc, argv);                                                                   \
        InitializeMainModule();                                                                            \
        benchmark::Initialize(&argc, argv);                                                                \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                            \
            return 1;                                                                                      \
        benchmark::RunSpecifiedBenchmarks();                                                               \
        benchmark::Shutdown();                                                                             \
        return 0;                                                                                          \
    }
