// SPDX-License-Identifier: GPL-3.0-or-later
// How the partial sum converges: spectrum, E(n) from f's series, the fitted slope, the energy share and
// the Gibbs overshoot on a fine grid.
#include "unitanalysis/engine/convergence.h"

#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitmain/engine/fouriertransform.h"

#include <fftw3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <vector>

TAnalysisResults AnalysisResults;

namespace {

constexpr double Pi = std::numbers::pi;

double Weight(const double *w, int k) { return w ? w[k] : 1.0; }

} // namespace

void CalculateSpectrum(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w,
                       TSpectrum &spectrum) {
    n = std::min(n, NMax);
    spectrum.N = n;
    spectrum.Smoothed = w != nullptr;
    spectrum.MaxAmplitude = 0;
    spectrum.MinNonZeroAmplitude = 0;
    const double magnitude = std::abs(c);
    for (int k = 0; k <= n; ++k) {
        // a cos kx + b sin kx = A cos(kx + φ) with A = √(a² + b²), φ = atan2(−b, a); a negative fore
        // factor turns every phase by π.
        const double bk = k == 0 ? 0 : b[k];
        const double plain = magnitude * std::hypot(a[k], bk);
        const double amplitude = plain * Weight(w, k);
        spectrum.PlainAmplitude[k] = plain;
        spectrum.Amplitude[k] = amplitude;
        double phase = 0;
        if (plain > 0) {
            phase = std::atan2(-bk, a[k]);
            if (c < 0)
                phase = phase > 0 ? phase - Pi : phase + Pi;
            if (phase <= -Pi) // atan2(−0, a < 0) is −π; the range is (−π, π]
                phase += 2 * Pi;
        }
        spectrum.Phase[k] = phase;
        spectrum.MaxAmplitude = std::max(spectrum.MaxAmplitude, amplitude);
        if (amplitude > 0 && (spectrum.MinNonZeroAmplitude == 0 || amplitude < spectrum.MinNonZeroAmplitude))
            spectrum.MinNonZeroAmplitude = amplitude;
    }
}

TSlopeFit FitErrorSlope(const double *e, int n, double resolution) {
    TSlopeFit fit;
    n = std::min(n, NMax);
    const int from = std::max(1, (n + 1) / 2);
    if (from > n)
        return fit;
    // ln k and ln E(k) once each; centred sums keep the fit accurate where ln k varies little.
    static const THarmonicValues LogK = [] {
        THarmonicValues logs{};
        for (int k = 1; k <= NMax; ++k)
            logs[std::size_t(k)] = std::log(double(k));
        return logs;
    }();
    auto resolved = [e, resolution](int k) { return e[k] > 0 && e[k] >= resolution; };
    THarmonicValues logE{};
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int k = from; k <= n; ++k) {
        if (resolved(k)) {
            logE[std::size_t(k)] = std::log(e[k]);
            sumX += LogK[std::size_t(k)];
            sumY += logE[std::size_t(k)];
            if (count++ == 0)
                fit.From = k;
            fit.To = k;
        }
    }
    if (count < MinSlopePoints) {
        fit.Unresolved = resolution > 0 && std::any_of(e + from, e + n + 1, [resolution](double v) { return v < resolution; });
        fit.From = from;
        fit.To = n;
        return fit;
    }
    const double meanX = sumX / count;
    const double meanY = sumY / count;
    double sxx = 0, sxy = 0;
    for (int k = fit.From; k <= fit.To; ++k) {
        if (resolved(k)) {
            const double dx = LogK[std::size_t(k)] - meanX;
            sxx += dx * dx;
            sxy += dx * (logE[std::size_t(k)] - meanY);
        }
    }
    if (!(sxx > 0))
        return fit;
    fit.Valid = true;
    fit.Slope = sxy / sxx;
    fit.Intercept = meanY - fit.Slope * meanX;
    return fit;
}

namespace {

// s, s' and s'' at x, summed directly; cos kx and sin kx by rotating (cos x, sin x) k times, which
// keeps them to a few hundred units of rounding up to k = 999.
struct TSeriesPoint {
    double S = 0;
    double D1 = 0;
    double D2 = 0;
};

TSeriesPoint EvaluateWithDerivatives(const TCoefficients &a, const TCoefficients &b, double c, int n,
                                     const double *w, double x) {
    TSeriesPoint p;
    if (n < 0)
        return p;
    const double c1 = std::cos(x);
    const double s1 = std::sin(x);
    double ck = c1;
    double sk = s1;
    double sum = a[0], d1 = 0, d2 = 0;
    for (int k = 1; k <= n; ++k) {
        const double wk = Weight(w, k);
        const double ak = a[k] * wk;
        const double bk = b[k] * wk;
        const double value = ak * ck + bk * sk;
        sum += value;
        d1 += k * (bk * ck - ak * sk);
        d2 -= double(k) * k * value;
        const double next = ck * c1 - sk * s1;
        sk = sk * c1 + ck * s1;
        ck = next;
    }
    p.S = c * sum;
    p.D1 = c * d1;
    p.D2 = c * d2;
    return p;
}

// The fine grid: one real inverse FFT per size M, planned once (FFTW_ESTIMATE plans without touching
// the arrays), with its arrays kept; and f on the grid, kept while f and M stay.
struct TFineGrid {
    int M = 0;
    fftw_complex *Spectrum = nullptr;
    double *Values = nullptr;
    fftw_plan Plan = nullptr;

    const TExactFunction *F = nullptr;
    std::shared_ptr<const TExactFunction> FHolder; // keeps a user's f alive, so its address stays its own
    int FM = 0;
    std::vector<double> FValues;
    double FMax = 0;
    double FMin = 0;

    ~TFineGrid() { Release(); }

    void Release() {
        if (Plan) {
            const std::lock_guard lock(FourierPlannerLock());
            fftw_destroy_plan(Plan);
        }
        fftw_free(Spectrum);
        fftw_free(Values);
        Plan = nullptr;
        Spectrum = nullptr;
        Values = nullptr;
        M = 0;
    }

    void Prepare(int m) {
        if (m == M)
            return;
        Release();
        Spectrum = fftw_alloc_complex(std::size_t(m / 2 + 1));
        Values = fftw_alloc_real(std::size_t(m));
        {
            const std::lock_guard lock(FourierPlannerLock());
            Plan = fftw_plan_dft_c2r_1d(m, Spectrum, Values, FFTW_ESTIMATE);
        }
        M = m;
    }

    // s at x_j = 2πj/M: with X_0 = c·a[0] and X_k = c·w_k·(a[k] − i b[k])/2, the unnormalised inverse
    // transform gives X_0 + Σ 2 Re(X_k e^{ikx}) = c·(a[0] + Σ w_k (a[k] cos kx + b[k] sin kx)).
    void SampleSeries(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w) {
        for (int k = 0; k <= M / 2; ++k) {
            Spectrum[k][0] = 0;
            Spectrum[k][1] = 0;
        }
        if (n >= 0)
            Spectrum[0][0] = c * a[0];
        for (int k = 1; k <= n; ++k) {
            const double factor = c * Weight(w, k) / 2;
            Spectrum[k][0] = factor * a[k];
            Spectrum[k][1] = -factor * b[k];
        }
        fftw_execute(Plan);
    }

    void SampleFunction(const TExactFunction &f) {
        const std::shared_ptr<const TExactFunction> user = UserExactFunction;
        if (F == &f && FM == M && (user.get() != &f || FHolder == user))
            return;
        F = &f;
        FHolder = user.get() == &f ? user : nullptr;
        FM = M;
        std::vector<double> x(std::size_t(2 * M));
        const double h = 2 * Pi / M;
        for (int j = 0; j < M; ++j) {
            x[std::size_t(j)] = j * h;
            // Just left of the grid point: the upper side of a jump that the point itself misses.
            x[std::size_t(M + j)] = j * h - 1e-9 * h;
        }
        std::vector<double> values(std::size_t(2 * M));
        f.Evaluate(x.data(), values.data(), 2 * M);
        FValues.assign(values.begin(), values.begin() + M);
        FMax = -HUGE_VAL;
        FMin = HUGE_VAL;
        std::size_t maxAt = 0;
        std::size_t minAt = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = values[i];
            if (!std::isfinite(v))
                continue;
            if (v > FMax) {
                FMax = v;
                maxAt = i;
            }
            if (v < FMin) {
                FMin = v;
                minAt = i;
            }
        }
        // An extreme between the grid points: the golden section around the best sample finds it.
        if (std::isfinite(FMax)) {
            FMax = std::max(FMax, GoldenExtreme(f, x[maxAt], h, 1));
            FMin = std::min(FMin, GoldenExtreme(f, x[minAt], h, -1));
        }
    }

    // The largest value of sign · f within [x0 − h, x0 + h], times sign, by the golden section.
    static double GoldenExtreme(const TExactFunction &f, double x0, double h, double sign) {
        const double ratio = (std::sqrt(5.0) - 1) / 2;
        double lo = x0 - h;
        double hi = x0 + h;
        auto value = [&](double x) {
            double v = 0;
            f.Evaluate(&x, &v, 1);
            return std::isfinite(v) ? sign * v : -HUGE_VAL;
        };
        double x1 = hi - ratio * (hi - lo);
        double x2 = lo + ratio * (hi - lo);
        double v1 = value(x1);
        double v2 = value(x2);
        double best = std::max(v1, v2);
        for (int iteration = 0; iteration < 60 && hi - lo > 1e-13; ++iteration) {
            if (v1 >= v2) {
                hi = x2;
                x2 = x1;
                v2 = v1;
                x1 = hi - ratio * (hi - lo);
                v1 = value(x1);
            } else {
                lo = x1;
                x1 = x2;
                v1 = v2;
                x2 = lo + ratio * (hi - lo);
                v2 = value(x2);
            }
            best = std::max({best, v1, v2});
        }
        return sign * best;
    }
};

TFineGrid &FineGrid() {
    static TFineGrid grid;
    return grid;
}

int FineGridSize(int n) {
    const unsigned wanted = unsigned(16 * (std::max(n, 0) + 1));
    return int(std::max(256u, std::bit_ceil(wanted)));
}

// Refines a maximum of s near x0 within [x0 − h, x0 + h]: Newton on s' = 0, kept inside the bracket
// where s' changes sign, bisecting when a step would leave it. Without a bracket the sample stands.
double RefinePeak(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w, double x0,
                  double h, double &peak) {
    double lo = x0 - h;
    double hi = x0 + h;
    if (!(EvaluateWithDerivatives(a, b, c, n, w, lo).D1 > 0 && EvaluateWithDerivatives(a, b, c, n, w, hi).D1 < 0)) {
        peak = EvaluateWithDerivatives(a, b, c, n, w, x0).S;
        return x0;
    }
    double x = x0;
    for (int iteration = 0; iteration < 60; ++iteration) {
        const TSeriesPoint p = EvaluateWithDerivatives(a, b, c, n, w, x);
        if (p.D1 == 0)
            break;
        if (p.D1 > 0)
            lo = x;
        else
            hi = x;
        const double newton = x - p.D1 / p.D2;
        const double next = p.D2 < 0 && newton > lo && newton < hi ? newton : (lo + hi) / 2;
        if (std::abs(next - x) <= 1e-15 * (1 + std::abs(x)))
            break;
        x = next;
    }
    peak = EvaluateWithDerivatives(a, b, c, n, w, x).S;
    return x;
}

} // namespace

double EvaluatePartialSum(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w,
                          double x) {
    return EvaluateWithDerivatives(a, b, c, std::min(n, NMax), w, x).S;
}

TOvershoot CalculateOvershoot(const TCoefficients &a, const TCoefficients &b, double c, int n, const double *w,
                              const TExactFunction &f) {
    TOvershoot result;
    n = std::min(n, NMax);
    TFineGrid &grid = FineGrid();
    grid.Prepare(FineGridSize(n));
    grid.SampleSeries(a, b, c, n, w);
    grid.SampleFunction(f);
    result.FMax = grid.FMax;
    result.FMin = grid.FMin;
    const int m = grid.M;
    const double h = 2 * Pi / m;
    const double *s = grid.Values;

    // Every local maximum of the samples within h²/8 · max |s''| of the largest sample may hold the
    // largest value of s between its neighbours. They are refined best first, by the vertex of the
    // parabola through each and its neighbours.
    double curvature = 0;
    for (int k = 1; k <= n; ++k)
        curvature += double(k) * k * std::abs(Weight(w, k)) * std::hypot(a[k], b[k]);
    curvature *= std::abs(c);
    const double largest = *std::max_element(s, s + m);
    const double reach = h * h / 8 * curvature * (1 + 1e-9) + 1e-15 * std::abs(largest);
    struct TCandidate {
        int J;
        double Estimate;
    };
    std::vector<TCandidate> candidates;
    for (int j = 0; j < m; ++j) {
        const double v = s[j];
        const double left = s[(j + m - 1) % m];
        const double right = s[(j + 1) % m];
        if (v < left || v < right || v < largest - reach)
            continue;
        const double bend = 2 * v - left - right;
        const double vertex = bend > 0 ? v + (right - left) * (right - left) / (8 * bend) : v;
        candidates.push_back({j, vertex});
    }
    constexpr std::size_t MaxCandidates = 16;
    const std::size_t refined = std::min(candidates.size(), MaxCandidates);
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(refined), candidates.end(),
                      [](const TCandidate &p, const TCandidate &q) { return p.Estimate > q.Estimate; });
    double peak = -HUGE_VAL;
    double peakX = 0;
    for (std::size_t i = 0; i < refined; ++i) {
        double value = 0;
        const double x = RefinePeak(a, b, c, n, w, candidates[i].J * h, h, value);
        if (value > peak) {
            peak = value;
            peakX = x;
        }
    }
    if (refined == 0) { // no sample to start from (not a number anywhere)
        peak = s[0];
        peakX = 0;
    }
    result.Peak = peak;
    result.X = std::fmod(std::fmod(peakX, 2 * Pi) + 2 * Pi, 2 * Pi);
    const double swing = result.FMax - result.FMin;
    result.Valid = std::isfinite(swing) && swing > 0;
    if (result.Valid)
        result.Percent = std::max(0.0, (peak - result.FMax) / swing * 100);
    return result;
}

namespace {

// What the results were computed from.
struct TAnalysisInputs {
    bool Valid = false;
    TFourierCoefficientSet Set = FourierCoefficientSetCosine;
    int N = -1;
    double ForeFactor = 0;
    TSmoothing Smoothing = SmoothingNone;
    const TExactFunction *F = nullptr;
    std::shared_ptr<const TExactFunction> FHolder;
    TCoefficients A{};
    TCoefficients B{};
};

TAnalysisInputs &LastInputs() {
    static TAnalysisInputs inputs;
    return inputs;
}

bool SameCoefficients(const TCoefficients &x, const TCoefficients &y, int n) {
    return n < 0 || std::equal(x.begin(), x.begin() + n + 1, y.begin());
}

// The neighbourhood of the peak on the fine grid, for the overshoot's picture: a few lobes of the
// highest harmonic either side, at most half a period.
void TakeNeighbourhood(TAnalysisResults &r) {
    const TFineGrid &grid = FineGrid();
    const int m = grid.M;
    if (m == 0 || grid.FValues.size() != std::size_t(m))
        return;
    const double h = 2 * Pi / m;
    const double halfWidth = std::min(Pi, 6 * Pi / (std::max(r.N, 0) + 1));
    const int centre = int(std::lround(r.Overshoot.X / h));
    const int reach = std::min(int(halfWidth / h), int(r.NeighbourhoodX.size() / 2) - 1);
    int count = 0;
    for (int i = -reach; i <= reach; ++i) {
        const int j = ((centre + i) % m + m) % m;
        r.NeighbourhoodX[std::size_t(count)] = (centre + i) * h;
        r.NeighbourhoodS[std::size_t(count)] = grid.Values[j];
        r.NeighbourhoodF[std::size_t(count)] = grid.FValues[std::size_t(j)];
        ++count;
    }
    r.NeighbourhoodCount = count;
}

} // namespace

bool UpdateAnalysisResults() {
    const auto &c = Coefficients;
    TAnalysisInputs &last = LastInputs();
    const int n = std::clamp(c.N, -1, NMax);
    const TExactFunction *f = ExactFunction(c.FourierCoefficientSet);
    const std::shared_ptr<const TExactFunction> user = UserExactFunction;
    const bool sameFunction = last.F == f && (user.get() != f || last.FHolder == user);
    if (last.Valid && last.Set == c.FourierCoefficientSet && last.N == n && last.ForeFactor == c.ForeFactor &&
        last.Smoothing == Analysis.Smoothing && sameFunction && SameCoefficients(last.A, c.A, n) &&
        SameCoefficients(last.B, c.B, n))
        return false;
    last.Valid = true;
    last.Set = c.FourierCoefficientSet;
    last.N = n;
    last.ForeFactor = c.ForeFactor;
    last.Smoothing = Analysis.Smoothing;
    last.F = f;
    last.FHolder = user.get() == f ? user : nullptr;
    std::copy(c.A.begin(), c.A.begin() + n + 1, last.A.begin());
    std::copy(c.B.begin(), c.B.begin() + n + 1, last.B.begin());

    TAnalysisResults &r = AnalysisResults;
    const double *w = CurrentSmoothingWeights(n);
    r.Valid = true;
    r.N = n;
    CalculateSpectrum(c.A, c.B, c.ForeFactor, n, w, r.Spectrum);
    r.FunctionKnown = f != nullptr;
    r.NeighbourhoodCount = 0;
    if (!f) {
        r.Overshoot = {};
        r.Slope = {};
        return true;
    }
    const TFunctionSeries &series = f->Series();
    r.MeanSquare = series.MeanSquare;
    r.Resolution = series.Resolution;
    CalculateRmsErrors(series, c.A, c.B, c.ForeFactor, n, r.RmsError.data());
    r.PlainError = n >= 0 ? r.RmsError[std::size_t(n)] : SmoothedRmsError(series, c.A, c.B, c.ForeFactor, n, nullptr);
    r.Error = w ? SmoothedRmsError(series, c.A, c.B, c.ForeFactor, n, w) : r.PlainError;
    r.Slope = FitErrorSlope(r.RmsError.data(), n, r.Resolution);
    r.Share = r.MeanSquare > 0 ? 1 - r.PlainError * r.PlainError / r.MeanSquare : 0;
    r.Overshoot = CalculateOvershoot(c.A, c.B, c.ForeFactor, n, w, *f);
    TakeNeighbourhood(r);
    return true;
}

void ForgetAnalysisResults() {
    LastInputs() = TAnalysisInputs();
    AnalysisResults = TAnalysisResults();
}
