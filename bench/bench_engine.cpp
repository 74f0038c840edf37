// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the Fourier engine: a change of the x window (the table rows that the sum reads, and the sum),
// highest harmonic (harmonic count, harmonic curves, partial sum and the tone's WAV image).
#include "testsupport.h"

#include <benchmark/benchmark.h>

namespace {

void RecomputeAfterHarmonicChange() {
    Samples.HarmonicsGraphCount = GetHarmonicsGraphCount();
    CalculateHarmonics();
    CalculateFourierSeries();
}

void BM_XWindowChange(benchmark::State &state) {
    TestSupport::StartFresh();
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, NMax);
    for (auto _ : state) {
        CalculateXValues();
        CalculateCosAndSinValues();
        CalculateFourierSeries(); // fills the table rows that the sum reads
        benchmark::DoNotOptimize(Samples.YFlt[NumFunctionValues]);
    }
}
BENCHMARK(BM_XWindowChange)->Unit(benchmark::kMillisecond);

void BM_HarmonicChangeSquareWave(benchmark::State &state) {
    TestSupport::StartFresh();
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, NMax);
    for (auto _ : state) {
        RecomputeAfterHarmonicChange();
        benchmark::DoNotOptimize(Samples.YFlt[NumFunctionValues]);
    }
}
BENCHMARK(BM_HarmonicChangeSquareWave)->Unit(benchmark::kMicrosecond);

// A user-defined set whose 1999 coefficients a[0..999], b[1..999] are all non-zero.
void BM_HarmonicChangeUserSetAllNonZero(benchmark::State &state) {
    TestSupport::StartFresh();
    for (int i = 0; i <= NMax; ++i) {
        Coefficients.AUser[i] = 1.0 / (i + 1);
        Coefficients.BUser[i] = i == 0 ? 0 : -0.5 / i;
    }
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, NMax);
    for (auto _ : state) {
        RecomputeAfterHarmonicChange();
        benchmark::DoNotOptimize(Samples.YFlt[NumFunctionValues]);
    }
}
BENCHMARK(BM_HarmonicChangeUserSetAllNonZero)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    InitializeMainModule();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
