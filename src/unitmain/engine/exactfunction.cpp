// SPDX-License-Identifier: GPL-3.0-or-later
// The presets' waveforms as exact functions, and the slot of the user's function.
#include "unitmain/engine/exactfunction.h"

#include <cmath>
#include <numbers>

std::shared_ptr<const TExactFunction> UserExactFunction;

namespace {

constexpr double Pi = std::numbers::pi;

// One preset: f on [0, 2π) as the evaluation draws it, and the mean of f² in closed form.
template <typename TF>
class TPresetFunction final : public TExactFunction {
public:
    TPresetFunction(TF f, double meanSquare) : F(f), FMeanSquare(meanSquare) {}
    void Evaluate(const double *x, double *f, int count) const override {
        for (int j = 0; j < count; ++j)
            f[j] = F(InPeriod(x[j]));
    }
    double MeanSquare() const override { return FMeanSquare; }

private:
    TF F;
    double FMeanSquare;
};

template <typename TF>
TPresetFunction<TF> Preset(TF f, double meanSquare) {
    return TPresetFunction<TF>(f, meanSquare);
}

// Mean squares over one period: cos², sin² and |sin|² average 1/2; the triangle, rising and falling
// linearly between −1 and 1, and the sawtooth x/π − 1 average 1/3; the square wave ±1 averages 1.
const auto CosineFunction = Preset([](double x) { return std::cos(x); }, 0.5);
const auto SineFunction = Preset([](double x) { return std::sin(x); }, 0.5);
const auto SineAbsoluteFunction = Preset([](double x) { return std::abs(std::sin(x)); }, 0.5);
const auto TriangleFunction = Preset(
    [](double x) {
        if (x <= Pi / 2)
            return x / (Pi / 2);
        if (x <= 3 * Pi / 2)
            return 2 - x / (Pi / 2);
        return x / (Pi / 2) - 4;
    },
    1.0 / 3);
const auto SawtoothFunction = Preset([](double x) { return x / Pi - 1; }, 1.0 / 3);
const auto SquareWaveFunction = Preset([](double x) { return x <= Pi ? 1.0 : -1.0; }, 1.0);

} // namespace

double InPeriod(double x) {
    if (x >= 0 && x < 2 * Pi)
        return x;
    double r = std::fmod(x, 2 * Pi);
    if (r < 0)
        r += 2 * Pi;
    return r >= 2 * Pi || !std::isfinite(r) ? 0 : r;
}

double InCentredPeriod(double x) {
    if (x >= -Pi && x < Pi)
        return x;
    if (!std::isfinite(x))
        return 0;
    const double r = InPeriod(x + Pi) - Pi;
    return r < Pi ? r : -Pi;
}

const TExactFunction *ExactFunction(TFourierCoefficientSet set) {
    switch (set) {
    case FourierCoefficientSetCosine: return &CosineFunction;
    case FourierCoefficientSetSine: return &SineFunction;
    case FourierCoefficientSetSineAbsolute: return &SineAbsoluteFunction;
    case FourierCoefficientSetTriangle: return &TriangleFunction;
    case FourierCoefficientSetSawtooth: return &SawtoothFunction;
    case FourierCoefficientSetSquareWave: return &SquareWaveFunction;
    case FourierCoefficientSetUserFunction: return UserExactFunction.get();
    }
    return nullptr;
}
