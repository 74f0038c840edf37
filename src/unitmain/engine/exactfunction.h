// SPDX-License-Identifier: GPL-3.0-or-later
// The exact function f of a coefficient set, where it is known: the presets' waveforms, and the function
// the user-defined set was made from (a formula or a drawing) while the set still comes from it. The
// evaluation draws f and measures the error against it; the analysis of the series' convergence needs
// its own series and the energy of its harmonics.
//
// Errors are measured through f's own series, not through the series shown: with F_k the energy of
// harmonic k of f − s (F_0 = (f's a[0] − c·a[0])², F_k = ((f's a[k] − c·a[k])² + (f's b[k] − c·b[k])²)/2),
// the mean square of f − s_n over one period is Σ_{k≤n} F_k plus the tail, the energy of f's harmonics
// above n (Parseval's identity). The tail is summed from its small end, so that it keeps its digits
// however small it is: the difference "mean of f² minus the energies up to n" loses them once the
// error is a millionth of f or less.
#pragma once

#include "unitmain/engine/state.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

using THarmonicValues = std::array<double, NMax + 1>;

// f's own Fourier series up to harmonic 999, with the energy of everything above each n.
struct TFunctionSeries {
    TCoefficients A{}; // a[0] is the mean of f
    TCoefficients B{}; // b[0] stays 0
    // Σ_{k>n} (a[k]² + b[k]²)/2 over every harmonic above n, for n = 0..999.
    THarmonicValues TailEnergy{};
    double MeanSquare = 0; // (1/2π) ∫ f² over a period
    double MaxAbs = 0;     // the largest |f(x)|
    // The smallest root-mean-square error the numbers resolve: errors below it are rounding, not f. 0
    // when the series is known in closed form.
    double Resolution = 0;
};

// The integrals of f over the window [Start, Start + Length] of the graph: of f², and of f·cos kx and
// f·sin kx for k = 0..999 (Sin[0] = 0). The window starts at 0, or left of it when it is centred on 0.
struct TWindowIntegrals {
    double Start = 0;
    double Length = 0;
    double Square = 0;
    TCoefficients Cos{};
    TCoefficients Sin{};
};

// The period over which a function is given and which the graph's x window shows: [0, 2π), where every
// preset lives, or the textbooks' [−π, π), the window then centred on x = 0. The coefficients are the
// same either way; only where f is read and drawn differs.
enum class TPeriodInterval : std::uint8_t {
    ZeroToTwoPi,
    MinusPiToPi,
};

class TExactFunction {
public:
    virtual ~TExactFunction() = default;
    // f at count points x (radians; f has the period 2π, and x may lie anywhere).
    virtual void Evaluate(const double *x, double *f, int count) const = 0;
    // f's series; made once with the function.
    virtual const TFunctionSeries &Series() const = 0;
    // The mean of f² over one period, (1/2π) ∫ f² dx over [0, 2π).
    double MeanSquare() const { return Series().MeanSquare; }
    // The integrals over [start, start + length], 0 < length ≤ 2π, −2π ≤ start ≤ 0.
    virtual void WindowIntegrals(double start, double length, TWindowIntegrals &integrals) const = 0;
    // The name the user-defined set takes while it comes from this function ("f(x) = ..."). The
    // presets are named by their sets and have none here.
    virtual QString Name(TLanguage /*language*/) const { return {}; }
    // The period f was given over.
    virtual TPeriodInterval Interval() const { return TPeriodInterval::ZeroToTwoPi; }
};

// x reduced to one period, [0, 2π); a value that is not finite gives 0.
double InPeriod(double x);
// x reduced to the period [−π, π); a value that is not finite gives 0.
double InCentredPeriod(double x);

// The function the user-defined set was made from, or null when f is unknown: typed coefficients, a
// loaded coefficient file, the reset set. Part of the program state.
extern std::shared_ptr<const TExactFunction> UserExactFunction;

// The exact function of a set: the preset's waveform, the user's function when it is known, else null.
const TExactFunction *ExactFunction(TFourierCoefficientSet set);

// The root-mean-square error over one period of the plain partial sums s_k = c·(a[0] + Σ_{j≤k} ...)
// against f, for k = 0..n (n ≤ 999), into e[0..n].
void CalculateRmsErrors(const TFunctionSeries &f, const TCoefficients &a, const TCoefficients &b, double c, int n,
                        double *e);
// The same for the sum up to n whose harmonic k is weighted by w[k] (w null: the plain sum); √(mean of
// f²) for n = −1.
double SmoothedRmsError(const TFunctionSeries &f, const TCoefficients &a, const TCoefficients &b, double c, int n,
                        const double *w);

// ζ(s, q) = Σ_{j≥0} (j + q)^−s, the Hurwitz zeta function, for s ≥ 2 and q ≥ 1: the closed form of the
// tails of series whose energies fall as a power of k.
double HurwitzZeta(int s, double q);

// Σ_{k>n} (a[k]² + b[k]²)/2 for n = 0..999 into series.TailEnergy, from the coefficients up to 999 and
// beyond, the energy of all harmonics above 999 (summed from the small end, that one added first).
void SumTailEnergies(TFunctionSeries &series, double beyond);
