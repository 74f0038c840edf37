// SPDX-License-Identifier: GPL-3.0-or-later
// Coefficients of a sampled function.
//
// Why jumps need care. The coefficients come from the discrete Fourier transform of M samples, which is
// the trapezoidal rule for the Fourier integrals. For a smooth periodic f it converges faster than any
// power of 1/M; for f with kinks (|sin x|, the triangle) the error of a[i], b[i] is of order 1/M² and
// stays below 1e-7 here. A jump is the trap: a sample that lands on the jump takes one side's value
// instead of the mean of both, which moves every coefficient by about (jump)/M, and a jump between two
// samples is in effect moved to a sample point, which does the same. With M = 16384 that is 1e-4 for a
// square wave, a hundred times more than the 1e-6 the program promises up to harmonic 999. Taking many
// more samples only shrinks this as 1/M and costs as much more time per keystroke.
//
// So the jumps are taken out before sampling counts (Eckhoff's and Krylov's method of subtracting the
// singularities): large steps between neighbouring samples point at a possible jump; bisection on the
// function itself finds its place x0 to a few units of the last place, and J = f(x0 + δ) − f(x0 − δ)
// its height. A step that is no jump (a steep but continuous stretch) shows no height at that scale
// and is left alone. The saw tooth S(t) = (π − t)/(2π) on (0, 2π), whose only jump is +1 at t = 0 and
// whose coefficients are known (S = (1/π) Σ sin(kt)/k), carries each jump: g = f − Σ J·S(x − x0) is
// continuous, its transform has errors of order 1/M² at most, and the coefficients of f are those of g
// plus the saw teeth's in closed form. A sample within δ of a jump takes g's value there, the mean of
// both sides. Jumps then cost nothing (the square wave and the saw tooth typed as formulas come out
// within a few 1e-15); kinks leave the 1/M² error (2e-8 for |sin x|, 5e-8 for x² at harmonic 999).
#include "unitfunction/engine/functionsampling.h"

#include "unitfunction/engine/fouriertransform.h"

#include "unitmain/engine/exactfunction.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Period = 2 * std::numbers::pi;
constexpr int M = FunctionSampleCount;
// The distance from a jump at which its two sides are read: far above the bisection's resolution
// (a few 1e-16), far below the sample spacing (3.8e-4), so that any slope beside the jump changes
// its height by a negligible amount (slope · 2e-9).
constexpr double JumpSide = 1e-9;
// At most this many places are examined as jumps, the largest steps first: enough for any piecewise
// formula a person types, and a bound on the work for functions that oscillate wildly.
constexpr int MaxJumpCandidates = 64;

struct TJump {
    double X0;    // where f takes its right-hand values
    double Height;
    double Mean; // the mean of the two sides: g's value at x0
};

struct TSamplerStorage {
    TRealFourierTransform Transform{M};
    std::vector<double> X = std::vector<double>(M);
    std::vector<double> F = std::vector<double>(M);
    std::vector<double> Step = std::vector<double>(M);
};

std::mutex &SamplerLock() {
    static std::mutex lock;
    return lock;
}

// Made (and planned) on first use.
TSamplerStorage &SamplerStorage() {
    static TSamplerStorage storage;
    return storage;
}


// The distance from x0 forward to x within the period, in [0, 2π).
double ForwardDistance(double x0, double x) {
    const double t = x - x0;
    return t < 0 ? t + Period : t;
}

// S(t) = (π − t)/(2π) for t in (0, 2π); its mean over a period is 0.
double SawTooth(double t) { return 0.5 - t / Period; }

// (1/2π) ∫ S(x − a)·S(x − b) dx over a period, d = (a − b) mod 2π, is ½ Σ_k cos(kd)/(πk)² by Parseval;
// the sum is the Fourier series of the Bernoulli polynomial B2: Σ_k cos(kd)/k² = π²/6 − πd/2 + d²/4
// on [0, 2π].
double SawToothProductMean(double d) { return (Pi * Pi / 6 - Pi * d / 2 + d * d / 4) / (2 * Pi * Pi); }

// e^(ik·x0) for k = 1, 2, ... by rotation, resynchronised with the library every 256 steps so that
// the rounding of the product cannot grow.
class TRotation {
public:
    explicit TRotation(double x0) : X0(x0), Step(std::polar(1.0, x0)), Value(Step) {}
    // The value for harmonic k, called with k = 1, 2, 3, ... in order.
    std::complex<double> Next(int k) {
        if (k > 1)
            Value = (k % 256 == 0) ? std::polar(1.0, k * X0) : Value * Step;
        return Value;
    }

private:
    double X0;
    std::complex<double> Step;
    std::complex<double> Value;
};

// The places where f jumps, from the steps between neighbouring samples.
std::vector<TJump> FindJumps(const TPeriodFunction &f, const TSamplerStorage &s) {
    auto at = [&f](double x) {
        double v = 0;
        const double inPeriod = InPeriod(x);
        f(&inPeriod, &v, 1);
        return v;
    };
    const auto &F = s.F;
    const auto &X = s.X;
    const auto &step = s.Step;
    const auto [low, high] = std::minmax_element(F.begin(), F.end());
    // Steps smaller than this are left to the sampling: a jump of a thousandth of the range costs at
    // most 1e-3·range/M, some 6e-8 of the range.
    const double threshold = 1e-3 * (*high - *low);

    // A jump's step stands out from the steps two places away on one side at least (two, so that a
    // pulse one or two samples wide still shows both its jumps).
    std::vector<std::pair<double, int>> candidates;
    for (int j = 0; j < M; ++j) {
        const double d = step[j];
        const double around = std::min(step[(j + M - 2) % M], step[(j + 2) % M]);
        if (d > threshold && d > 4 * around)
            candidates.emplace_back(d, j);
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto &p, const auto &q) { return p.first > q.first; });
    if (candidates.size() > MaxJumpCandidates)
        candidates.resize(MaxJumpCandidates);

    std::vector<TJump> jumps;
    for (const auto &[d, j] : candidates) {
        double a = X[j];
        double b = j + 1 < M ? X[j + 1] : Period;
        const double fa = F[j];
        const double fb = F[(j + 1) % M];
        bool finite = true;
        // Bisection down to neighbouring numbers: b is then the first x with a right-hand value.
        for (int iteration = 0; iteration < 100; ++iteration) {
            const double m = a + (b - a) / 2;
            if (m <= a || m >= b)
                break;
            const double v = at(m);
            if (!std::isfinite(v)) {
                finite = false;
                break;
            }
            (std::abs(v - fa) > std::abs(v - fb) ? b : a) = m;
        }
        if (!finite)
            continue;
        const double x0 = b >= Period ? 0 : b;
        const double left = at(x0 - JumpSide);
        const double right = at(x0 + JumpSide);
        if (!std::isfinite(left) || !std::isfinite(right) || std::abs(left) > MaxFunctionValue ||
            std::abs(right) > MaxFunctionValue)
            continue;
        const double height = right - left;
        if (!(std::abs(height) >= 0.5 * d))
            continue;
        const bool known = std::any_of(jumps.begin(), jumps.end(), [x0](const TJump &jump) {
            const double t = ForwardDistance(jump.X0, x0);
            return std::min(t, Period - t) < 4 * JumpSide;
        });
        if (!known)
            jumps.push_back({x0, height, (left + right) / 2});
    }
    return jumps;
}

} // namespace

bool CoefficientsOfSampledFunction(const TPeriodFunction &f, TFunctionCoefficients &result, TFormulaError &error) {
    const std::lock_guard<std::mutex> lock(SamplerLock());
    TSamplerStorage &s = SamplerStorage();
    auto &X = s.X;
    auto &F = s.F;
    const double h = Period / M;
    for (int j = 0; j < M; ++j)
        X[j] = j * h;
    f(X.data(), F.data(), M);
    for (int j = 0; j < M; ++j) {
        if (!std::isfinite(F[j]) || std::abs(F[j]) > MaxFunctionValue) {
            error = {std::isfinite(F[j]) ? TFormulaErrorKind::TooLarge : TFormulaErrorKind::NotFinite, 0, {}, X[j]};
            return false;
        }
    }
    for (int j = 0; j < M; ++j)
        s.Step[j] = std::abs(F[(j + 1) % M] - F[j]);

    const std::vector<TJump> jumps = FindJumps(f, s);

    // g = f − Σ J·S(x − x0), continuous.
    double *g = s.Transform.Input();
    double meanSquare = 0;
    for (int j = 0; j < M; ++j) {
        double value = F[j];
        for (const TJump &jump : jumps) {
            const double t = ForwardDistance(jump.X0, X[j]);
            if (std::min(t, Period - t) <= 2 * JumpSide)
                value += jump.Mean - F[j]; // on the jump: the mean of its sides, S there counting 0
            else
                value -= jump.Height * SawTooth(t);
        }
        g[j] = value;
        meanSquare += value * value;
    }
    meanSquare /= M;

    const std::complex<double> *transform = s.Transform.Execute();
    auto &A = result.A;
    auto &B = result.B;
    A[0] = transform[0].real() / M;
    B[0] = 0;
    for (int k = 1; k <= NMax; ++k) {
        A[k] = 2 * transform[k].real() / M;
        B[k] = -2 * transform[k].imag() / M;
    }

    // The saw teeth: J·S(x − x0) = (J/π) Σ_k [cos(k·x0)·sin(kx) − sin(k·x0)·cos(kx)] / k. The energy of
    // f = g + Σ J·S adds the cross terms ∫g·S by Parseval over the transformed harmonics and the
    // saw teeth's products in closed form.
    for (const TJump &jump : jumps) {
        TRotation rotation(jump.X0);
        double cross = 0;
        for (int k = 1; k < M / 2; ++k) {
            const std::complex<double> e = rotation.Next(k);
            const double a = -jump.Height * e.imag() / (Pi * k);
            const double b = jump.Height * e.real() / (Pi * k);
            if (k <= NMax) {
                A[k] += a;
                B[k] += b;
            }
            cross += (2 * transform[k].real() / M) * a + (-2 * transform[k].imag() / M) * b;
        }
        meanSquare += cross;
        for (const TJump &other : jumps)
            meanSquare += jump.Height * other.Height * SawToothProductMean(ForwardDistance(other.X0, jump.X0));
    }
    result.MeanSquare = meanSquare;
    // Values within the limit give finite sums; a function that is wild between the samples is
    // refused rather than shown with sums that are not.
    const bool finite = std::isfinite(meanSquare) &&
                        std::all_of(A.begin(), A.end(), [](double v) { return std::isfinite(v); }) &&
                        std::all_of(B.begin(), B.end(), [](double v) { return std::isfinite(v); });
    if (!finite) {
        const auto largest = std::max_element(F.begin(), F.end(), [](double p, double q) { return std::abs(p) < std::abs(q); });
        error = {TFormulaErrorKind::TooLarge, 0, {}, X[std::size_t(largest - F.begin())]};
        return false;
    }
    return true;
}

void CoefficientsOfDrawnFunction(const TDrawnValues &values, TFunctionCoefficients &result) {
    // The straight pieces are the values convolved with a hat two columns wide, whose transform is
    // sinc²: c_k = (X_k / N)·(sin(πk/N) / (πk/N))², for every k, not only those below N/2.
    constexpr int N = DrawnFunctionColumnCount;
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    static TRealFourierTransform transform(N);
    std::copy(values.begin(), values.end(), transform.Input());
    const std::complex<double> *X = transform.Execute();
    result.A[0] = X[0].real() / N;
    result.B[0] = 0;
    for (int k = 1; k <= NMax; ++k) {
        const std::complex<double> Xk = k <= N / 2 ? X[k] : std::conj(X[N - k]);
        const double u = Pi * k / N;
        const double hat = (std::sin(u) / u) * (std::sin(u) / u);
        result.A[k] = 2 * Xk.real() / N * hat;
        result.B[k] = -2 * Xk.imag() / N * hat;
    }
    // (1/h) ∫ over one piece of (v0 + (v1 − v0)·t)² = (v0² + v0·v1 + v1²)/3.
    double sum = 0;
    for (int j = 0; j < N; ++j) {
        const double v0 = values[j];
        const double v1 = values[(j + 1) % N];
        sum += (v0 * v0 + v0 * v1 + v1 * v1) / 3;
    }
    result.MeanSquare = sum / N;
}
