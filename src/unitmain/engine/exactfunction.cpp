// SPDX-License-Identifier: GPL-3.0-or-later
// The presets' waveforms as exact functions, with their series and window integrals in closed form;
// the slot of the user's function; the errors measured through f's series.
#include "unitmain/engine/exactfunction.h"

#include "unitmain/engine/coefficients.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>
#include <initializer_list>
#include <numbers>
#include <vector>

std::shared_ptr<const TExactFunction> UserExactFunction;

namespace {

constexpr double Pi = std::numbers::pi;

// One stretch [From, To] of a preset on which f = P + Q·x + U·cos x + V·sin x.
struct TPiece {
    double From;
    double To;
    double P = 0;
    double Q = 0;
    double U = 0;
    double V = 0;
};

// ∫ e^(−imx) and ∫ x·e^(−imx) over [c − h, c + h], written around the middle so that nothing cancels
// when m·h is small: ∫ e^(−imx) = e^(−imc)·2 sin(mh)/m, and ∫ (x − c)·e^(−imx) = e^(−imc)·(−2i)·(sin(mh)/m²
// − h·cos(mh)/m).
struct TStretch {
    double C;
    double H;
    std::complex<double> Exponential(int m) const {
        if (m == 0)
            return 2 * H;
        return std::polar(1.0, -m * C) * (2 * std::sin(m * H) / m);
    }
    std::complex<double> Linear(int m) const {
        if (m == 0)
            return 2 * H * C;
        const double mh = m * H;
        const std::complex<double> odd(0, -2 * (std::sin(mh) / (double(m) * m) - H * std::cos(mh) / m));
        return C * Exponential(m) + std::polar(1.0, -m * C) * odd;
    }
};

// Adds the piece's share of the window integrals over [from, to].
void AddPieceIntegrals(const TPiece &piece, double from, double to, TWindowIntegrals &w) {
    const TStretch stretch{(from + to) / 2, (to - from) / 2};
    for (int k = 0; k <= NMax; ++k) {
        // cos x = (e^(ix) + e^(−ix))/2 and sin x = (e^(ix) − e^(−ix))/(2i) shift the frequency by ∓1.
        std::complex<double> integral = piece.P * stretch.Exponential(k) + piece.Q * stretch.Linear(k);
        if (piece.U != 0 || piece.V != 0) {
            const std::complex<double> below = stretch.Exponential(k - 1);
            const std::complex<double> above = stretch.Exponential(k + 1);
            integral += piece.U * (below + above) / 2.0 + piece.V * (below - above) / std::complex<double>(0, 2);
        }
        w.Cos[k] += integral.real();
        w.Sin[k] -= integral.imag();
    }
    w.Sin[0] = 0;
    // ∫ f² of the polynomial part, of the sinusoid ((U² + V²)/2 + (U² − V²)/2·cos 2x + U·V·sin 2x) and
    // twice their product (∫ x cos x = x sin x + cos x, ∫ x sin x = sin x − x cos x).
    const double a = from;
    const double b = to;
    const double p = piece.P, q = piece.Q, u = piece.U, v = piece.V;
    const double polynomial = p * p * (b - a) + p * q * (b * b - a * a) + q * q * (b * b * b - a * a * a) / 3;
    const double sinusoid = (u * u + v * v) * (b - a) / 2 + (u * u - v * v) * (std::sin(2 * b) - std::sin(2 * a)) / 4 -
                            u * v * (std::cos(2 * b) - std::cos(2 * a)) / 2;
    auto xCos = [](double x) { return x * std::sin(x) + std::cos(x); };
    auto xSin = [](double x) { return std::sin(x) - x * std::cos(x); };
    const double product = p * (u * (std::sin(b) - std::sin(a)) - v * (std::cos(b) - std::cos(a))) +
                           q * (u * (xCos(b) - xCos(a)) + v * (xSin(b) - xSin(a)));
    w.Square += polynomial + sinusoid + 2 * product;
}

// The energy of all harmonics above 999 of a preset, in closed form. With k1 the first harmonic above
// 999 of a kind (odd or even), Σ_{k ≥ k1 of that kind} k^−s = 2^−s · ζ(s, k1/2); for every k it is
// ζ(s, 1000).
double PresetEnergyBeyond(TFourierCoefficientSet set) {
    constexpr int FirstEven = NMax + 1 + (NMax + 1) % 2;
    constexpr int FirstOdd = (NMax + 1) | 1;
    const double pi2 = Pi * Pi;
    switch (set) {
    case FourierCoefficientSetCosine:
    case FourierCoefficientSetSine:
    case FourierCoefficientSetUserFunction: return 0;
    case FourierCoefficientSetSquareWave: // b[k] = 4/(πk), odd k: 8/(π² k²)
        return 8 / pi2 * HurwitzZeta(2, FirstOdd / 2.0) / 4;
    case FourierCoefficientSetSawtooth: // b[k] = −2/(πk): 2/(π² k²)
        return 2 / pi2 * HurwitzZeta(2, NMax + 1);
    case FourierCoefficientSetTriangle: // b[k] = ±8/(π² k²), odd k: 32/(π⁴ k⁴)
        return 32 / (pi2 * pi2) * HurwitzZeta(4, FirstOdd / 2.0) / 16;
    case FourierCoefficientSetSineAbsolute: { // a[k] = −4/(π(k² − 1)), even k: 8/(π² (k² − 1)²)
        // 1/(k² − 1)² = Σ_i (i + 1)·k^(−4−2i); four terms are exact in double from k = 1000 on.
        double sum = 0;
        for (int i = 3; i >= 0; --i)
            sum += (i + 1) * HurwitzZeta(4 + 2 * i, FirstEven / 2.0) / std::pow(2.0, 4 + 2 * i);
        return 8 / pi2 * sum;
    }
    }
    return 0;
}

// One preset: f on [0, 2π) as the evaluation draws it, its pieces and the mean of f² in closed form.
template <typename TF>
class TPresetFunction final : public TExactFunction {
public:
    TPresetFunction(TFourierCoefficientSet set, TF f, double meanSquare, std::initializer_list<TPiece> pieces)
        : Set(set), F(f), FMeanSquare(meanSquare), Pieces(pieces) {}
    void Evaluate(const double *x, double *f, int count) const override {
        for (int j = 0; j < count; ++j)
            f[j] = F(InPeriod(x[j]));
    }
    // Made on first use, once the fore factors of the presets are known.
    const TFunctionSeries &Series() const override {
        std::call_once(SeriesMade, [this] {
            double c = 1;
            TCoefficients a{};
            TCoefficients b{};
            PresetCoefficients(Set, a, b, c);
            for (int k = 0; k <= NMax; ++k) {
                FSeries.A[k] = c * a[k];
                FSeries.B[k] = c * b[k];
            }
            SumTailEnergies(FSeries, PresetEnergyBeyond(Set));
            FSeries.MeanSquare = FMeanSquare;
            FSeries.MaxAbs = 1;
            FSeries.Resolution = 0;
        });
        return FSeries;
    }
    // A window that starts left of 0 takes the pieces of the period before as well, moved by 2π (the
    // linear part with them).
    void WindowIntegrals(double start, double length, TWindowIntegrals &w) const override {
        w = TWindowIntegrals();
        w.Start = start;
        w.Length = length;
        for (const double shift : {-2 * Pi, 0.0}) {
            for (const TPiece &piece : Pieces) {
                TPiece moved = piece;
                moved.From += shift;
                moved.To += shift;
                moved.P -= piece.Q * shift;
                const double from = std::max(moved.From, start);
                const double to = std::min(moved.To, start + length);
                if (to > from)
                    AddPieceIntegrals(moved, from, to, w);
            }
        }
    }

private:
    TFourierCoefficientSet Set;
    TF F;
    double FMeanSquare;
    std::vector<TPiece> Pieces;
    mutable std::once_flag SeriesMade;
    mutable TFunctionSeries FSeries;
};

// Mean squares over one period: cos², sin² and |sin|² average 1/2; the triangle, rising and falling
// linearly between −1 and 1, and the sawtooth x/π − 1 average 1/3; the square wave ±1 averages 1.
const TPresetFunction CosineFunction(FourierCoefficientSetCosine, [](double x) { return std::cos(x); }, 0.5,
                                     {{0, 2 * Pi, 0, 0, 1, 0}});
const TPresetFunction SineFunction(FourierCoefficientSetSine, [](double x) { return std::sin(x); }, 0.5,
                                   {{0, 2 * Pi, 0, 0, 0, 1}});
const TPresetFunction SineAbsoluteFunction(FourierCoefficientSetSineAbsolute,
                                           [](double x) { return std::abs(std::sin(x)); }, 0.5,
                                           {{0, Pi, 0, 0, 0, 1}, {Pi, 2 * Pi, 0, 0, 0, -1}});
const TPresetFunction TriangleFunction(
    FourierCoefficientSetTriangle,
    [](double x) {
        if (x <= Pi / 2)
            return x / (Pi / 2);
        if (x <= 3 * Pi / 2)
            return 2 - x / (Pi / 2);
        return x / (Pi / 2) - 4;
    },
    1.0 / 3, {{0, Pi / 2, 0, 2 / Pi}, {Pi / 2, 3 * Pi / 2, 2, -2 / Pi}, {3 * Pi / 2, 2 * Pi, -4, 2 / Pi}});
const TPresetFunction SawtoothFunction(FourierCoefficientSetSawtooth, [](double x) { return x / Pi - 1; }, 1.0 / 3,
                                       {{0, 2 * Pi, -1, 1 / Pi}});
const TPresetFunction SquareWaveFunction(FourierCoefficientSetSquareWave,
                                         [](double x) { return x <= Pi ? 1.0 : -1.0; }, 1.0,
                                         {{0, Pi, 1, 0}, {Pi, 2 * Pi, -1, 0}});

// The energy of harmonic k of f − s, where s's harmonic k is c·weight·(a[k], b[k]).
double DifferenceEnergy(const TFunctionSeries &f, const TCoefficients &a, const TCoefficients &b, double c, int k,
                        double weight) {
    if (k == 0) {
        const double d = f.A[0] - c * a[0];
        return d * d;
    }
    const double da = f.A[k] - c * weight * a[k];
    const double db = f.B[k] - c * weight * b[k];
    return (da * da + db * db) / 2;
}

double RootOfNonNegative(double square) { return square > 0 ? std::sqrt(square) : 0; }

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

void CalculateRmsErrors(const TFunctionSeries &f, const TCoefficients &a, const TCoefficients &b, double c, int n,
                        double *e) {
    n = std::min(n, NMax);
    double difference = 0;
    for (int k = 0; k <= n; ++k) {
        difference += DifferenceEnergy(f, a, b, c, k, 1);
        e[k] = RootOfNonNegative(difference + f.TailEnergy[k]);
    }
}

double SmoothedRmsError(const TFunctionSeries &f, const TCoefficients &a, const TCoefficients &b, double c, int n,
                        const double *w) {
    n = std::min(n, NMax);
    if (n < 0)
        return RootOfNonNegative(f.MeanSquare);
    double difference = 0;
    for (int k = 0; k <= n; ++k)
        difference += DifferenceEnergy(f, a, b, c, k, w ? w[k] : 1.0);
    return RootOfNonNegative(difference + f.TailEnergy[n]);
}

// The first terms are added one by one, until q + shift ≥ 20 + 2s; from there on Euler–Maclaurin's
// formula (Abramowitz and Stegun 23.1.30), ζ(s, x) = x^(1−s)/(s − 1) + x^−s/2 + Σ_j B_2j/(2j)! ·
// s(s + 1)⋯(s + 2j − 2) · x^(−s−2j+1), whose first omitted term is below 1e-16 of the sum there.
double HurwitzZeta(int s, double q) {
    constexpr double BernoulliOverFactorial[] = {1.0 / 12, -1.0 / 720, 1.0 / 30240, -1.0 / 1209600, 1.0 / 47900160};
    auto inversePower = [s](double x) {
        double p = 1;
        for (int i = 0; i < s; ++i)
            p *= x;
        return 1 / p;
    };
    const double start = 20 + 2 * s;
    const int shift = q < start ? int(std::ceil(start - q)) : 0;
    const double x = q + shift;
    const double xs = inversePower(x);
    double sum = x * xs / (s - 1) + xs / 2;
    double rising = s;       // s(s + 1)⋯(s + 2j − 2)
    double power = xs / x;   // x^(−s−2j+1)
    for (int j = 1; j <= 5; ++j) {
        sum += BernoulliOverFactorial[j - 1] * rising * power;
        rising *= double(s + 2 * j - 1) * (s + 2 * j);
        power /= x * x;
    }
    for (int j = shift - 1; j >= 0; --j)
        sum += inversePower(q + j);
    return sum;
}

void SumTailEnergies(TFunctionSeries &series, double beyond) {
    double tail = beyond;
    for (int k = NMax; k >= 1; --k) {
        series.TailEnergy[k] = tail;
        tail += (series.A[k] * series.A[k] + series.B[k] * series.B[k]) / 2;
    }
    series.TailEnergy[0] = tail;
}
