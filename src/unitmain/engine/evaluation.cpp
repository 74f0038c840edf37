// SPDX-License-Identifier: GPL-3.0-or-later
// Sampling and evaluation of the series. The partial sum is accumulated harmonic by harmonic over all
// sample points: that reads the tables row by row in memory order, while every YFlt[j] still receives
// its terms from the highest harmonic down (small terms first), zero coefficients skipped.
#include "unitmain/engine/evaluation.h"

#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/fouriertransform.h"
#include "unitmain/engine/seriesextension.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitCharConv/unitcharconv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>

namespace {

// sin t and cos t together, within a few units in the last place for |t| below 10^5 (here |t| < 6300).
// The argument is reduced by multiples of π/2 (Cody and Waite: π/2 split into a 33-bit head, so that
// q·head is exact, and a tail), and the reduced r in [−π/4, π/4] goes through the minimax polynomials of
// the fdlibm kernels __kernel_sin and __kernel_cos. Branch-free, so that the compiler can vectorise
// the loops that call it.
struct TSinCos {
    double Sin;
    double Cos;
};

[[gnu::always_inline]] inline TSinCos SinCos(double t) {
    constexpr double InvPiOverTwo = 6.36619772367581382433e-01;
    constexpr double PiOverTwoHead = 1.57079632673412561417e+00;
    constexpr double PiOverTwoTail = 6.07710050650619224932e-11;
    constexpr double RoundingShift = 6755399441055744.0; // 1.5 · 2^52: adding it rounds to an integer

    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

    const double shifted = t * InvPiOverTwo + RoundingShift;
    const double q = shifted - RoundingShift;
    const double r = (t - q * PiOverTwoHead) - q * PiOverTwoTail;
    const double z = r * r;
    const double s = r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
    const double c = 1.0 - 0.5 * z + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));

    // The quadrant q mod 4 stands in the lowest bits of the shifted sum (whose last place is 1, and
    // which holds 2^51 + q). Odd quadrants swap sine and cosine; the sine is negated in quadrants 2
    // and 3, the cosine in 1 and 2. All in bit operations on the numbers, so that the compiler can
    // vectorise the loops that call this.
    const std::uint64_t quadrant = UnitCharConv::BitCast<std::uint64_t>(shifted) & 3;
    const std::uint64_t swap = 0 - (quadrant & 1); // all ones or none
    const std::uint64_t sBits = UnitCharConv::BitCast<std::uint64_t>(s);
    const std::uint64_t cBits = UnitCharConv::BitCast<std::uint64_t>(c);
    const std::uint64_t sinBits = (cBits & swap) | (sBits & ~swap);
    const std::uint64_t cosBits = (sBits & swap) | (cBits & ~swap);
    const std::uint64_t sinSign = (quadrant & 2) << 62;
    const std::uint64_t cosSign = ((quadrant + 1) & 2) << 62;
    return {UnitCharConv::BitCast<double>(sinBits ^ sinSign), UnitCharConv::BitCast<double>(cosBits ^ cosSign)};
}

bool IsUserDefined() { return Coefficients.FourierCoefficientSet == FourierCoefficientSetUserFunction; }

// The smoothing weights of the partial sum up to n, or null for the plain sum (the design's).
const double *SmoothingWeights(int n) { return PartialSumWeights(n); }
// The user-defined set made from a formula or a drawing knows its f; typed or loaded coefficients do not.
bool IsUserDefinedWithFunction() { return IsUserDefined() && UserExactFunction; }

// Adds the terms of the harmonics n down to 1, each harmonic's cosine term before its sine term, to
// every sample: the same order in which a sample-by-sample sum adds them, so every sample receives
// its small terms first. Zero coefficients are skipped. A smoothing multiplies each harmonic's pair by
// its weight w[i] (null: the plain sum). Cloned for processors with AVX2.
#if defined(SINUFLEX_TARGET_CLONES)
__attribute__((target_clones("avx2", "default")))
#endif
void AddHarmonicTerms(TSampleValues &sum, int n, const double *w) {
    const auto &a = Coefficients.A;
    const auto &b = Coefficients.B;
    for (int i = n; i >= 1; --i) {
        const double ai = w ? a[i] * w[i] : a[i];
        const double bi = w ? b[i] * w[i] : b[i];
        if (ai != 0 && bi != 0) {
            const auto &cosRow = CosineRow(i);
            const auto &sinRow = SineRow(i);
            for (int j = 0; j < NumSamplePoints; ++j)
                sum[j] = bi * sinRow[j] + (ai * cosRow[j] + sum[j]);
        } else if (ai != 0) {
            const auto &cosRow = CosineRow(i);
            for (int j = 0; j < NumSamplePoints; ++j)
                sum[j] = ai * cosRow[j] + sum[j];
        } else if (bi != 0) {
            const auto &sinRow = SineRow(i);
            for (int j = 0; j < NumSamplePoints; ++j)
                sum[j] = bi * sinRow[j] + sum[j];
        }
    }
}

} // namespace

void CalculateXValues() {
    for (int j = 0; j <= NumFunctionValues; ++j)
        Samples.XFlt[j] = Samples.XStart + j * Samples.XInterval;
}

namespace {
// Fills one row of a table for the current x values: its cosines or its sines. Cloned for processors
// with AVX-512 and with AVX2, which evaluate eight or four arguments at a time instead of two; the
// loader picks the clone that the processor runs, so the program still runs on every x86-64. The file
// is compiled without fused multiply-adds, so every clone gives the same bits.
#if defined(SINUFLEX_TARGET_CLONES)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void FillCosineRow(int k, TSampleValues &row) {
    const auto &x = Samples.XFlt;
    const double harmonic = k;
    for (int j = 0; j <= NumFunctionValues; ++j)
        row[j] = SinCos(harmonic * x[j]).Cos;
}

#if defined(SINUFLEX_TARGET_CLONES)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void FillSineRow(int k, TSampleValues &row) {
    const auto &x = Samples.XFlt;
    const double harmonic = k;
    for (int j = 0; j <= NumFunctionValues; ++j)
        row[j] = SinCos(harmonic * x[j]).Sin;
}

// Row k of a table for the current x values. The first reading computes it into a row of its own,
// which stays in the processor's cache; the second stores it in the table. A start or a new zoom step
// reads every row the sum needs once, and storing 4 MB of rows there would mostly cost the page faults
// of fresh memory; the tables fill when the sum is next computed (the first change of N), and serve
// every change after that.
const TSampleValues &TableRow(TTrigTable &table, std::array<std::uint8_t, NMax + 1> &reads, TSampleValues &passing,
                              void (*fill)(int, TSampleValues &), int k) {
    if (reads[k] >= 2)
        return table[k];
    ++reads[k];
    TSampleValues &row = reads[k] == 2 ? table[k] : passing;
    fill(k, row);
    return row;
}
} // namespace

// The two tables take 16 MB, and a fresh start (the square wave with 1000 harmonics) needs only the
// sines of the odd harmonics: a row is computed when it is read, not here.
void CalculateCosAndSinValues() {
    Samples.CosineRowReads.fill(0);
    Samples.SineRowReads.fill(0);
}

const TSampleValues &CosineRow(int k) {
    static TSampleValues passing;
    return TableRow(Cosine, Samples.CosineRowReads, passing, FillCosineRow, k);
}

const TSampleValues &SineRow(int k) {
    static TSampleValues passing;
    return TableRow(Sine, Samples.SineRowReads, passing, FillSineRow, k);
}

void CalculateFunction() {
    const auto &x = Samples.XFlt;
    auto &f = Samples.FFlt;
    constexpr double Pi = std::numbers::pi;
    switch (Coefficients.FourierCoefficientSet) {
    case FourierCoefficientSetCosine: f = CosineRow(1); break;
    case FourierCoefficientSetSine: f = SineRow(1); break;
    case FourierCoefficientSetSineAbsolute: {
        const TSampleValues &sine = SineRow(1);
        for (int j = 0; j <= NumFunctionValues; ++j)
            f[j] = std::abs(sine[j]);
        break;
    }
    case FourierCoefficientSetTriangle:
        for (int j = 0; j <= NumFunctionValues; ++j) {
            if (x[j] <= PiOverTwo)
                f[j] = x[j] / PiOverTwo;
            else if (x[j] <= TwoPi - PiOverTwo)
                f[j] = 2 - x[j] / PiOverTwo;
            else
                f[j] = x[j] / PiOverTwo - 4;
        }
        break;
    case FourierCoefficientSetSawtooth:
        for (int j = 0; j <= NumFunctionValues; ++j)
            f[j] = x[j] / Pi - 1;
        break;
    case FourierCoefficientSetSquareWave:
        for (int j = 0; j <= NumFunctionValues; ++j)
            f[j] = x[j] <= Pi ? 1 : -1;
        break;
    case FourierCoefficientSetUserFunction:
        // f where it is known; otherwise FFlt keeps its old values.
        if (UserExactFunction)
            UserExactFunction->Evaluate(x.data(), f.data(), NumSamplePoints);
        break;
    }
}

void CalculateFourierSeries() {
    const auto &c = Coefficients;
    auto &s = Samples;
    auto &y = s.YFlt;

    switch (c.FourierCoefficientSet) {
    case FourierCoefficientSetCosine:
    case FourierCoefficientSetSine:
    case FourierCoefficientSetTriangle:
        s.YMin = -1;
        s.YMax = 1;
        break;
    case FourierCoefficientSetSineAbsolute:
        s.YMax = 10 / (3 * std::numbers::pi);
        s.YMin = -s.YMax;
        break;
    case FourierCoefficientSetSawtooth:
        s.YMin = -1.179;
        s.YMax = 1.179;
        break;
    case FourierCoefficientSetSquareWave:
        s.YMax = 4 / std::numbers::pi;
        s.YMin = -s.YMax;
        break;
    case FourierCoefficientSetUserFunction:
        s.YMin = 1.7e308;
        s.YMax = -1.7e308;
        break;
    }

    y.fill(0);
    AddHarmonicTerms(y, c.N, SmoothingWeights(c.N));
    if (c.N >= 0) {
        const double a0 = c.A[0];
        for (double &value : y)
            value = a0 + value;
    }
    const double foreFactor = c.ForeFactor;
    for (double &value : y)
        value = foreFactor * value;

    if (IsUserDefined()) {
        for (double value : y) {
            if (value < s.YMin)
                s.YMin = value;
            if (value > s.YMax)
                s.YMax = value;
        }
        // A known f is drawn too, so the range holds it (CalculateFunction has run before).
        if (IsUserDefinedWithFunction()) {
            for (double value : s.FFlt) {
                s.YMin = std::min(s.YMin, value);
                s.YMax = std::max(s.YMax, value);
            }
        }
    }

    if (View.XZoomFactorIndex == 1)
        CalculateSoundData();
}

namespace {
// Counts the non-zero coefficients a[1..N] and b[1..N], testing the limit after both of a harmonic.
int CountNonZeroCoefficients(int limit, int *stoppedAt) {
    const auto &c = Coefficients;
    int count = 0;
    for (int i = 1; i <= c.N; ++i) {
        if (c.A[i] != 0)
            ++count;
        if (c.B[i] != 0)
            ++count;
        if (count >= limit) {
            if (stoppedAt)
                *stoppedAt = count;
            break;
        }
    }
    return count;
}
} // namespace

int GetHarmonicsGraphCount() {
    Samples.EffectiveMaxHarmonicsGraphCount = 10;
    if (Settings.MaxHarmonicsGraphCount == 0)
        return 0;
    return CountNonZeroCoefficients(Settings.MaxHarmonicsGraphCount, &Samples.EffectiveMaxHarmonicsGraphCount);
}

int GetPotentialHarmonicsGraphCount() {
    if (Settings.MaxHarmonicsGraphCount == 0)
        return 0;
    return CountNonZeroCoefficients(Settings.MaxHarmonicsGraphCount + 2, nullptr);
}

void CalculateHarmonics() {
    const auto &c = Coefficients;
    auto &s = Samples;
    const int maxCount = Settings.MaxHarmonicsGraphCount;
    if (maxCount + 1 < s.HarmonicsGraphCount || maxCount == 0)
        return;
    // The count of curves can reach maxCount + 1; a hand-edited limit beyond the slots is held to them.
    const int curveSlots = MaxHarmonicsGraphSlots;
    const double *w = SmoothingWeights(c.N);
    int k = 0;
    auto addCurve = [&](int col, int i, double coefficient, const TSampleValues &row) {
        if (k >= curveSlots)
            return;
        ++k;
        s.HarmonicsGraphCol[k] = col;
        s.HarmonicsGraphRow[k] = i + 1;
        auto &curve = s.YHarmonicsFlt[k];
        for (int j = 0; j <= NumFunctionValues; ++j)
            curve[j] = c.ForeFactor * coefficient * row[j];
    };
    for (int i = 1; i <= c.N; ++i) {
        if (c.A[i] != 0 && k < curveSlots)
            addCurve(1, i, w ? c.A[i] * w[i] : c.A[i], CosineRow(i));
        if (c.B[i] != 0 && k < curveSlots)
            addCurve(2, i, w ? c.B[i] * w[i] : c.B[i], SineRow(i));
        if (k >= maxCount)
            break;
    }
}

TErrorInterval ApproximationErrorInterval() {
    const auto &s = Samples;
    TErrorInterval interval;
    // The presets' symmetry lets a quarter or half period stand for the whole at zoom steps 1 and 2;
    // an arbitrary f has none, so its error is taken over the whole visible window.
    const bool sawtooth = Coefficients.FourierCoefficientSet == FourierCoefficientSetSawtooth;
    const bool symmetric = !IsUserDefined() && (s.XZoomFactor == 1 || s.XZoomFactor == 2);
    if (symmetric)
        interval.Points = s.XZoomFactor == 1 ? (sawtooth ? 500 : 250) : (sawtooth ? 1000 : 500);
    interval.Start = symmetric ? 0 : s.XStart;
    interval.Length = interval.Points * s.XInterval;
    interval.WholePeriod = symmetric || s.XZoomFactor == 1;
    return interval;
}

namespace {

// f's integrals over the window, kept while f and the window stay: a formula's are sampled anew.
const TWindowIntegrals &WindowIntegralsOf(const TExactFunction &f, double start, double length) {
    static TWindowIntegrals integrals;
    static const TExactFunction *function = nullptr;
    static std::shared_ptr<const TExactFunction> holder; // keeps a user's f alive, so its address stays its own
    if (function != &f || integrals.Start != start || integrals.Length != length ||
        (UserExactFunction.get() == &f && holder != UserExactFunction)) {
        f.WindowIntegrals(start, length, integrals);
        integrals.Start = start;
        integrals.Length = length;
        function = &f;
        holder = UserExactFunction.get() == &f ? UserExactFunction : nullptr;
    }
    return integrals;
}

// ∫ s² over [a, a + L] for the sum up to n with weights w. s² is a trigonometric polynomial of degree
// 2n < 2048: the transform of s squared at 4096 points gives its coefficients Y_m exactly, and
// ∫_a^(a+L) e^(imx) dx = e^(im(a + L/2))·2 sin(mL/2)/m.
constexpr int SquaredSumPoints = 4096;

double IntegralOfSquaredSum(int n, const double *w, double start, double length) {
    constexpr int Q = SquaredSumPoints;
    static_assert(2 * NMax < Q / 2);
    if (n < 0)
        return 0;
    static TInverseRealFourierTransform toValues(Q);
    static TRealFourierTransform toCoefficients(Q);
    static std::array<std::complex<double>, 2 * NMax + 1> windowOfHarmonic{};
    static double windowStart = 0;
    static double windowLength = -1;
    if (windowLength != length || windowStart != start) {
        const double middle = start + length / 2;
        for (int m = 1; m <= 2 * NMax; ++m)
            // Not std::polar: its length must not be negative, and one C++ library gives NaN for it.
            windowOfHarmonic[std::size_t(m)] =
                std::complex<double>(std::cos(m * middle), std::sin(m * middle)) * (2 * std::sin(m * length / 2) / m);
        windowStart = start;
        windowLength = length;
    }
    const auto &c = Coefficients;
    std::complex<double> *spectrum = toValues.Input();
    std::fill(spectrum, spectrum + Q / 2 + 1, std::complex<double>(0));
    spectrum[0] = c.ForeFactor * c.A[0];
    for (int k = 1; k <= n; ++k) {
        const double factor = c.ForeFactor * (w ? w[k] : 1.0) / 2;
        spectrum[k] = {factor * c.A[k], -factor * c.B[k]};
    }
    const double *values = toValues.Execute();
    double *squares = toCoefficients.Input();
    for (int j = 0; j < Q; ++j)
        squares[j] = values[j] * values[j];
    const std::complex<double> *y = toCoefficients.Execute();
    double integral = 0;
    for (int m = 2 * n; m >= 1; --m)
        integral += 2 * (y[m] * windowOfHarmonic[std::size_t(m)]).real();
    return (integral + y[0].real() * length) / Q;
}

} // namespace

void PlanApproximationError() { PlanFourierTransforms(SquaredSumPoints); }

void CalculateApproximationError() {
    const TExactFunction *f = ExactFunction(Coefficients.FourierCoefficientSet);
    if (!f)
        return; // typed coefficients: f is unknown, the error keeps its value
    const auto &c = Coefficients;
    const int n = std::clamp(c.N, -1, NMax);
    const double *w = SmoothingWeights(n);
    const TErrorInterval interval = ApproximationErrorInterval();
    if (interval.Points == NumFunctionValues && Samples.XZoomFactor == 1) {
        Samples.ApproximationError = SmoothedRmsError(f->Series(), c.A, c.B, c.ForeFactor, n, w);
        return;
    }
    const double length = interval.Length;
    const TWindowIntegrals &window = WindowIntegralsOf(*f, interval.Start, length);
    double product = 0; // ∫ f·s
    if (n >= 0) {
        for (int k = n; k >= 1; --k)
            product += (w ? w[k] : 1.0) * (c.A[k] * window.Cos[k] + c.B[k] * window.Sin[k]);
        product = c.ForeFactor * (product + c.A[0] * window.Cos[0]);
    }
    const double sumSquare = IntegralOfSquaredSum(n, w, interval.Start, length);
    const double square = window.Square - 2 * product + sumSquare;
    // A sum beyond the range of double has an infinite error; f's integrals not a number (a sampling
    // that failed) make the error none either.
    if (std::isnan(window.Square))
        Samples.ApproximationError = window.Square;
    else if (!std::isfinite(product) || !std::isfinite(sumSquare))
        Samples.ApproximationError = HUGE_VAL;
    else
        Samples.ApproximationError = std::sqrt(std::max(0.0, square / length));
}
