// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the hearing module's computation: the period of 5 s of a 48 kHz tone with noise (the
// sounding part, the normalised difference of a frame, the refinement over many periods) and the series
// of the average of all the periods that fit (the chirp-z transform). Budget: both together within
// 20 ms, as a sound file or a recording is opened. Also the tone played at a sound's pitch.
#include "unithearing/engine/hearingextension.h"
#include "unithearing/engine/soundanalysis.h"
#include "unitmain/engine/state.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

std::vector<float> NoisyTone(int rate, double seconds, double frequency) {
    std::vector<float> x(std::size_t(rate * seconds));
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0, 0.015);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = 2 * std::numbers::pi * frequency * double(i) / rate;
        x[i] = float(0.5 * std::sin(t) + 0.25 * std::sin(2 * t + 1) + 0.125 * std::sin(3 * t + 2) + noise(random));
    }
    return x;
}

void BM_PeriodAndSeries(benchmark::State &state) {
    const double frequency = double(state.range(0));
    const std::vector<float> sound = NoisyTone(48000, 5, frequency);
    TSoundSeries series;
    for (auto _ : state) {
        const TPeriodEstimate estimate = FindPeriod(sound, 48000);
        if (estimate.Result != TPeriodResult::Found ||
            !SeriesOfPeriods(sound, estimate.Excerpt, estimate.Period, MaxPeriodsAveraged(estimate.Excerpt, estimate.Period),
                             series)) {
            state.SkipWithError("no period found");
            break;
        }
        benchmark::DoNotOptimize(series.A[1]);
    }
    state.counters["budget_ms"] = 20;
}
// A low voice, the tone of the tests, a high whistle.
BENCHMARK(BM_PeriodAndSeries)->Arg(82)->Arg(220)->Arg(1760)->Unit(benchmark::kMillisecond);

void BM_PeriodOnly(benchmark::State &state) {
    const std::vector<float> sound = NoisyTone(48000, 5, 220);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPeriod(sound, 48000).Period);
}
BENCHMARK(BM_PeriodOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
