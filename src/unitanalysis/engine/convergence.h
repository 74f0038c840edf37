// SPDX-License-Identifier: GPL-3.0-or-later
// How the partial sum converges, in numbers: the spectrum (amplitude and phase of every harmonic up to
// N), the root-mean-square error E(n) over one whole period for every n = 0..N from f's own series
// (exactfunction.h), the slope of log E against log n over the upper half of that range, the share of
// f's energy the sum captures, and the overshoot of s(x) above f's largest value (Gibbs). The window
// "Spectrum and convergence" shows them; its pictures are painted from them (analysispainter.h).
//
// With s(x) = c · (a[0] + Σ_{k=1..n} (a[k] cos kx + b[k] sin kx)) the energy of harmonic k in the mean
// square is P_0 = c² a[0]², P_k = c² (a[k]² + b[k]²) / 2. E(n)² is the energy of f's harmonics above n
// plus that of the differences between f's harmonics and the sum's up to n, which is 0 while the
// coefficients are f's. A smoothing with weights w_k multiplies the sum's harmonic k by w_k.
#pragma once

#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/state.h"

#include <array>
#include <memory>

// The spectrum of s(x) up to harmonic N: each harmonic as A_k cos(kx + φ_k).
struct TSpectrum {
    int N = -1;
    bool Smoothed = false;
    THarmonicValues Amplitude{};      // of s(x) as used: |c| · w_k · √(a[k]² + b[k]²), |c · a[0]| for k = 0
    THarmonicValues PlainAmplitude{}; // the same without the smoothing
    THarmonicValues Phase{};          // φ_k in (−π, π]; 0 where the amplitude is 0
    double MaxAmplitude = 0;
    double MinNonZeroAmplitude = 0; // 0 when every amplitude is 0
};

// The spectrum of the coefficients a, b with fore factor c up to n; w is null or the weights w[0..n].
void CalculateSpectrum(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w,
                       TSpectrum &spectrum);

// The least-squares line through (ln k, ln E(k)) over the upper half of 1..n, k = ⌈n/2⌉..n (500..999 for
// n = 999), taking only the values E(k) ≥ resolution that the computation resolves (and E(k) > 0); From
// and To are the first and last of them. Fewer than MinSlopePoints of them give no line: Valid is
// false, and Unresolved says whether that is for want of resolved values.
constexpr int MinSlopePoints = 2;
struct TSlopeFit {
    bool Valid = false;
    bool Unresolved = false; // no line because values of the range lie below the resolution
    double Slope = 0;
    double Intercept = 0; // ln E ≈ Intercept + Slope · ln k
    int From = 0;
    int To = 0;
};
TSlopeFit FitErrorSlope(const double *e, int n, double resolution);

// The overshoot of s(x) (weights w as above) above the largest value of f, in percent of f's total
// swing max f − min f, and where it lies. s is sampled on a grid of M = 2^m ≥ 16 (n + 1) points (at
// least 256) through an inverse FFT. Between two samples s can rise above the larger of them by at most
// h²/8 · max |s''| (h the spacing, max |s''| ≤ |c| Σ k² w_k √(a[k]² + b[k]²)), so every local maximum of
// the samples within that of the largest sample may hold the largest value of s; each of them (the 16
// best by the parabola through their neighbours, should there be more) is refined by a safeguarded
// Newton iteration on s'(x) = 0, and the largest refined value is the peak, found to rounding.
// f's extremes come from the same grid, with the left limit at every point (a jump's upper side).
struct TOvershoot {
    bool Valid = false; // f is known and not constant
    double Percent = 0; // 0 when s stays at or below max f
    double X = 0;       // where s is largest, in [0, 2π)
    double Peak = 0;    // s there
    double FMax = 0;
    double FMin = 0;
};
TOvershoot CalculateOvershoot(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w,
                              const TExactFunction &f);

// s(x) of the coefficients with weights, at one point, summed directly.
double EvaluatePartialSum(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w, double x);

// Everything the window shows, for the program state as it is: the current set, N, fore factor and
// coefficients, the smoothing and the exact function.
struct TAnalysisResults {
    bool Valid = false;          // computed at least once
    bool FunctionKnown = false;  // f is known: the convergence and the overshoot exist
    int N = -1;
    TSpectrum Spectrum;
    double MeanSquare = 0;       // mean(f²)
    THarmonicValues RmsError{};  // E(n), n = 0..N, of the plain partial sums
    double PlainError = 0;       // E(N) of the plain sum (√mean(f²) for N = −1)
    double Error = 0;            // E(N) of s(x) as used: smoothed when a smoothing is in force
    double Resolution = 0;       // errors below this are not resolved (f's series' resolution)
    // Whether an error is resolved: at least the resolution; with a series known exactly, always.
    bool Resolved(double e) const { return e >= Resolution && (e > 0 || Resolution == 0); }
    TSlopeFit Slope;
    double Share = 0;            // 1 − E(N)²/mean(f²) of the plain sum: the share of f's energy captured
    TOvershoot Overshoot;
    // s(x) and f(x) on the fine grid around the overshoot's peak, for its picture: x ascending (it may
    // run past 2π or below 0; the functions are periodic).
    int NeighbourhoodCount = 0;
    std::array<double, 1024> NeighbourhoodX{};
    std::array<double, 1024> NeighbourhoodS{};
    std::array<double, 1024> NeighbourhoodF{};
};
extern TAnalysisResults AnalysisResults;

// Brings AnalysisResults up to the program state; false when nothing they depend on has changed since
// the last call (then nothing is computed).
bool UpdateAnalysisResults();
// Forgets the results and the inputs they came from, so that the next update computes everything.
void ForgetAnalysisResults();
