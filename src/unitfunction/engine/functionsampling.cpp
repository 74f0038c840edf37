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
// prints ten decimals; a jump of the curvature (exp x where its period ends) some (jump)/M³, 8e-11 for
// exp(1.2x). Taking many more samples only shrinks these as powers of 1/M and costs as much more time
// per keystroke.
//
// So the singularities are taken out before sampling counts (Eckhoff's and Krylov's method of
// subtracting them). A singularity of order p at x0 is a jump of the (p − 1)-th derivative there; its
// shape is the periodic function F_p(t) = −(2π)^(p−1) B_p(t/2π)/p! on [0, 2π) (B_p the Bernoulli
// polynomial), whose (p − 1)-th derivative jumps by 1 at t = 0 and whose series is
// Σ_{k≠0} e^(ikt)/(2π (ik)^p): the saw tooth (π − t)/(2π) for a jump, a parabola for a kink, a cubic for
// a jump of the curvature.
//   Jumps: a step between neighbouring samples in excess of the steps beside it points at a possible
// jump; bisection on the function itself finds its place x0 to a few units of the last place, and
// J = f(x0 + δ) − f(x0 − δ)
// its height. A step that is no jump (a steep but continuous stretch) shows no height at that scale
// and is left alone. A sample within δ of a jump takes the mean of both sides.
//   Kinks: on g0 = f − Σ J·F_1(x − x0), which is continuous, a large second difference between
// neighbouring samples points at a possible kink. A polynomial through six samples on each side, none of
// them across it, continues each side; where the two meet is x0, and the difference of their slopes
// there its size.
//   Curvature: where f jumps or kinks, and at the period's end, where any formula that is not periodic
// breaks, the same polynomials through the samples of g1 = g0 − Σ K·F_2(x − x0) on each side give the
// jump of the second derivative.
// Each size is measured a second time through five samples per side, and one the two measurements do not
// agree on (a side that is not smooth, like √x at 0) is left to the sampling. g = f less all the shapes
// has a continuous second derivative: its transform is good to 1e-13 and better, and the coefficients
// of f are those of g plus the shapes' in closed form. The presets typed as formulas, and piecewise
// polynomial, exponential and trigonometric formulas, come out within a few 1e-13.
//
// The energy of f's harmonics above n comes from the same series: the harmonics up to M/2 from the
// transform and the known series, those above from the known series alone (the mean of their square in
// closed form, less the part up to M/2), whatever g has there being far below the rounding.
#include "unitfunction/engine/functionsampling.h"

#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/fouriertransform.h"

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
// Samples on each side of a singularity that its two polynomials go through.
constexpr int SideFitPoints = 6;
// Jumps of the curvature below this change no printed digit: their cost is some 1e-13 of their size.
constexpr double MinCurvatureJump = 1;
// A root-mean-square error below this share of max |f| is rounding: the transform's rounding leaves some
// 1e-16·max |f| in every coefficient, which sums to about 1e-14·max |f| over the harmonics up to M/2.
constexpr double ResolutionShare = 1e-12;

struct TJump {
    double X0; // where f takes its right-hand values
    double Height;
    double Mean; // the mean of the two sides: g's value at x0
};

// A singularity of order p (1 a jump, 2 a kink, 3 a jump of the curvature): the (p − 1)-th derivative
// of f jumps by Height at X0.
struct TSingularity {
    double X0;
    int Order;
    double Height;
};

struct TSamplerStorage {
    TRealFourierTransform Transform{M};
    std::vector<double> X = std::vector<double>(M);
    std::vector<double> F = std::vector<double>(M);
    std::vector<double> Step = std::vector<double>(M);
    std::vector<double> G = std::vector<double>(M);
    // The known series of the singularities, harmonics 1..TransformHarmonics.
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

// The Bernoulli polynomials B_1 .. B_6 (Abramowitz and Stegun 23.1.4).
constexpr double Bernoulli(int n, double t) {
    switch (n) {
    case 1: return t - 0.5;
    case 2: return (t - 1) * t + 1.0 / 6;
    case 3: return ((t - 1.5) * t + 0.5) * t;
    case 4: return (((t - 2) * t + 1) * t * t) - 1.0 / 30;
    case 5: return ((((t - 2.5) * t + 5.0 / 3) * t * t) - 1.0 / 6) * t;
    case 6: return ((((t - 3) * t + 2.5) * t * t - 0.5) * t * t) + 1.0 / 42;
    }
    return 0;
}

double Factorial(int n) { return n <= 1 ? 1 : n * Factorial(n - 1); }

// The shape of a singularity of order p at t = 0, F_p(t) = −(2π)^(p−1) B_p(t/2π)/p! for t in [0, 2π):
// the series Σ_{k≠0} e^(ikt)/(2π (ik)^p) summed by the Bernoulli polynomials' Fourier series,
// Σ_{k≠0} e^(ikx)/k^n = −(2πi)^n B_n(x/2π)/n! on [0, 2π] (A and S 23.1.16). F_1 = (π − t)/(2π).
constexpr double ShapeFactor[] = {0, -1, -Period / 2, -Period * Period / 6}; // −(2π)^(p−1)/p!
double Shape(int order, double t) { return ShapeFactor[order] * Bernoulli(order, t / Period); }

// The mean over a period of F_p(x − a)·F_q(x − b): by Parseval Σ_{k≠0} e^(−ik(a−b))/(4π² (ik)^p (−ik)^q),
// which is (−1)^(q+1) (2π)^(p+q−2) B_(p+q)(d/2π)/(p + q)! with d = (b − a) mod 2π.
double ShapeProductMean(int p, double a, int q, double b) {
    const double d = ForwardDistance(a, b);
    const double sign = q % 2 == 1 ? 1 : -1;
    return sign * std::pow(Period, p + q - 2) * Bernoulli(p + q, d / Period) / Factorial(p + q);
}

// Subtracts Height·F_p(x_j − x0) from the samples g[j], x_j = 2πj/M: the polynomial in t = x_j − x0
// (taken into [0, 2π)), one loop per order so that it runs without branches.
template <int Order>
void SubtractShapeOfOrder(std::vector<double> &g, double x0, double height) {
    constexpr double h = Period / M;
    const double factor = height * ShapeFactor[Order];
    for (int j = 0; j < M; ++j) {
        double t = j * h - x0;
        t += t < 0 ? Period : 0;
        g[std::size_t(j)] -= factor * Bernoulli(Order, t / Period);
    }
}

void SubtractShape(std::vector<double> &g, const TSingularity &singularity) {
    switch (singularity.Order) {
    case 1: SubtractShapeOfOrder<1>(g, singularity.X0, singularity.Height); break;
    case 2: SubtractShapeOfOrder<2>(g, singularity.X0, singularity.Height); break;
    case 3: SubtractShapeOfOrder<3>(g, singularity.X0, singularity.Height); break;
    }
}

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
    const auto &step = s.Step; // signed: F[j + 1] − F[j]
    const auto [low, high] = std::minmax_element(F.begin(), F.end());
    const double scale = std::max(std::abs(*low), std::abs(*high));
    // Excesses smaller than this are left to the sampling: a jump of 1e-9 of the range costs at most
    // 1e-9·range/M, some 6e-14 of the range. Below 1e-13 of max |f| they would be rounding.
    const double threshold = std::max(1e-9 * (*high - *low), 1e-13 * scale);

    // A jump shows as a step in excess of its neighbours' (which follow the slope beside it), an excess
    // that stands out from those two places away on one side at least (two, so that a pulse one or two
    // samples wide still shows both its jumps).
    auto excess = [&step](int j) { return std::abs(step[j] - (step[(j + M - 1) % M] + step[(j + 1) % M]) / 2); };
    std::vector<std::pair<double, int>> candidates;
    for (int j = 0; j < M; ++j) {
        const double d = excess(j);
        const double around = std::min(excess((j + M - 2) % M), excess((j + 2) % M));
        if (d > threshold && d > 4 * around)
            candidates.emplace_back(d, j);
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto &p, const auto &q) { return p.first > q.first; });
    if (candidates.size() > MaxJumpCandidates)
        candidates.resize(MaxJumpCandidates);

    constexpr double h = Period / M;
    std::vector<TJump> jumps;
    for (const auto &[d, j] : candidates) {
        const double a0 = X[j];
        const double b0 = j + 1 < M ? X[j + 1] : Period;
        const double fa = F[j];
        const double fb = F[(j + 1) % M];
        // Bisection down to neighbouring numbers: b is then the first x with a right-hand value. A value
        // is taken for the side it is nearer to after the slope beside the jump (the neighbours' steps)
        // is allowed for, so that a jump far smaller than the slope's step is found too; should that fail
        // (the neighbours belong to another jump), once more without the slope.
        double x0 = 0, left = 0, right = 0;
        bool found = false;
        for (const double slope : {(step[(j + M - 1) % M] + step[(j + 1) % M]) / (2 * h), 0.0}) {
            double a = a0;
            double b = b0;
            bool finite = true;
            for (int iteration = 0; iteration < 100; ++iteration) {
                const double m = a + (b - a) / 2;
                if (m <= a || m >= b)
                    break;
                const double v = at(m);
                if (!std::isfinite(v)) {
                    finite = false;
                    break;
                }
                (std::abs(v - fa - slope * (m - a0)) > std::abs(v - fb + slope * (b0 - m)) ? b : a) = m;
            }
            if (!finite)
                break;
            x0 = b >= Period ? 0 : b;
            left = at(x0 - JumpSide);
            right = at(x0 + JumpSide);
            if (!std::isfinite(left) || !std::isfinite(right) || std::abs(left) > MaxFunctionValue ||
                std::abs(right) > MaxFunctionValue)
                break;
            if (std::abs(right - left) >= 0.5 * d) {
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        const double height = right - left;
        const bool known = std::any_of(jumps.begin(), jumps.end(), [x0](const TJump &jump) {
            const double t = ForwardDistance(jump.X0, x0);
            return std::min(t, Period - t) < 4 * JumpSide;
        });
        if (!known)
            jumps.push_back({x0, height, (left + right) / 2});
    }
    return jumps;
}

// The polynomial through samples of one side at the offsets (in sample spacings) first, first +
// direction, first + 2·direction, … from a sample, in Newton's form, with its value and its first two
// derivatives (per sample spacing) anywhere near them.
class TSidePolynomial {
public:
    TSidePolynomial(const std::vector<double> &g, int j, int first, int direction, int count) : Count(count) {
        for (int i = 0; i < count; ++i) {
            Node[i] = first + direction * i;
            C[i] = g[std::size_t(((j + Node[i]) % M + M) % M)];
        }
        for (int order = 1; order < count; ++order)
            for (int i = count - 1; i >= order; --i)
                C[i] = (C[i] - C[i - 1]) / (Node[i] - Node[i - order]);
    }
    struct TValue {
        double Value = 0;
        double Slope = 0;
        double Curvature = 0;
    };
    TValue At(double t) const {
        TValue v;
        v.Value = C[Count - 1];
        for (int i = Count - 2; i >= 0; --i) {
            v.Curvature = v.Curvature * (t - Node[i]) + 2 * v.Slope;
            v.Slope = v.Slope * (t - Node[i]) + v.Value;
            v.Value = v.Value * (t - Node[i]) + C[i];
        }
        return v;
    }

private:
    int Count;
    std::array<int, SideFitPoints> Node{};
    std::array<double, SideFitPoints> C{};
};

// Where the two sides' polynomials through count samples each (none from j itself) meet between the
// offsets −1 and 1 of sample j, and their difference of slope there (per sample spacing); false when they
// do not meet there.
bool MeetingOfSides(const std::vector<double> &g, int j, int count, double &t, double &kink) {
    const TSidePolynomial before(g, j, -1, -1, count);
    const TSidePolynomial after(g, j, 1, 1, count);
    // The difference of the two is nearly a straight line: Newton's iteration finds its root at once.
    t = 0;
    for (int iteration = 0; iteration < 8; ++iteration) {
        const auto left = before.At(t);
        const auto right = after.At(t);
        kink = right.Slope - left.Slope;
        if (kink == 0 || !std::isfinite(kink))
            return false;
        const double next = t - (right.Value - left.Value) / kink;
        if (!(std::abs(next) <= 2))
            return false;
        const bool settled = std::abs(next - t) <= 1e-15;
        t = next;
        if (settled)
            break;
    }
    kink = after.At(t).Slope - before.At(t).Slope;
    return std::abs(t) <= 1 + 1e-9;
}

// The places where g0 = f − Σ J·F_1, continuous, has a kink, from its second differences.
std::vector<TSingularity> FindKinks(const std::vector<double> &g, double scale) {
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
    std::vector<TSingularity> kinks;
    for (const auto &[d, j] : candidates) {
        double t = 0, kink = 0, tCheck = 0, kinkCheck = 0;
        if (!MeetingOfSides(g, j, SideFitPoints, t, kink) || !MeetingOfSides(g, j, SideFitPoints - 1, tCheck, kinkCheck))
            continue;
        if (!(std::abs(kink) > 100 * slopeNoise) || !(std::abs(kink - kinkCheck) <= 1e-6 * std::abs(kink) + slopeNoise))
            continue;
        const double x0 = InPeriod(j * h + t * h);
        const bool known = std::any_of(kinks.begin(), kinks.end(), [x0](const TSingularity &other) {
            const double distance = ForwardDistance(other.X0, x0);
            return std::min(distance, Period - distance) < h / 2;
        });
        if (!known)
            kinks.push_back({x0, 2, kink / h});
    }
    return kinks;
}

// The jumps of the second derivative of g1 (f less its jumps and kinks, with a continuous slope) at the
// given places: the curvatures of the two sides' polynomials there, through six samples each and again
// through five.
std::vector<TSingularity> FindCurvatureJumps(const std::vector<double> &g, const std::vector<double> &places,
                                             double scale) {
    constexpr double h = Period / M;
    // The curvature's rounding in a fit, per sample spacing squared: some thousand times a value's.
    const double curvatureNoise = 1e-12 * scale;
    std::vector<TSingularity> jumps;
    for (const double x0 : places) {
        if (std::any_of(jumps.begin(), jumps.end(), [x0](const TSingularity &other) {
                const double distance = ForwardDistance(other.X0, x0);
                return std::min(distance, Period - distance) < h / 2;
            }))
            continue;
        // The sample at or left of x0 belongs to the left side (where it lies on x0, g1 and its slope
        // are continuous, so it belongs to both).
        const int j = std::min(int(std::floor(x0 / h)), M - 1);
        const double t = x0 / h - j;
        double size[2] = {0, 0};
        for (int fit = 0; fit < 2; ++fit) {
            const int count = SideFitPoints - fit;
            size[fit] = TSidePolynomial(g, j, 1, 1, count).At(t).Curvature - TSidePolynomial(g, j, 0, -1, count).At(t).Curvature;
        }
        const double curvature = size[0] / (h * h);
        if (std::abs(curvature) >= MinCurvatureJump && std::abs(size[0]) > 100 * curvatureNoise &&
            std::abs(size[0] - size[1]) <= 1e-4 * std::abs(size[0]) + curvatureNoise)
            jumps.push_back({x0, 3, curvature});
    }
    return jumps;
}

// The known series of the singularities, c_k = Height·e^(−ik·x0)/(2π (ik)^p), as a[k] = 2 Re c_k and
// b[k] = −2 Im c_k for harmonics 1..TransformHarmonics into s.KnownA, s.KnownB. Returns the mean of
// their sum's square over a period.
double AddKnownSeries(const std::vector<TSingularity> &singularities, TSamplerStorage &s) {
    // k^−p for p = 1..3.
    static const std::array<std::vector<double>, 4> InversePower = [] {
        std::array<std::vector<double>, 4> powers;
        for (int p = 1; p <= 3; ++p) {
            powers[std::size_t(p)].resize(TransformHarmonics + 1);
            for (int k = 1; k <= TransformHarmonics; ++k)
                powers[std::size_t(p)][std::size_t(k)] = std::pow(double(k), -p);
        }
        return powers;
    }();
    std::fill(s.KnownA.begin(), s.KnownA.end(), 0.0);
    std::fill(s.KnownB.begin(), s.KnownB.end(), 0.0);
    for (const TSingularity &singularity : singularities) {
        // 2·c_k = (Height/π)·(−i)^p·e^(−ik·x0)/k^p: the factor (−i)^p turns it by a quarter per order.
        const std::complex<double> factor = singularity.Height / Pi * std::pow(std::complex<double>(0, -1), singularity.Order);
        const std::vector<double> &inverse = InversePower[std::size_t(singularity.Order)];
        // e^(−ik·x0) = e^(−i·256q·x0) · e^(−ir·x0) for k = 256q + r: the first from the library, the second
        // from a table of one block made by rotation (256 steps keep its rounding small). The products are
        // independent of each other, so the loop runs at the processor's full width.
        std::array<double, 256> tableRe{}, tableIm{};
        const double stepRe = std::cos(singularity.X0), stepIm = -std::sin(singularity.X0);
        double re = 1, im = 0;
        for (int r = 0; r < 256; ++r) {
            tableRe[std::size_t(r)] = re;
            tableIm[std::size_t(r)] = im;
            const double next = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = next;
        }
        for (int block = 0; block * 256 <= TransformHarmonics; ++block) {
            const double angle = -256.0 * block * singularity.X0;
            const double baseRe = std::cos(angle), baseIm = std::sin(angle);
            // 2·c_k = factor · base · table[r] / k^p.
            const double fRe = factor.real() * baseRe - factor.imag() * baseIm;
            const double fIm = factor.real() * baseIm + factor.imag() * baseRe;
            const int first = std::max(1, block * 256);
            const int last = std::min(block * 256 + 255, TransformHarmonics);
            for (int k = first; k <= last; ++k) {
                const std::size_t r = std::size_t(k - block * 256);
                const double scale = inverse[std::size_t(k)];
                s.KnownA[std::size_t(k)] += (fRe * tableRe[r] - fIm * tableIm[r]) * scale;
                s.KnownB[std::size_t(k)] -= (fRe * tableIm[r] + fIm * tableRe[r]) * scale;
            }
        }
    }
    double meanSquare = 0;
    for (const TSingularity &p : singularities)
        for (const TSingularity &q : singularities)
            meanSquare += p.Height * q.Height * ShapeProductMean(p.Order, p.X0, q.Order, q.X0);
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
        s.Step[j] = F[(j + 1) % M] - F[j];

    const std::vector<TJump> jumps = FindJumps(f, s);
    std::vector<TSingularity> singularities;
    for (const TJump &jump : jumps)
        singularities.push_back({jump.X0, 1, jump.Height});

    // g0 = f − Σ J·F_1(x − x0), continuous; a sample on a jump takes the mean of its sides.
    auto &g = s.G;
    std::copy(F.begin(), F.end(), g.begin());
    for (const TSingularity &jump : singularities)
        SubtractShape(g, jump);
    for (const TJump &jump : jumps) {
        for (const int j : {int(std::floor(jump.X0 / h)), int(std::floor(jump.X0 / h)) + 1}) {
            const int sample = (j % M + M) % M;
            const double t = ForwardDistance(jump.X0, X[std::size_t(sample)]);
            if (std::min(t, Period - t) <= 2 * JumpSide) // F_1 counts 0 on its own jump
                g[std::size_t(sample)] += jump.Height * Shape(1, t) + jump.Mean - F[std::size_t(sample)];
        }
    }
    const double scale = std::max(maxAbs, 1e-300);
    const std::vector<TSingularity> kinks = FindKinks(g, scale);
    singularities.insert(singularities.end(), kinks.begin(), kinks.end());

    // g1 = g0 − Σ K·F_2(x − x0), with a continuous slope; the curvature's jumps where f jumps or kinks,
    // and at the period's end.
    for (const TSingularity &kink : kinks)
        SubtractShape(g, kink);
    std::vector<double> places{0.0};
    for (const TSingularity &singularity : singularities)
        places.push_back(singularity.X0);
    const std::vector<TSingularity> curvatureJumps = FindCurvatureJumps(g, places, scale);
    singularities.insert(singularities.end(), curvatureJumps.begin(), curvatureJumps.end());

    // g = g1 − Σ C·F_3(x − x0), with a continuous second derivative.
    for (const TSingularity &jump : curvatureJumps)
        SubtractShape(g, jump);
    std::copy(g.begin(), g.end(), s.Transform.Input());
    const std::complex<double> *transform = s.Transform.Execute();
    const double knownMeanSquare = AddKnownSeries(singularities, s);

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

// ∫_W f·cos kx = π a_k (2π a_0 for k = 0), ∫_W f·sin kx = π b_k and ∫_W f² = 2π·mean of the square over
// the window W = [s, s + L], the coefficients being those of the periodic f·[x in W], whose two new jumps
// the sampling finds like any other.
bool WindowIntegralsOfSampledFunction(const TPeriodFunction &f, double start, double length,
                                      TWindowIntegrals &integrals) {
    const TPeriodFunction window = [&f, start, length](const double *x, double *values, int count) {
        f(x, values, count);
        for (int j = 0; j < count; ++j)
            if (InPeriod(x[j] - start) > length)
                values[j] = 0;
    };
    TFunctionSeries series;
    TFormulaError error;
    if (!CoefficientsOfSampledFunction(length < Period ? window : f, series, error))
        return false;
    integrals.Start = start;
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
