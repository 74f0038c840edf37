// SPDX-License-Identifier: GPL-3.0-or-later
// The period of a sound and the series of its periods.
#include "unithearing/engine/soundanalysis.h"

#include "unitmain/engine/fouriertransform.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
using TComplex = std::complex<double>;

// ----- transforms of power-of-two sizes, planned once per size --------------------------------------

// A complex transform of one size in both directions, on its own arrays.
struct TComplexTransform {
    int Size;
    fftw_complex *Data;
    fftw_plan Forward = nullptr;
    fftw_plan Backward = nullptr;
    explicit TComplexTransform(int size) : Size(size), Data(fftw_alloc_complex(std::size_t(size))) {
        const std::lock_guard lock(FourierPlannerLock());
        Forward = fftw_plan_dft_1d(size, Data, Data, FFTW_FORWARD, FFTW_ESTIMATE);
        Backward = fftw_plan_dft_1d(size, Data, Data, FFTW_BACKWARD, FFTW_ESTIMATE);
    }
    TComplexTransform(const TComplexTransform &) = delete;
    TComplexTransform &operator=(const TComplexTransform &) = delete;
    ~TComplexTransform() {
        const std::lock_guard lock(FourierPlannerLock());
        fftw_destroy_plan(Forward);
        fftw_destroy_plan(Backward);
        fftw_free(Data);
    }
    TComplex *Values() { return reinterpret_cast<TComplex *>(Data); }
};

TComplexTransform &TransformOfSize(int size) {
    static std::map<int, std::unique_ptr<TComplexTransform>> transforms;
    std::unique_ptr<TComplexTransform> &transform = transforms[size];
    if (!transform)
        transform = std::make_unique<TComplexTransform>(size);
    return *transform;
}

int PowerOfTwoAtLeast(long long n) {
    int size = 1;
    while (size < n)
        size *= 2;
    return size;
}

// ----- the part that sounds ---------------------------------------------------------------------

// Blocks of 10 ms: the sounding part runs from the first to the last block within 12 dB of the
// loudest; below about −80 dB of full scale there is nothing to hear.
constexpr double BlockSeconds = 0.01;
constexpr double SoundingShare = 0.25;
constexpr double SilentRms = 1e-4;

TSoundExcerpt SoundingPart(const std::vector<float> &x, int sampleRate, bool &silent) {
    const long long n = (long long)x.size();
    const long long block = std::max<long long>(1, (long long)(sampleRate * BlockSeconds));
    const long long blocks = (n + block - 1) / block;
    std::vector<double> rms(std::size_t(blocks), 0);
    double loudest = 0;
    for (long long b = 0; b < blocks; ++b) {
        const long long from = b * block, to = std::min(n, from + block);
        double sum = 0;
        for (long long i = from; i < to; ++i)
            sum += double(x[std::size_t(i)]) * x[std::size_t(i)];
        rms[std::size_t(b)] = std::sqrt(sum / double(to - from));
        loudest = std::max(loudest, rms[std::size_t(b)]);
    }
    silent = loudest < SilentRms;
    if (silent)
        return {};
    long long first = 0, last = blocks - 1;
    while (rms[std::size_t(first)] < SoundingShare * loudest)
        ++first;
    while (rms[std::size_t(last)] < SoundingShare * loudest)
        --last;
    TSoundExcerpt excerpt{first * block, std::min(n, (last + 1) * block) - first * block};
    // A long sound is analysed over its middle.
    const long long most = (long long)(MaxAnalysedSeconds * sampleRate);
    if (excerpt.Length > most) {
        excerpt.Start += (excerpt.Length - most) / 2;
        excerpt.Length = most;
    }
    return excerpt;
}

// ----- the period -------------------------------------------------------------------------------

// The difference function of a frame, normalised by its running mean (d'(τ) = d(τ)·τ / Σ d(1..τ)),
// for τ = 0..maxLag, from the frame's autocorrelation by one transform there and back.
std::vector<double> NormalisedDifference(const float *x, int window, int maxLag) {
    const int size = PowerOfTwoAtLeast(2LL * (window + maxLag));
    TComplexTransform &frame = TransformOfSize(size);
    // r(τ) = Σ_{j<W} x_j x_{j+τ}: the cross-correlation of the window with the window and its lags.
    std::vector<TComplex> windowSpectrum(static_cast<std::size_t>(size));
    TComplex *v = frame.Values();
    for (int i = 0; i < size; ++i)
        v[i] = i < window ? TComplex(x[i], 0) : TComplex(0, 0);
    fftw_execute(frame.Forward);
    std::copy(v, v + size, windowSpectrum.begin());
    for (int i = 0; i < size; ++i)
        v[i] = i < window + maxLag ? TComplex(x[i], 0) : TComplex(0, 0);
    fftw_execute(frame.Forward);
    for (int i = 0; i < size; ++i)
        v[i] *= std::conj(windowSpectrum[std::size_t(i)]);
    fftw_execute(frame.Backward);

    // d(τ) = E(0) + E(τ) − 2 r(τ), E(τ) the energy of x over [τ, τ + W).
    double energy0 = 0;
    for (int j = 0; j < window; ++j)
        energy0 += double(x[j]) * x[j];
    double energyTau = energy0;
    std::vector<double> d(std::size_t(maxLag) + 1, 1.0);
    double sum = 0;
    for (int tau = 1; tau <= maxLag; ++tau) {
        energyTau += double(x[tau + window - 1]) * x[tau + window - 1] - double(x[tau - 1]) * x[tau - 1];
        const double r = v[tau].real() / size;
        const double difference = std::max(0.0, energy0 + energyTau - 2 * r);
        sum += difference;
        d[std::size_t(tau)] = sum > 0 ? difference * tau / sum : 1.0;
    }
    return d;
}

// The offset of a parabola's vertex through three neighbouring values, from the middle one.
double VertexOffset(double left, double middle, double right) {
    const double curvature = left - 2 * middle + right;
    return curvature != 0 ? std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5) : 0.0;
}

// The first clear dip of the normalised difference, at a fraction of a sample; 0 for none.
constexpr double DipThreshold = 0.15;
constexpr double WeakestDip = 0.45;

double FirstDip(const std::vector<double> &d, int minLag, int maxLag) {
    int best = -1;
    for (int tau = minLag; tau < maxLag; ++tau) {
        if (d[std::size_t(tau)] < DipThreshold) {
            while (tau + 1 < maxLag && d[std::size_t(tau + 1)] < d[std::size_t(tau)])
                ++tau;
            best = tau;
            break;
        }
    }
    if (best < 0) {
        best = minLag;
        for (int tau = minLag; tau < maxLag; ++tau)
            if (d[std::size_t(tau)] < d[std::size_t(best)])
                best = tau;
        if (d[std::size_t(best)] > WeakestDip)
            return 0;
    }
    if (best <= 0 || best >= maxLag)
        return best;
    return best + VertexOffset(d[std::size_t(best - 1)], d[std::size_t(best)], d[std::size_t(best + 1)]);
}

// The correlation of the excerpt with itself shifted by a whole lag, normalised to 1 for a sound that
// repeats exactly after it.
double Correlation(const float *x, long long n, long long lag) {
    double product = 0, first = 0, second = 0;
    for (long long j = 0; j + lag < n; ++j) {
        const double a = x[j], b = x[j + lag];
        product += a * b;
        first += a * a;
        second += b * b;
    }
    return first > 0 && second > 0 ? product / std::sqrt(first * second) : 0;
}

// The period measured over many periods at once: the lag of m periods, found near m times the period
// known so far and divided by m, for m growing by four while the sound still repeats that far.
double RefinedPeriod(const float *x, long long n, double period) {
    double known = period;
    double lastCorrelation = 1;
    for (long long m = 4; m * known * 2 <= double(n); m *= 4) {
        const auto centre = (long long)std::llround(double(m) * known);
        long long best = centre;
        double bestValue = -2;
        std::array<double, 7> values{};
        for (long long lag = centre - 3; lag <= centre + 3; ++lag) {
            const double value = lag > 0 ? Correlation(x, n, lag) : -1;
            values[std::size_t(lag - centre + 3)] = value;
            if (value > bestValue) {
                bestValue = value;
                best = lag;
            }
        }
        // A sound whose pitch wanders repeats less well over a longer stretch: it stops there.
        if (bestValue < 0.5 || bestValue < 0.8 * lastCorrelation || best == centre - 3 || best == centre + 3)
            break;
        const std::size_t i = std::size_t(best - centre + 3);
        known = (double(best) + VertexOffset(values[i - 1], values[i], values[i + 1])) / double(m);
        lastCorrelation = bestValue;
    }
    return known;
}

} // namespace

TPeriodEstimate FindPeriod(const std::vector<float> &samples, int sampleRate) {
    TPeriodEstimate estimate;
    if (sampleRate <= 0 || samples.empty())
        return estimate;
    bool silent = true;
    estimate.Excerpt = SoundingPart(samples, sampleRate, silent);
    if (silent)
        return estimate;
    estimate.Result = TPeriodResult::NotPeriodic;
    const TSoundExcerpt &excerpt = estimate.Excerpt;
    const int minLag = std::max(2, int(std::floor(sampleRate / MaxSoundFrequency)));
    // The frame holds two periods of the lowest tone besides the lags, in the middle of the excerpt.
    int maxLag = int(std::ceil(sampleRate / MinSoundFrequency));
    maxLag = int(std::min<long long>(maxLag, excerpt.Length / 3));
    if (maxLag <= minLag + 2)
        return estimate;
    const int window = 2 * maxLag;
    const long long frameStart = excerpt.Start + (excerpt.Length - window - maxLag) / 2;
    const float *x = samples.data();
    const std::vector<double> d = NormalisedDifference(x + frameStart, window, maxLag);
    const double coarse = FirstDip(d, minLag, maxLag);
    if (coarse <= 0)
        return estimate;
    estimate.Result = TPeriodResult::Found;
    // Refined over the middle of the excerpt, as long as the periods averaged may span.
    const long long span = std::min(excerpt.Length, MaxAveragedSamples);
    estimate.Period = RefinedPeriod(x + excerpt.Start + (excerpt.Length - span) / 2, span, coarse);
    return estimate;
}

int MaxPeriodsAveraged(const TSoundExcerpt &excerpt, double period) {
    if (period < 2)
        return 0;
    const double span = double(std::min<long long>(excerpt.Length, MaxAveragedSamples));
    const double whole = std::floor(span / period);
    if (whole >= 1)
        return int(std::min(whole, 1e6));
    // One period of a sound shorter than the sounding part is all there is.
    return 0;
}

bool SeriesOfPeriods(const std::vector<float> &samples, const TSoundExcerpt &excerpt, double period, int periods,
                     TSoundSeries &series) {
    series = {};
    if (period < 2 || periods < 1 || periods > MaxPeriodsAveraged(excerpt, period) ||
        excerpt.Start < 0 || excerpt.Start + excerpt.Length > (long long)samples.size())
        return false;
    const long long count = std::min<long long>(std::llround(periods * period), excerpt.Length);
    const long long start = excerpt.Start + (excerpt.Length - count) / 2;
    const int harmonics = std::clamp(int(std::ceil(period / 2)) - 1, 0, NMax);
    series.Harmonics = harmonics;
    series.Periods = periods;

    // X(k) = Σ_n x_n e^{−iωkn} for ω = 2π/period and k = 0..harmonics, by the chirp-z transform:
    // with nk = (n² + k² − (k − n)²)/2, X(k) = c_k · Σ_n (x_n c_n) / c_{k−n}, c_m = e^{−iωm²/2}, a
    // convolution done by transforms of a power-of-two size. The chirp's phase π·m²/period is taken
    // modulo 2π first, so that it stays exact for large m.
    const long long outputs = harmonics + 1;
    const int size = PowerOfTwoAtLeast(count + outputs);
    // The chirp by its recurrence c_{m+1} = c_m · d_m, d_{m+1} = d_m · e^{−2πi/period}, taken afresh
    // from its phase every 1024 steps so that rounding cannot gather.
    auto exact = [period](long long m) {
        const double phase = -Pi * std::fmod(double(m) * double(m), 2 * period) / period;
        return TComplex(std::cos(phase), std::sin(phase));
    };
    const TComplex step = std::polar(1.0, -2 * Pi / period);
    TComplexTransform &signal = TransformOfSize(size);
    TComplex *y = signal.Values();
    std::vector<TComplex> chirps(static_cast<std::size_t>(std::max(count, outputs)));
    TComplex c, d;
    for (long long m = 0; m < (long long)chirps.size(); ++m) {
        if (m % 1024 == 0) {
            c = exact(m);
            d = exact(m + 1) / c;
        }
        chirps[std::size_t(m)] = c;
        c *= d;
        d *= step;
    }
    for (long long n = 0; n < size; ++n)
        y[n] = n < count ? double(samples[std::size_t(start + n)]) * chirps[std::size_t(n)] : TComplex(0, 0);
    fftw_execute(signal.Forward);
    std::vector<TComplex> ySpectrum(y, y + size);

    // The kernel 1/c_m for m = −(count − 1) .. harmonics, wrapped around the transform's length.
    for (long long m = 0; m < size; ++m)
        y[m] = 0;
    for (long long m = 0; m < outputs; ++m)
        y[m] = std::conj(chirps[std::size_t(m)]);
    for (long long m = 1; m < count; ++m)
        y[size - m] = std::conj(chirps[std::size_t(m)]);
    fftw_execute(signal.Forward);
    for (long long i = 0; i < size; ++i)
        y[i] *= ySpectrum[std::size_t(i)];
    fftw_execute(signal.Backward);

    // a_k − i b_k = 2 X(k) / count; the constant term is the mean.
    const double scale = 1.0 / double(size) / double(count);
    double meanSquare = 0;
    for (int k = 0; k <= harmonics; ++k) {
        const TComplex x = y[k] * chirps[std::size_t(k)] * scale;
        if (k == 0) {
            series.A[0] = x.real();
            meanSquare += x.real() * x.real();
        } else {
            series.A[std::size_t(k)] = 2 * x.real();
            series.B[std::size_t(k)] = -2 * x.imag();
            meanSquare += 2 * std::norm(x);
        }
    }
    series.MeanSquare = meanSquare;
    return true;
}
