// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the function module's computation: the coefficients of a sampled function (16384
// samples, the search for jumps, the transform and the saw-tooth corrections), once for functions
// written in C++ so that only the module's own work is timed, once for typed formulas read by the
// parser (the sampling then includes evaluating the formula), and the drawn function's coefficients.
#include "unitfunction/engine/functionsampling.h"
#include "unitmain/engine/state.h"
#include "unitfunction/engine/userfunction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Ten pieces, nine jumps.
const QString TenPieceFormula = QStringLiteral(
    "x < 0.6 ? 1 : x < 1.2 ? 2*x : x < 1.8 ? x^2 : x < 2.4 ? sin(x) : x < 3 ? -1 : x < 3.6 ? cos(3*x) : "
    "x < 4.2 ? x/3 : x < 4.8 ? 0.5 : x < 5.4 ? abs(x-5) : exp(-x)");

void SampledCoefficients(benchmark::State &state, const TPeriodFunction &f) {
    TFunctionSeries result;
    TFormulaError error;
    for (auto _ : state) {
        if (!CoefficientsOfSampledFunction(f, result, error)) {
            state.SkipWithError("the function was refused");
            break;
        }
        benchmark::DoNotOptimize(result.A[NMax]);
    }
}

void BM_CoefficientsOfSampledFunctionSquareWave(benchmark::State &state) {
    SampledCoefficients(state, [](const double *x, double *f, int count) {
        for (int j = 0; j < count; ++j)
            f[j] = x[j] < Pi ? 1 : -1;
    });
}
BENCHMARK(BM_CoefficientsOfSampledFunctionSquareWave)->Unit(benchmark::kMillisecond);

void BM_CoefficientsOfSampledFunctionSineAbsolute(benchmark::State &state) {
    SampledCoefficients(state, [](const double *x, double *f, int count) {
        for (int j = 0; j < count; ++j)
            f[j] = std::abs(std::sin(x[j]));
    });
}
BENCHMARK(BM_CoefficientsOfSampledFunctionSineAbsolute)->Unit(benchmark::kMillisecond);

void Formula(benchmark::State &state, const QString &formula) {
    for (auto _ : state) {
        auto made = MakeFormulaFunction(formula, TFormulaNotation::DecimalPoint);
        if (!std::holds_alternative<TUserFunction>(made)) {
            state.SkipWithError("the formula was refused");
            break;
        }
        benchmark::DoNotOptimize(std::get<TUserFunction>(made).Coefficients.A[NMax]);
    }
}

void BM_CoefficientsOfFormulaSineAbsolute(benchmark::State &state) { Formula(state, QStringLiteral("abs(sin(x))")); }
BENCHMARK(BM_CoefficientsOfFormulaSineAbsolute)->Unit(benchmark::kMillisecond);

void BM_CoefficientsOfFormulaTenPieces(benchmark::State &state) { Formula(state, TenPieceFormula); }
BENCHMARK(BM_CoefficientsOfFormulaTenPieces)->Unit(benchmark::kMillisecond);

void BM_CoefficientsOfDrawnFunction(benchmark::State &state) {
    TDrawnValues values{};
    for (int j = 0; j < DrawnFunctionColumnCount; ++j)
        values[j] = std::sin(j * 0.01) + (j > 400 ? 0.5 : 0);
    for (auto _ : state) {
        const TUserFunction made = MakeDrawnFunction(values);
        benchmark::DoNotOptimize(made.Coefficients.A[NMax]);
    }
}
BENCHMARK(BM_CoefficientsOfDrawnFunction)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
