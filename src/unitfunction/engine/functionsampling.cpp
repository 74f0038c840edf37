// SPDX-License-Identifier: GPL-3.0-or-later
// Coefficients of a sampled function.
//
// Why jumps and kinks need care. The coefficients come from the discrete Fourier transform of M
// samples, which is the trapezoidal rule for the Fourier integrals. For a smooth periodic f it converges
// faster than any power of 1/M. A jump is the trap: a sample that lands on the jump takes one side's
// value instead of the mean of both, which moves every coefficient by about (jump)/M, and a jump between
// two samples is in effect moved to a sample point, which does the same. With M = 16384 that is 1e-4
// for a square wave. A kink (|sin x|, the triangle, x² where its period ends) costs less, an error of
// order (kink)/M² in every coefficient, but that is still 5e-8 for x² at harmonic 999, where the grid
// prints ten decimals. Taking many more samples only shrinks this as 1/M or 1/M² and costs as much more
// time per keystroke.
//
// So the singularities are taken out before sampling counts (Eckhoff's and Krylov's method of
// subtracting them). Jumps: large steps between neighbouring samples point at a possible jump;
// bisection on the function itself finds its place x0 to a few units of the last place, and
// J = f(x0 + δ) − f(x0 − δ) its height. A step that is no jump (a steep but continuous stretch) shows no
// height at that scale and is left alone. The saw tooth S(t) = (π − t)/(2π) on (0, 2π), whose only jump
// is +1 at t = 0 and whose series is S = (1/π) Σ sin(kt)/k, carries each jump; a sample within δ of a
// jump takes the mean of both sides. Kinks: on g0 = f − Σ J·S(x − x0), which is continuous, a large
// second difference between neighbouring samples points at a possible kink. A polynomial through six
// samples on each side, none of them across it, continues each side; where the two meet is x0, and the
// difference of their slopes there its size K. Both sides are fitted a second time through five samples,
// and a kink whose size the two fits do not agree on (a side that is not smooth, like √x at 0) is left to
// the sampling. The triangle T(t) = (t(2π − t) − 2π²/3)/(4π), whose only kink is +1 at t = 0 and whose
// series is −(1/π) Σ cos(kt)/k², carries each kink. g = g0 − Σ K·T(x − x0) has a continuous slope: its
// transform is good to a few 1e-13 and better, and the coefficients of f are those of g plus the saw
// teeth's and the triangles' in closed form. The presets typed as formulas, and piecewise polynomial,
// exponential and trigonometric formulas, come out within 1e-12.
//
// The energy of f's harmonics above n comes from the same series: the harmonics up to M/2 from the
// transform and the known series, those above from the known series alone (the mean of their square in
// closed form, less the part up to M/2), whatever g has there being far below the rounding.
#include "functionsampling.h"

#include "fouriertransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <mutex>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Period = 2 * std::numbers::pi;
constexpr int M = FunctionSampleCount;
// The harmonics the transform gives: 1 .. M/2 − 1 (M/2 itself is the aliased cosine of both signs).
constexpr int TransformHarmonics = M / 2 - 1;
// The distance from a jump at which its two sides are read: far above the bisection's resolution
// (a few 1e-16), far below the sample spacing (3.8e-4), so that any slope beside the jump changes
// its height by a negligible amount (slope · 2e-9).
constexpr double JumpSide = 1e-9;
// At most this many places are examined as jumps, and as many as kinks, the largest first: enough for
// any piecewise formula a person types, and a bound on the work for functions that oscillate wildly.
constexpr int MaxJumpCandidates = 64;
constexpr int MaxKinkCandidates = 64;
// Samples on each side of a kink that its two polynomials go through.
constexpr int KinkFitPoints = 6;
// A root-mean-square error below this share of max |f| is rounding: the transform's rounding leaves some
// 1e-16·max |f| in every coefficient, which sums to about 1e-14·max |f| over the harmonics up to M/2.
constexpr double ResolutionShare = 1e-12;

struct TJump {
    double X0; // where f takes its right-hand values
    double Height;
    double Mean; // the mean of the two sides: g's value at x0
};

struct TKink {
    double X0;
    double Height; // f'(x0+) − f'(x0−)
};

struct TSamplerStorage {
    TRealFourierTransform Transform{M};
    std::vector<double> X = std::vector<double>(M);
    std::vector<double> F = std::vector<double>(M);
    std::vector<double> Step = std::vector<double>(M);
    std::vector<double> G = std::vector<double>(M);
    // The known series of the jumps and kinks, harmonics 1..TransformHarmonics.
    std::vector<double> KnownA = std::vector<double>(TransformHarmonics + 1);
    std::vector<double> KnownB = std::vector<double>(TransformHarmonics + 1);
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

// S(t) = (π − t)/(2π) for t in (0, 2π) and T(t) = (t(2π − t) − 2π²/3)/(4π), T' = S; both have mean 0.
double SawTooth(double t) { return 0.5 - t / Period; }
double Triangle(double t) { return (t * (Period - t) - Period * Pi / 3) / (2 * Period); }

// The means (1/2π) ∫ over a period of S(x − a)·S(x − b), T(x − a)·T(x − b) and S(x − a)·T(x − b), by
// Parseval from the series, with d = (a − b) mod 2π for the first two and d = (b − a) mod 2π for the
// third. The sums are the Fourier series of Bernoulli polynomials, on [0, 2π]:
//   Σ cos(kd)/k² = π²/6 − πd/2 + d²/4,  Σ cos(kd)/k⁴ = π⁴/90 − π²d²/12 + πd³/12 − d⁴/48,
//   Σ sin(kd)/k³ = π²d/6 − πd²/4 + d³/12.
double SawToothProductMean(double d) { return (Pi * Pi / 6 - Pi * d / 2 + d * d / 4) / (2 * Pi * Pi); }
double TriangleProductMean(double d) {
    return (Pi * Pi * Pi * Pi / 90 - Pi * Pi * d * d / 12 + Pi * d * d * d / 12 - d * d * d * d / 48) / (2 * Pi * Pi);
}
double SawToothTriangleMean(double d) { return -(Pi * Pi * d / 6 - Pi * d * d / 4 + d * d * d / 12) / (2 * Pi * Pi); }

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

// The polynomial through samples at the offsets t = ±1, ±2, … (in sample spacings) from a sample, in
// Newton's form, with its value and slope anywhere near them.
class TSidePolynomial {
public:
    // values[i] is the sample at offset direction·(i + 1), i < count.
    TSidePolynomial(const double *values, int direction, int count) : Count(count) {
        for (int i = 0; i < count; ++i) {
            Node[i] = direction * (i + 1);
            C[i] = values[i];
        }
        for (int order = 1; order < count; ++order)
            for (int i = count - 1; i >= order; --i)
                C[i] = (C[i] - C[i - 1]) / (Node[i] - Node[i - order]);
    }
    // The value and the slope (per sample spacing) at offset t.
    void At(double t, double &value, double &slope) const {
        value = C[Count - 1];
        slope = 0;
        for (int i = Count - 2; i >= 0; --i) {
            slope = slope * (t - Node[i]) + value;
            value = value * (t - Node[i]) + C[i];
        }
    }

private:
    int Count;
    std::array<double, KinkFitPoints> Node{};
    std::array<double, KinkFitPoints> C{};
};

// Where the two sides' polynomials through count samples each meet between the offsets −1 and 1 of
// sample j, and their difference of slope there (per sample spacing); false when they do not meet there.
bool MeetingOfSides(const std::vector<double> &g, int j, int count, double &t, double &kink) {
    std::array<double, KinkFitPoints> left{};
    std::array<double, KinkFitPoints> right{};
    for (int i = 0; i < count; ++i) {
        left[i] = g[std::size_t((j - i - 1 + M) % M)];
        right[i] = g[std::size_t((j + i + 1) % M)];
    }
    const TSidePolynomial before(left.data(), -1, count);
    const TSidePolynomial after(right.data(), 1, count);
    // The difference of the two is nearly a straight line: Newton's iteration finds its root at once.
    t = 0;
    for (int iteration = 0; iteration < 8; ++iteration) {
        double v1, s1, v2, s2;
        before.At(t, v1, s1);
        after.At(t, v2, s2);
        kink = s2 - s1;
        if (kink == 0 || !std::isfinite(kink))
            return false;
        const double next = t - (v2 - v1) / kink;
        if (!(std::abs(next) <= 2))
            return false;
        const bool settled = std::abs(next - t) <= 1e-15;
        t = next;
        if (settled)
            break;
    }
    double v1, s1, v2, s2;
    before.At(t, v1, s1);
    after.At(t, v2, s2);
    kink = s2 - s1;
    return std::abs(t) <= 1 + 1e-9;
}

// The places where g0 = f − Σ J·S, continuous, has a kink, from its second differences.
std::vector<TKink> FindKinks(const std::vector<double> &g, double scale) {
    constexpr double h = Period / M;
    // A kink of size K between two samples makes their second differences add up to K·h; a smooth
    // stretch gives h²·g'', and rounding some 1e-15·scale. Kinks below the threshold cost at most
    // 1e-11·scale·h in any coefficient, and are left to the sampling.
    const double threshold = 1e-11 * scale;
    std::vector<double> second(M);
    for (int j = 0; j < M; ++j)
        second[std::size_t(j)] =
            std::abs(g[std::size_t((j + 1) % M)] - 2 * g[std::size_t(j)] + g[std::size_t((j + M - 1) % M)]);
    std::vector<std::pair<double, int>> candidates;
    for (int j = 0; j < M; ++j) {
        const double d = second[std::size_t(j)];
        const double around = std::min(second[std::size_t((j + M - 2) % M)], second[std::size_t((j + 2) % M)]);
        if (d > threshold && d > 4 * around)
            candidates.emplace_back(d, j);
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto &p, const auto &q) { return p.first > q.first; });
    if (candidates.size() > MaxKinkCandidates)
        candidates.resize(MaxKinkCandidates);

    // The slope's rounding in a fit: some hundred times that of a value, per sample spacing.
    const double slopeNoise = 1e-13 * scale;
    std::vector<TKink> kinks;
    for (const auto &[d, j] : candidates) {
        double t = 0, kink = 0, tCheck = 0, kinkCheck = 0;
        if (!MeetingOfSides(g, j, KinkFitPoints, t, kink) || !MeetingOfSides(g, j, KinkFitPoints - 1, tCheck, kinkCheck))
            continue;
        if (!(std::abs(kink) > 100 * slopeNoise) || !(std::abs(kink - kinkCheck) <= 1e-6 * std::abs(kink) + slopeNoise))
            continue;
        const double x0 = InPeriod(j * h + t * h);
        const bool known = std::any_of(kinks.begin(), kinks.end(), [x0](const TKink &other) {
            const double distance = ForwardDistance(other.X0, x0);
            return std::min(distance, Period - distance) < h / 2;
        });
        if (!known)
            kinks.push_back({x0, kink / h});
    }
    return kinks;
}

// The known series: (a, b) of J·S(x − x0) is (−J sin kx0, J cos kx0)/(πk), of K·T(x − x0) it is
// −K (cos kx0, sin kx0)/(πk²); harmonics 1..TransformHarmonics into s.KnownA, s.KnownB. Returns the
// mean of their sum's square over a period.
double AddKnownSeries(const std::vector<TJump> &jumps, const std::vector<TKink> &kinks, TSamplerStorage &s) {
    std::fill(s.KnownA.begin(), s.KnownA.end(), 0.0);
    std::fill(s.KnownB.begin(), s.KnownB.end(), 0.0);
    for (const TJump &jump : jumps) {
        TRotation rotation(jump.X0);
        for (int k = 1; k <= TransformHarmonics; ++k) {
            const std::complex<double> e = rotation.Next(k);
            s.KnownA[std::size_t(k)] -= jump.Height * e.imag() / (Pi * k);
            s.KnownB[std::size_t(k)] += jump.Height * e.real() / (Pi * k);
        }
    }
    for (const TKink &kink : kinks) {
        TRotation rotation(kink.X0);
        for (int k = 1; k <= TransformHarmonics; ++k) {
            const std::complex<double> e = rotation.Next(k);
            const double factor = kink.Height / (Pi * double(k) * k);
            s.KnownA[std::size_t(k)] -= factor * e.real();
            s.KnownB[std::size_t(k)] -= factor * e.imag();
        }
    }
    double meanSquare = 0;
    for (const TJump &p : jumps) {
        for (const TJump &q : jumps)
            meanSquare += p.Height * q.Height * SawToothProductMean(ForwardDistance(q.X0, p.X0));
        for (const TKink &q : kinks)
            meanSquare += 2 * p.Height * q.Height * SawToothTriangleMean(ForwardDistance(p.X0, q.X0));
    }
    for (const TKink &p : kinks)
        for (const TKink &q : kinks)
            meanSquare += p.Height * q.Height * TriangleProductMean(ForwardDistance(q.X0, p.X0));
    return meanSquare;
}

} // namespace

bool CoefficientsOfSampledFunction(const TPeriodFunction &f, TFunctionSeries &result, TFormulaError &error) {
    const std::lock_guard<std::mutex> lock(SamplerLock());
    TSamplerStorage &s = SamplerStorage();
    auto &X = s.X;
    auto &F = s.F;
    const double h = Period / M;
    for (int j = 0; j < M; ++j)
        X[j] = j * h;
    f(X.data(), F.data(), M);
    double maxAbs = 0;
    for (int j = 0; j < M; ++j) {
        if (!std::isfinite(F[j]) || std::abs(F[j]) > MaxFunctionValue) {
            error = {std::isfinite(F[j]) ? TFormulaErrorKind::TooLarge : TFormulaErrorKind::NotFinite, 0, {}, X[j]};
            return false;
        }
        maxAbs = std::max(maxAbs, std::abs(F[j]));
    }
    for (int j = 0; j < M; ++j)
        s.Step[j] = std::abs(F[(j + 1) % M] - F[j]);

    const std::vector<TJump> jumps = FindJumps(f, s);

    // g0 = f − Σ J·S(x − x0), continuous.
    auto &g = s.G;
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
    }
    const std::vector<TKink> kinks = FindKinks(g, std::max(maxAbs, 1e-300));

    // g = g0 − Σ K·T(x − x0), with a continuous slope.
    double *input = s.Transform.Input();
    for (int j = 0; j < M; ++j) {
        double value = g[j];
        for (const TKink &kink : kinks)
            value -= kink.Height * Triangle(ForwardDistance(kink.X0, X[j]));
        input[j] = value;
    }
    const std::complex<double> *transform = s.Transform.Execute();
    const double knownMeanSquare = AddKnownSeries(jumps, kinks, s);

    auto &A = result.A;
    auto &B = result.B;
    A[0] = transform[0].real() / M;
    B[0] = 0;
    // The tail from the small end: first the known series above the transform's harmonics, then every
    // harmonic the transform gives from the highest down.
    double knownUpToTransform = 0;
    for (int k = TransformHarmonics; k >= 1; --k)
        knownUpToTransform += (s.KnownA[k] * s.KnownA[k] + s.KnownB[k] * s.KnownB[k]) / 2;
    double tail = std::max(0.0, knownMeanSquare - knownUpToTransform);
    for (int k = TransformHarmonics; k >= 1; --k) {
        const double a = 2 * transform[k].real() / M + s.KnownA[std::size_t(k)];
        const double b = -2 * transform[k].imag() / M + s.KnownB[std::size_t(k)];
        if (k <= NMax) {
            A[k] = a;
            B[k] = b;
            result.TailEnergy[k] = tail;
        }
        tail += (a * a + b * b) / 2;
    }
    result.TailEnergy[0] = tail;
    result.MeanSquare = A[0] * A[0] + tail;
    result.MaxAbs = maxAbs;
    result.Resolution = ResolutionShare * maxAbs;
    // Values within the limit give finite sums; a function that is wild between the samples is
    // refused rather than shown with sums that are not.
    const bool finite = std::isfinite(result.MeanSquare) &&
                        std::all_of(A.begin(), A.end(), [](double v) { return std::isfinite(v); }) &&
                        std::all_of(B.begin(), B.end(), [](double v) { return std::isfinite(v); });
    if (!finite) {
        const auto largest = std::max_element(F.begin(), F.end(), [](double p, double q) { return std::abs(p) < std::abs(q); });
        error = {TFormulaErrorKind::TooLarge, 0, {}, X[std::size_t(largest - F.begin())]};
        return false;
    }
    return true;
}

// ∫_0^L f·cos kx = π a_k (2π a_0 for k = 0), ∫_0^L f·sin kx = π b_k and ∫_0^L f² = 2π·mean of the square,
// the coefficients being those of f·[x ≤ L], whose two new jumps the sampling finds like any other.
bool WindowIntegralsOfSampledFunction(const TPeriodFunction &f, double length, TWindowIntegrals &integrals) {
    const TPeriodFunction window = [&f, length](const double *x, double *values, int count) {
        f(x, values, count);
        for (int j = 0; j < count; ++j)
            if (x[j] > length)
                values[j] = 0;
    };
    TFunctionSeries series;
    TFormulaError error;
    if (!CoefficientsOfSampledFunction(length < Period ? window : f, series, error))
        return false;
    integrals.Length = length;
    integrals.Square = Period * series.MeanSquare;
    for (int k = 0; k <= NMax; ++k) {
        integrals.Cos[k] = (k == 0 ? Period : Pi) * series.A[k];
        integrals.Sin[k] = Pi * series.B[k];
    }
    return true;
}

void CoefficientsOfDrawnFunction(const TDrawnValues &values, TFunctionSeries &result) {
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
    // Above 999 = N − 1 the energy of harmonic k = mN + r is 2|X_r|²/N² · sin⁴(πr/N)/(πk/N)⁴, so the
    // residue r contributes 2|X_r|² sin⁴(πr/N) N²/π⁴ · Σ_{m≥1} (mN + r)^−4 = … · N^−4 ζ(4, 1 + r/N).
    static_assert(NMax == N - 1);
    double beyond = 0;
    for (int r = N - 1; r >= 1; --r) {
        const std::complex<double> Xr = r <= N / 2 ? X[r] : std::conj(X[N - r]);
        const double sine = std::sin(Pi * r / N);
        const double sine2 = sine * sine;
        beyond += 2 * std::norm(Xr) * sine2 * sine2 / (Pi * Pi * Pi * Pi * double(N) * N) *
                  HurwitzZeta(4, 1 + double(r) / N);
    }
    SumTailEnergies(result, beyond);
    // (1/h) ∫ over one piece of (v0 + (v1 − v0)·t)² = (v0² + v0·v1 + v1²)/3.
    double sum = 0;
    double maxAbs = 0;
    for (int j = 0; j < N; ++j) {
        const double v0 = values[j];
        const double v1 = values[(j + 1) % N];
        sum += (v0 * v0 + v0 * v1 + v1 * v1) / 3;
        maxAbs = std::max(maxAbs, std::abs(v0));
    }
    result.MeanSquare = sum / N;
    result.MaxAbs = maxAbs;
    result.Resolution = ResolutionShare * maxAbs;
}
