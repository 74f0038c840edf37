// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the analysis module's computation: the smoothing weights, the spectrum, E(n) against the
// closed forms of the presets, the fitted slopes, the energy share, the Gibbs overshoot, what a
// smoothing changes in the main module's evaluation and tone (and what it leaves alone), the error curve, and the module's keys in the settings file.
#include "unitanalysis/engine/analysispainter.h"
#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/engine/analysislayout.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitanalysis/engine/analysistexts.h"
#include "unitmain/engine/coefficientfile.h"
#include "unitanalysis/engine/convergence.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/exportfiles.h"
#include "unitanalysis/engine/smoothing.h"
#include "unitmain/engine/sound.h"
#include "testsupport.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QFontMetrics>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(TFourierCoefficientSet)
Q_DECLARE_METATYPE(TSmoothing)
Q_DECLARE_METATYPE(TLanguage)

namespace {

constexpr long double PiL = std::numbers::pi_v<long double>;

// The polygamma functions ψ' and ψ''' from their asymptotic series, shifted up by the recurrences
// ψ'(x) = ψ'(x + 1) + 1/x² and ψ'''(x) = ψ'''(x + 1) + 6/x⁴ until x ≥ 30, in long double: the tails of
// the presets' energy series in closed form, independent of the program's coefficient arrays.
long double Trigamma(long double x) {
    long double shifted = 0;
    for (; x < 30; x += 1)
        shifted += 1 / (x * x);
    const long double t = 1 / x;
    const long double t2 = t * t;
    const long double series =
        t + t2 / 2 +
        t * t2 * (1.0L / 6 + t2 * (-1.0L / 30 + t2 * (1.0L / 42 + t2 * (-1.0L / 30 + t2 * (5.0L / 66 - t2 * 691.0L / 2730)))));
    return shifted + series;
}

long double Tetragamma3(long double x) { // ψ'''
    long double shifted = 0;
    for (; x < 30; x += 1)
        shifted += 6 / (x * x * x * x);
    const long double t = 1 / x;
    const long double t2 = t * t;
    const long double t3 = t2 * t;
    const long double series = 2 * t3 + 3 * t2 * t2 +
                               t3 * t2 * (2 + t2 * (-1 + t2 * (4.0L / 3 + t2 * (-3 + t2 * (10 - t2 * 691.0L * 182 / 2730)))));
    return shifted + series;
}

// E(n)² of a preset in closed form (Σ of the energies of the harmonics above n).
long double ExactErrorSquare(TFourierCoefficientSet set, int n) {
    const long double pi2 = PiL * PiL;
    switch (set) {
    case FourierCoefficientSetCosine:
    case FourierCoefficientSetSine: return n >= 1 ? 0 : 0.5L;
    case FourierCoefficientSetSquareWave: // P_k = 8/(π² k²), odd k; odd k > n are 2m + 1, m ≥ (n + 1)/2
        return 8 / pi2 * Trigamma((n + 1) / 2 + 0.5L) / 4;
    case FourierCoefficientSetSawtooth: // P_k = 2/(π² k²), every k
        return 2 / pi2 * Trigamma(n + 1.0L);
    case FourierCoefficientSetTriangle: // P_k = 32/(π⁴ k⁴), odd k
        return 32 / (pi2 * pi2) * Tetragamma3((n + 1) / 2 + 0.5L) / 6 / 16;
    case FourierCoefficientSetSineAbsolute: { // P_k = 8/(π² (k² − 1)²), even k = 2j > n, j ≥ j0
        // 1/(k² − 1)² = ¼ (1/(k − 1)² + 1/(k + 1)²) − ¼ (1/(k − 1) − 1/(k + 1)); the last part telescopes.
        const long double j0 = n / 2 + 1;
        const long double sum = (Trigamma(j0 - 0.5L) / 4 + Trigamma(j0 + 0.5L) / 4 - 1 / (2 * j0 - 1)) / 4;
        return 8 / pi2 * sum;
    }
    case FourierCoefficientSetUserFunction: break;
    }
    return 0;
}

// A function the user-defined set was made from: cos x + ½ cos 2x − ¼ sin 3x, mean square
// ½ + ⅛ + 1/32.
struct TTestFunction final : TExactFunction {
    // resolution: the smallest error its series is said to resolve.
    explicit TTestFunction(double resolution = 0) {
        FSeries.A[1] = 1;
        FSeries.A[2] = 0.5;
        FSeries.B[3] = -0.25;
        SumTailEnergies(FSeries, 0);
        FSeries.MeanSquare = 0.5 + 0.125 + 1.0 / 32;
        FSeries.MaxAbs = 1.75;
        FSeries.Resolution = resolution;
    }
    void Evaluate(const double *x, double *f, int count) const override {
        for (int j = 0; j < count; ++j)
            f[j] = std::cos(x[j]) + 0.5 * std::cos(2 * x[j]) - 0.25 * std::sin(3 * x[j]);
    }
    const TFunctionSeries &Series() const override { return FSeries; }
    // ∫ over [a, b] = [start, start + length] of products of cos mx, sin mx and cos kx, sin kx, with
    // S(j) = (sin(jb) − sin(ja))/j and C(j) = (cos(ja) − cos(jb))/j (S(0) = L, C(0) = 0).
    void WindowIntegrals(double start, double length, TWindowIntegrals &w) const override {
        const double a = start;
        const double b = start + length;
        auto S = [a, b](int j) { return j == 0 ? b - a : (std::sin(j * b) - std::sin(j * a)) / j; };
        auto C = [a, b](int j) { return j == 0 ? 0.0 : (std::cos(j * a) - std::cos(j * b)) / j; };
        auto cosWith = [&](int k, double &cosPart, double &sinPart) { // f against cos kx and sin kx
            cosPart = 0;
            sinPart = 0;
            for (int m = 1; m <= 3; ++m) {
                cosPart += FSeries.A[m] * (S(m - k) + S(m + k)) / 2 + FSeries.B[m] * (C(m + k) + C(m - k)) / 2;
                sinPart += FSeries.A[m] * (C(k + m) + C(k - m)) / 2 + FSeries.B[m] * (S(m - k) - S(m + k)) / 2;
            }
        };
        w = TWindowIntegrals();
        w.Start = start;
        w.Length = length;
        for (int k = 0; k <= NMax; ++k)
            cosWith(k, w.Cos[k], w.Sin[k]);
        w.Sin[0] = 0;
        for (int m = 1; m <= 3; ++m)
            w.Square += FSeries.A[m] * w.Cos[m] + FSeries.B[m] * w.Sin[m];
    }

private:
    TFunctionSeries FSeries;
};

const TExactFunction &Function(TFourierCoefficientSet set) { return *ExactFunction(set); }

double MaxOf(const TSampleValues &values) { return *std::max_element(values.begin(), values.end()); }

} // namespace

class TestAnalysis : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void weights_data();
    void weights();
    void spectrum_data();
    void spectrum();
    void rmsErrorAgainstClosedForms_data();
    void rmsErrorAgainstClosedForms();
    void slopeOverUpperHalf_data();
    void slopeOverUpperHalf();
    void shareIsTheCapturedEnergy_data();
    void shareIsTheCapturedEnergy();
    void smoothedErrorIsTheRmsOfTheSmoothedSum_data();
    void smoothedErrorIsTheRmsOfTheSmoothedSum();
    void overshoot_data();
    void overshoot();
    void overshootMatchesADirectSearch_data();
    void overshootMatchesADirectSearch();
    void userFunctionWhileKnown();
    void resultsFollowTheStateOnlyWhenItChanges();
    void hugeCoefficientsBreakNothing();

    void noSmoothingIsTheDesign();
    void smoothingWeightsTheSumAndTheHarmonics_data();
    void smoothingWeightsTheSumAndTheHarmonics();
    void smoothingLeavesCoefficientFilesPlain();
    void errorCurve();

    void significantNumbers_data();
    void significantNumbers();
    void linesSayWhatIsResolved_data();
    void linesSayWhatIsResolved();
    void spectrumLayoutInNumbers_data();
    void spectrumLayoutInNumbers();
    void narrowSpectrumColumns();
    void convergenceAndOvershootLayouts();

    void settingsKeys();
    void settingsOutOfRange_data();
    void settingsOutOfRange();

private:
    TestSupport::TListener window;
};

void TestAnalysis::init() {
    TestSupport::StartFresh();
    InitializeAnalysisModule();
}

void TestAnalysis::cleanup() {
    RemoveSeriesExtension(&AnalysisSeriesExtension());
    ResetProgramState();
}

// ----- weights ---------------------------------------------------------------------------------------

void TestAnalysis::weights_data() {
    QTest::addColumn<TSmoothing>("kind");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("expected");
    // Worked out by hand: t = k/(n + 1).
    QTest::newRow("none") << SmoothingNone << 7 << 9 << 1.0;
    QTest::newRow("Fejer k=0") << SmoothingFejer << 0 << 9 << 1.0;
    QTest::newRow("Fejer t=1/2") << SmoothingFejer << 5 << 9 << 0.5;
    QTest::newRow("Fejer last") << SmoothingFejer << 9 << 9 << 0.1;
    QTest::newRow("Fejer n=0") << SmoothingFejer << 0 << 0 << 1.0;
    QTest::newRow("Lanczos k=0") << SmoothingLanczos << 0 << 9 << 1.0;
    QTest::newRow("Lanczos t=1/2") << SmoothingLanczos << 5 << 9 << 2 / std::numbers::pi;
    QTest::newRow("Lanczos t=1/4") << SmoothingLanczos << 1 << 3 << 2 * std::sqrt(2.0) / std::numbers::pi;
    QTest::newRow("raised cosine k=0") << SmoothingRaisedCosine << 0 << 9 << 1.0;
    QTest::newRow("raised cosine t=1/2") << SmoothingRaisedCosine << 5 << 9 << 0.5;
    QTest::newRow("raised cosine t=1/3") << SmoothingRaisedCosine << 2 << 5 << 0.75;
    QTest::newRow("raised cosine t=999/1000") << SmoothingRaisedCosine << 999 << 999
                                              << 0.5 * (1 + std::cos(std::numbers::pi * 0.999));
}

void TestAnalysis::weights() {
    QFETCH(TSmoothing, kind);
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(double, expected);
    QVERIFY(std::abs(SmoothingWeight(kind, k, n) - expected) <= 1e-15);
    std::array<double, NMax + 1> w{};
    SmoothingWeights(kind, n, w.data());
    QCOMPARE(w[k], SmoothingWeight(kind, k, n));
}

// ----- spectrum --------------------------------------------------------------------------------------

void TestAnalysis::spectrum_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("phase");
    const double pi = std::numbers::pi;
    // a cos kx + b sin kx = A cos(kx + φ): 3 cos + 4 sin = 5 cos(x − atan(4/3)).
    QTest::newRow("3, 4") << 3.0 << 4.0 << 2.0 << 1 << 10.0 << -std::atan2(4.0, 3.0);
    QTest::newRow("negative fore factor turns by pi") << 3.0 << 4.0 << -2.0 << 1 << 10.0 << pi - std::atan2(4.0, 3.0);
    QTest::newRow("sine alone") << 0.0 << 1.0 << 1.0 << 2 << 1.0 << -pi / 2;
    QTest::newRow("negative constant") << -0.5 << 0.0 << 2.0 << 0 << 1.0 << pi;
    QTest::newRow("zero") << 0.0 << 0.0 << 1.0 << 3 << 0.0 << 0.0;
}

void TestAnalysis::spectrum() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(int, k);
    QFETCH(double, amplitude);
    QFETCH(double, phase);
    TCoefficients as{};
    TCoefficients bs{};
    as[k] = a;
    bs[k] = b;
    TSpectrum spectrum;
    CalculateSpectrum(as, bs, c, 5, nullptr, spectrum);
    QCOMPARE(spectrum.N, 5);
    QVERIFY(std::abs(spectrum.Amplitude[k] - amplitude) <= 1e-14);
    QVERIFY(std::abs(spectrum.Phase[k] - phase) <= 1e-14);
    QCOMPARE(spectrum.MaxAmplitude, spectrum.Amplitude[k]);

    // A smoothing scales the amplitudes of s(x) and keeps the plain ones beside them.
    std::array<double, NMax + 1> w{};
    SmoothingWeights(SmoothingFejer, 5, w.data());
    CalculateSpectrum(as, bs, c, 5, w.data(), spectrum);
    QVERIFY(spectrum.Smoothed);
    QVERIFY(std::abs(spectrum.Amplitude[k] - amplitude * w[k]) <= 1e-14);
    QVERIFY(std::abs(spectrum.PlainAmplitude[k] - amplitude) <= 1e-14);
}

// ----- E(n), slope, share ------------------------------------------------------------------------------

void TestAnalysis::rmsErrorAgainstClosedForms_data() {
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<int>("n");
    const QList<std::pair<TFourierCoefficientSet, const char *>> sets{
        {FourierCoefficientSetCosine, "cosine"},       {FourierCoefficientSetSine, "sine"},
        {FourierCoefficientSetSineAbsolute, "|sine|"}, {FourierCoefficientSetTriangle, "triangle"},
        {FourierCoefficientSetSawtooth, "sawtooth"},   {FourierCoefficientSetSquareWave, "square wave"}};
    for (const auto &[set, name] : sets)
        for (const int n : {0, 1, 2, 3, 10, 99, 500, 998, 999})
            QTest::addRow("%s n=%d", name, n) << set << n;
}

// E(n) within 1e-9 of the exact value, relative. Where E(n)² is so small that the rounding of the
// energies near mean(f²) (some 1e-17 each, from the rounded fore factor and coefficients) is a
// billionth of it or more (the triangle and |sin| from n ≈ 60 on: E(999)² ≈ 5e-11 there), E(n)² is
// held to within 1e-15 · mean(f²) instead: that is all Parseval's identity can give from double
// coefficients.
void TestAnalysis::rmsErrorAgainstClosedForms() {
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(int, n);
    TestSupport::ShowSet(set, NMax);
    const TExactFunction &f = Function(set);
    std::array<double, NMax + 1> e{};
    CalculateRmsErrors(f.Series(), Coefficients.A, Coefficients.B, Coefficients.ForeFactor, NMax, e.data());
    const long double exactSquare = ExactErrorSquare(set, n);
    const double exact = double(std::sqrt(exactSquare));
    const double floor = 1e-15 * f.MeanSquare();
    if (exactSquare > 1e9 * floor) {
        QVERIFY2(std::abs(e[n] - exact) <= 1e-9 * exact,
                 qPrintable(QStringLiteral("E(%1) = %2, exact %3").arg(n).arg(e[n], 0, 'g', 17).arg(exact, 0, 'g', 17)));
    } else {
        QVERIFY2(std::abs(double(e[n] * e[n] - exactSquare)) <= floor,
                 qPrintable(QStringLiteral("E(%1)² = %2, exact %3").arg(n).arg(e[n] * e[n], 0, 'g', 17)
                                .arg(double(exactSquare), 0, 'g', 17)));
    }
    QVERIFY(e[n] >= 0);
}

void TestAnalysis::slopeOverUpperHalf_data() {
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<double>("slope");
    QTest::newRow("square wave") << FourierCoefficientSetSquareWave << -0.5;
    QTest::newRow("sawtooth") << FourierCoefficientSetSawtooth << -0.5;
    QTest::newRow("triangle") << FourierCoefficientSetTriangle << -1.5;
    QTest::newRow("|sine|") << FourierCoefficientSetSineAbsolute << -1.5;
}

void TestAnalysis::slopeOverUpperHalf() {
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(double, slope);
    TestSupport::ShowSet(set, NMax);
    QVERIFY(UpdateAnalysisResults());
    const TSlopeFit &fit = AnalysisResults.Slope;
    QVERIFY(fit.Valid);
    QCOMPARE(fit.From, 500);
    QCOMPARE(fit.To, 999);
    QVERIFY2(std::abs(fit.Slope - slope) <= 0.05, qPrintable(QString::number(fit.Slope)));
}

void TestAnalysis::shareIsTheCapturedEnergy_data() {
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<int>("n");
    QTest::newRow("square wave 999") << FourierCoefficientSetSquareWave << 999;
    QTest::newRow("square wave 1") << FourierCoefficientSetSquareWave << 1;
    QTest::newRow("sawtooth 10") << FourierCoefficientSetSawtooth << 10;
    QTest::newRow("triangle 3") << FourierCoefficientSetTriangle << 3;
    QTest::newRow("|sine| 0") << FourierCoefficientSetSineAbsolute << 0;
    QTest::newRow("cosine 1") << FourierCoefficientSetCosine << 1;
}

// The share is 1 − E(N)²/mean(f²), and it is the energy of the harmonics up to N, summed here apart.
void TestAnalysis::shareIsTheCapturedEnergy() {
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(int, n);
    TestSupport::ShowSet(set, n);
    QVERIFY(UpdateAnalysisResults());
    const TAnalysisResults &r = AnalysisResults;
    const double meanSquare = Function(set).MeanSquare();
    QCOMPARE(r.MeanSquare, meanSquare);
    QVERIFY(std::abs(r.Share - (1 - r.Error * r.Error / meanSquare)) <= 1e-9);
    const auto &c = Coefficients;
    long double energy = (long double)c.ForeFactor * c.ForeFactor * c.A[0] * c.A[0];
    for (int k = 1; k <= n; ++k)
        energy += (long double)c.ForeFactor * c.ForeFactor * (c.A[k] * c.A[k] + c.B[k] * c.B[k]) / 2;
    QVERIFY(std::abs(double(r.Share - energy / meanSquare)) <= 1e-9);
}

void TestAnalysis::smoothedErrorIsTheRmsOfTheSmoothedSum_data() {
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<TSmoothing>("smoothing");
    QTest::addColumn<int>("n");
    QTest::newRow("square wave, Fejer, 9") << FourierCoefficientSetSquareWave << SmoothingFejer << 9;
    QTest::newRow("triangle, Lanczos, 5") << FourierCoefficientSetTriangle << SmoothingLanczos << 5;
    QTest::newRow("sawtooth, raised cosine, 7") << FourierCoefficientSetSawtooth << SmoothingRaisedCosine << 7;
}

// E(N) of the smoothed sum from the weighted energies, against the mean of (f − s)² taken apart: the
// exact f and the smoothed s summed directly on 200000 points (the midpoint rule, exact for a
// trigonometric polynomial of this degree, and converging like 1/M² at the jumps).
void TestAnalysis::smoothedErrorIsTheRmsOfTheSmoothedSum() {
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(TSmoothing, smoothing);
    QFETCH(int, n);
    TestSupport::ShowSet(set, n);
    Analysis.Smoothing = smoothing;
    QVERIFY(UpdateAnalysisResults());
    std::array<double, NMax + 1> w{};
    SmoothingWeights(smoothing, n, w.data());
    const auto &c = Coefficients;
    constexpr int M = 200000;
    long double sum = 0;
    for (int j = 0; j < M; ++j) {
        const double x = (j + 0.5) * 2 * std::numbers::pi / M;
        double f = 0;
        Function(set).Evaluate(&x, &f, 1);
        double s = c.A[0];
        for (int k = 1; k <= n; ++k)
            s += w[k] * (c.A[k] * std::cos(k * x) + c.B[k] * std::sin(k * x));
        s *= c.ForeFactor;
        sum += (long double)(f - s) * (f - s);
    }
    const double direct = std::sqrt(double(sum / M));
    QVERIFY2(std::abs(AnalysisResults.Error - direct) <= 1e-5 * direct,
             qPrintable(QStringLiteral("%1 against %2").arg(AnalysisResults.Error).arg(direct)));
    QVERIFY(AnalysisResults.Error != AnalysisResults.PlainError);
}

// ----- overshoot ---------------------------------------------------------------------------------------

void TestAnalysis::overshoot_data() {
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<int>("n");
    QTest::addColumn<TSmoothing>("smoothing");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("tolerance");
    // Gibbs: the partial sums of a jump overshoot by (Si(π)/π − ½) of the jump, 8.95 % of it.
    QTest::newRow("square wave 999") << FourierCoefficientSetSquareWave << 999 << SmoothingNone << 8.9 << 0.1;
    QTest::newRow("square wave 99") << FourierCoefficientSetSquareWave << 99 << SmoothingNone << 8.9 << 0.1;
    QTest::newRow("sawtooth 999") << FourierCoefficientSetSawtooth << 999 << SmoothingNone << 8.9 << 0.1;
    // Fejér's kernel is positive: its sums stay within f's range.
    QTest::newRow("square wave 999 Fejer") << FourierCoefficientSetSquareWave << 999 << SmoothingFejer << 0.0 << 0.01;
    QTest::newRow("sawtooth 999 Fejer") << FourierCoefficientSetSawtooth << 999 << SmoothingFejer << 0.0 << 0.01;
    // Lanczos σ leaves a small overshoot, about 1.2 %.
    QTest::newRow("square wave 999 Lanczos") << FourierCoefficientSetSquareWave << 999 << SmoothingLanczos << 1.2 << 0.2;
    // Without a jump there is none.
    QTest::newRow("triangle 999") << FourierCoefficientSetTriangle << 999 << SmoothingNone << 0.0 << 0.01;
    QTest::newRow("cosine 999") << FourierCoefficientSetCosine << 999 << SmoothingNone << 0.0 << 1e-9;
}

void TestAnalysis::overshoot() {
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(int, n);
    QFETCH(TSmoothing, smoothing);
    QFETCH(double, percent);
    QFETCH(double, tolerance);
    Analysis.Smoothing = smoothing;
    TestSupport::ShowSet(set, n);
    QVERIFY(UpdateAnalysisResults());
    const TOvershoot &o = AnalysisResults.Overshoot;
    QVERIFY(o.Valid);
    QVERIFY2(std::abs(o.Percent - percent) <= tolerance, qPrintable(QString::number(o.Percent, 'f', 6)));
    // The peak is s(x) where it is found, and no sample of the graph lies above it.
    QVERIFY(std::abs(o.Peak - EvaluatePartialSum(Coefficients.A, Coefficients.B, Coefficients.ForeFactor, n,
                                                 CurrentSmoothingWeights(n), o.X)) <= 1e-12);
    QVERIFY(o.Peak >= MaxOf(Samples.YFlt) - 1e-12);
    if (set == FourierCoefficientSetSquareWave && n == 999 && smoothing == SmoothingNone) {
        // At N = 999 the peak, at x ≈ π/1000, lies between the graph's sample points, far above them.
        QVERIFY(std::abs(o.X - std::numbers::pi / 1000) <= 1e-5 || std::abs(o.X - std::numbers::pi * 999 / 1000) <= 1e-5);
        QVERIFY(o.Peak - MaxOf(Samples.YFlt) > 0.05);
    }
}

void TestAnalysis::overshootMatchesADirectSearch_data() {
    QTest::addColumn<TSmoothing>("smoothing");
    QTest::addColumn<int>("n");
    for (const int n : {999, 100, 9})
        for (const auto &[smoothing, name] : {std::pair{SmoothingNone, "none"}, std::pair{SmoothingLanczos, "Lanczos"},
                                              std::pair{SmoothingRaisedCosine, "raised cosine"}})
            QTest::addRow("square wave %d, %s", n, name) << smoothing << n;
}

// The square wave's peak lies right of the jump at 0, within 3π/(N+1); there s is summed directly on a
// grid of 4000 points, in long double, and its largest value must match the one found through the FFT
// and Newton's iteration (which can only lie higher, between the direct grid's points).
void TestAnalysis::overshootMatchesADirectSearch() {
    QFETCH(TSmoothing, smoothing);
    QFETCH(int, n);
    Analysis.Smoothing = smoothing;
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, n);
    QVERIFY(UpdateAnalysisResults());
    std::array<double, NMax + 1> w{};
    SmoothingWeights(smoothing, n, w.data());
    long double peak = -1;
    constexpr int Points = 4000;
    for (int j = 1; j <= Points; ++j) {
        const long double x = 3 * PiL / (n + 1) * j / Points;
        long double s = 0;
        for (int k = 1; k <= n; k += 2)
            s += w[k] * std::sin(k * x) / k;
        peak = std::max(peak, 4 / PiL * s);
    }
    const double direct = double((peak - 1) / 2 * 100);
    const double found = AnalysisResults.Overshoot.Percent;
    QVERIFY2(found >= direct - 1e-9 && found - direct <= 1e-4,
             qPrintable(QStringLiteral("%1 % against %2 %").arg(found, 0, 'f', 6).arg(direct, 0, 'f', 6)));
}

void TestAnalysis::userFunctionWhileKnown() {
    // Typed coefficients: no f, so no error and no overshoot, but a spectrum.
    TestSupport::ShowUserSet({{1, 1, 1.0}, {1, 2, 0.5}, {2, 3, -0.25}}, 3);
    QVERIFY(UpdateAnalysisResults());
    QVERIFY(!AnalysisResults.FunctionKnown);
    QVERIFY(!ExactFunctionKnown());
    QCOMPARE(AnalysisResults.Spectrum.Amplitude[3], 0.25);

    // The same set made from its function: E(n) steps down to 0 at n = 3.
    UserExactFunction = std::make_shared<TTestFunction>();
    QVERIFY(UpdateAnalysisResults());
    const TAnalysisResults &r = AnalysisResults;
    QVERIFY(r.FunctionKnown);
    // E(n)² = mean(f²) − the energies up to n: ½ at k = 1, ⅛ at k = 2, 1/32 at k = 3.
    const std::array<double, 4> expected{std::sqrt(0.5 + 0.125 + 1.0 / 32), std::sqrt(0.125 + 1.0 / 32),
                                         std::sqrt(1.0 / 32), 0};
    for (int k = 0; k <= 3; ++k)
        QVERIFY2(std::abs(r.RmsError[k] - expected[k]) <= 1e-12, qPrintable(QString::number(k)));
    QCOMPARE(r.Error, 0.0);
    // Its overshoot: s = f, so none, against f's own range.
    QVERIFY(r.Overshoot.Valid);
    QVERIFY(r.Overshoot.Percent < 1e-9);

    // Another function object, even for the same coefficients, counts as a change.
    UserExactFunction = std::make_shared<TTestFunction>();
    QVERIFY(UpdateAnalysisResults());
    UserExactFunction.reset();
    QVERIFY(UpdateAnalysisResults());
    QVERIFY(!AnalysisResults.FunctionKnown);
}

void TestAnalysis::resultsFollowTheStateOnlyWhenItChanges() {
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 9);
    QVERIFY(UpdateAnalysisResults());
    QVERIFY(!UpdateAnalysisResults());
    // What the window shows depends on N, the coefficients up to N, the fore factor and the smoothing.
    Coefficients.N = 11;
    QVERIFY(UpdateAnalysisResults());
    QCOMPARE(AnalysisResults.N, 11);
    Coefficients.B[500] = 1; // beyond N
    QVERIFY(!UpdateAnalysisResults());
    Coefficients.B[11] = 0.5;
    QVERIFY(UpdateAnalysisResults());
    Analysis.Smoothing = SmoothingRaisedCosine;
    QVERIFY(UpdateAnalysisResults());
    QVERIFY(AnalysisResults.Spectrum.Smoothed);
}

// Coefficients typed as 1e300 with a fore factor of 1e10 give infinite amplitudes and energies: the
// numbers say what they can (the sum's error against f is infinite), the pictures stay empty where
// there is no scale, nothing breaks.
void TestAnalysis::hugeCoefficientsBreakNothing() {
    TestSupport::ShowUserSet({{1, 1, 1e300}, {2, 2, -1e300}}, 2, 1e10);
    UserExactFunction = std::make_shared<TTestFunction>();
    QVERIFY(UpdateAnalysisResults());
    QVERIFY(std::isinf(AnalysisResults.Spectrum.MaxAmplitude));
    QVERIFY(std::isinf(AnalysisResults.Error));
    for (const bool decibel : {false, true}) {
        Analysis.SpectrumDecibelFlag = decibel;
        DrawSpectrum(QSize(400, 200));
        QCOMPARE(SpectrumBitmap.size(), QSize(400, 200));
    }
    DrawConvergence(QSize(400, 200));
    DrawOvershoot(QSize(400, 200));
    QCOMPARE(OvershootBitmap.size(), QSize(400, 200));
}

// ----- the numbers as the window writes them ---------------------------------------------------------

void TestAnalysis::significantNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("E(999) of the square wave") << 0.0201321 << 6 << QChar('.') << "0.020132";
    QTest::newRow("E(999) of the triangle") << 7.4012e-6 << 6 << QChar('.') << QStringLiteral(u"7.40·10⁻⁶");
    QTest::newRow("German") << 7.4012e-6 << 6 << QChar(',') << QStringLiteral(u"7,40·10⁻⁶");
    QTest::newRow("three digits with six decimals") << 0.000123456 << 6 << QChar('.') << "0.000123";
    QTest::newRow("rounds up to three digits") << 0.0000999996 << 6 << QChar('.') << "0.000100";
    QTest::newRow("just two digits") << 9.994e-6 << 6 << QChar('.') << QStringLiteral(u"9.99·10⁻⁶");
    QTest::newRow("mantissa rounds up") << 9.9996e-6 << 6 << QChar('.') << QStringLiteral(u"1.00·10⁻⁵");
    QTest::newRow("the resolution") << 1e-12 << 6 << QChar('.') << QStringLiteral(u"1.00·10⁻¹²");
    QTest::newRow("negative") << -3.2e-7 << 6 << QChar('.') << QStringLiteral(u"-3.20·10⁻⁷");
    QTest::newRow("zero") << 0.0 << 6 << QChar('.') << "0.000000";
    QTest::newRow("percent") << 8.951 << 2 << QChar('.') << "8.95";
    QTest::newRow("small percent") << 0.0123 << 2 << QChar('.') << QStringLiteral(u"1.23·10⁻²");
    QTest::newRow("infinite") << HUGE_VAL << 6 << QChar('.') << "inf";
}

// Small numbers keep three significant digits: fixed decimals where they give that many, else m.mm·10ⁿ.
void TestAnalysis::significantNumbers() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    MainWindow.MyFormatSettings.DecimalSeparator = separator;
    QCOMPARE(SignificantNumber(value, decimals), text);
}

void TestAnalysis::linesSayWhatIsResolved_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::newRow("English") << English;
    QTest::newRow("German") << German;
}

// f = cos x + ½ cos 2x − ¼ sin 3x with a series said to resolve errors down to 1.75e-12: E(2) is 0.176777,
// E(3) = 0 lies below that, and the window says so; between n = 2 and 3 only one error is resolved, too
// few for a slope. With the series known exactly, E(3) = 0 is simply 0.
void TestAnalysis::linesSayWhatIsResolved() {
    QFETCH(TLanguage, language);
    TestSupport::ShowUserSet({{1, 1, 1.0}, {1, 2, 0.5}, {2, 3, -0.25}}, 2);
    UserExactFunction = std::make_shared<TTestFunction>(1.75e-12);
    QVERIFY(UpdateAnalysisResults());
    const TAnalysisResults &r = AnalysisResults;
    QCOMPARE(ErrorLine(r, language), LabelErrorText[language].arg("2", "= 0.176777"));
    Coefficients.N = 3;
    QVERIFY(UpdateAnalysisResults());
    QVERIFY(!r.Resolved(r.Error));
    QCOMPARE(ErrorLine(r, language),
             LabelErrorText[language].arg("3", QStringLiteral(u"< 1.75·10⁻¹²")) + LabelBelowResolutionText[language]);
    QVERIFY(r.Slope.Unresolved);
    QCOMPARE(SlopeLine(r, language), LabelSlopeUnresolvedText[language].arg("2", "3", LocaleNumber(100 * r.Share, 4)));
    // Smoothed: both numbers with their relations.
    Analysis.Smoothing = SmoothingFejer;
    QVERIFY(UpdateAnalysisResults());
    QVERIFY(ErrorLine(r, language).endsWith(LabelBelowResolutionText[language]));
    QVERIFY(ErrorLine(r, language).contains(QStringLiteral(u"< 1.75·10⁻¹²")));
    Analysis.Smoothing = SmoothingNone;
    UserExactFunction = std::make_shared<TTestFunction>();
    QVERIFY(UpdateAnalysisResults());
    QCOMPARE(ErrorLine(r, language), LabelErrorText[language].arg("3", "= 0.000000"));
    QCOMPARE(SlopeLine(r, language), LabelShareText[language].arg(LocaleNumber(100 * r.Share, 4)));
}

// ----- what the smoothing changes in the main module ---------------------------------

// With the extension registered and nothing chosen, every number is bit for bit the design's.
void TestAnalysis::noSmoothingIsTheDesign() {
    for (const TFourierCoefficientSet set : {FourierCoefficientSetSquareWave, FourierCoefficientSetTriangle}) {
        RemoveSeriesExtension(&AnalysisSeriesExtension());
        TestSupport::ShowSet(set, 37);
        const TSampleValues designed = Samples.YFlt;
        const THarmonicsCurves designedHarmonics = Samples.YHarmonicsFlt;
        const QByteArray designedTone = MemWavFile;
        const double designedError = Samples.ApproximationError;
        InitializeAnalysisModule();
        TestSupport::ShowSet(set, 37);
        QVERIFY(Samples.YFlt == designed);
        QVERIFY(Samples.YHarmonicsFlt == designedHarmonics);
        QCOMPARE(MemWavFile, designedTone);
        QCOMPARE(Samples.ApproximationError, designedError);
    }
}

void TestAnalysis::smoothingWeightsTheSumAndTheHarmonics_data() {
    QTest::addColumn<TSmoothing>("smoothing");
    QTest::newRow("Fejer") << SmoothingFejer;
    QTest::newRow("Lanczos") << SmoothingLanczos;
    QTest::newRow("raised cosine") << SmoothingRaisedCosine;
}

// s(x), each harmonic drawn, the approximation error and the tone all take the weighted coefficients.
void TestAnalysis::smoothingWeightsTheSumAndTheHarmonics() {
    QFETCH(TSmoothing, smoothing);
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 7);
    const QByteArray plainTone = MemWavFile;
    const double plainError = Samples.ApproximationError;
    SetSmoothing(smoothing);
    const auto &c = Coefficients;
    const double pi = std::numbers::pi;
    for (const int j : {0, 1, 137, 250, 500, 999}) {
        const double x = Samples.XFlt[j];
        double s = 0;
        for (int k = 1; k <= 7; k += 2)
            s += SmoothingWeight(smoothing, k, 7) * std::sin(k * x) / k;
        QVERIFY(std::abs(Samples.YFlt[j] - 4 / pi * s) <= 1e-12);
    }
    // The harmonic curves b[1], b[3], b[5], b[7], weighted.
    QCOMPARE(Samples.HarmonicsGraphCount, 4);
    for (int curve = 1; curve <= 4; ++curve) {
        const int k = 2 * curve - 1;
        QCOMPARE(Samples.HarmonicsGraphRow[curve], k + 1);
        const double expected = c.ForeFactor * (c.B[k] * SmoothingWeight(smoothing, k, 7)) * SineRow(k)[100];
        QCOMPARE(Samples.YHarmonicsFlt[curve][100], expected);
    }
    QVERIFY(Samples.ApproximationError != plainError);
    QVERIFY(MemWavFile != plainTone);
    // The values export writes the smoothed sum.
    QVERIFY(FunctionValuesFileBytes().contains(FunctionValueText(Samples.YFlt[137], u'.').toLatin1()));
    QCOMPARE(MemWavFile.size(), plainTone.size());
    // Back to none: the design's numbers again.
    const QByteArray smoothedValues = FunctionValuesFileBytes();
    SetSmoothing(SmoothingNone);
    QVERIFY(FunctionValuesFileBytes() != smoothedValues);
    QCOMPARE(MemWavFile, plainTone);
    QCOMPARE(Samples.ApproximationError, plainError);
}

void TestAnalysis::smoothingLeavesCoefficientFilesPlain() {
    TestSupport::ShowSet(FourierCoefficientSetSawtooth, 20);
    const QByteArray plain = FourierCoefficientSetFileBytes();
    const TCoefficients a = Coefficients.A;
    const TCoefficients b = Coefficients.B;
    SetSmoothing(SmoothingFejer);
    QCOMPARE(FourierCoefficientSetFileBytes(), plain);
    QVERIFY(Coefficients.A == a);
    QVERIFY(Coefficients.B == b);
}

// The curve over the graph: e = f − s at every sample point, f as the graph has it; nothing while it is
// not asked for or f is unknown.
void TestAnalysis::errorCurve() {
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 15);
    TColor color = 0;
    int width = 0;
    QCOMPARE(AnalysisSeriesExtension().ExtraCurve(color, width), nullptr);
    Analysis.ShowErrorCurveFlag = true;
    const TSampleValues *e = AnalysisSeriesExtension().ExtraCurve(color, width);
    QVERIFY(e);
    QCOMPARE(color, DefaultErrorCurveColor);
    QCOMPARE(width, DefaultErrorCurveWidth);
    for (int j = 0; j < NumSamplePoints; ++j)
        QCOMPARE((*e)[j], Samples.FFlt[j] - Samples.YFlt[j]);
    TestSupport::ShowUserSet({{2, 1, 1.0}}, 1);
    QCOMPARE(AnalysisSeriesExtension().ExtraCurve(color, width), nullptr);
    UserExactFunction = std::make_shared<TTestFunction>();
    e = AnalysisSeriesExtension().ExtraCurve(color, width);
    QVERIFY(e);
    // At x = π/2: f = 0 − ½ + ¼, s = sin x = 1.
    QVERIFY(std::abs((*e)[250] - (-1.25)) <= 1e-12);
}

// ----- the pictures' layouts, worked out by hand --------------------------------------------------------

// A 400 × 200 picture has the plot area L 62, T 26, R 386, B 176: 324 columns, 150 rows. The square wave
// up to N = 5 has six harmonics of 54 columns each, bars from 15 % to 85 % of them; its largest amplitude
// 4/π ≈ 1.27 makes the linear scale 0..2 (75 rows per unit), its phases are all −π/2.
void TestAnalysis::spectrumLayoutInNumbers_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("decibel");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<QStringList>("yLabels");
    QTest::addColumn<QList<int>>("yRows");
    QTest::addColumn<QList<int>>("gridRows");
    QTest::newRow("amplitude") << int(SpectrumViewAmplitude) << false << 2.0 << 0.0 << QStringList{"0", "1", "2"}
                               << QList<int>{176, 101, 26} << QList<int>{};
    // 20·log10(4/π) = 2.1 dB and 20·log10(4/(5π)) = −11.9 dB: 20 dB down to −20 dB, labels every 20 dB.
    QTest::newRow("decibel") << int(SpectrumViewAmplitude) << true << 20.0 << -20.0
                             << QStringList{"20 dB", "0 dB", "-20 dB"} << QList<int>{26, 101, 176} << QList<int>{};
    QTest::newRow("phase") << int(SpectrumViewPhase) << false << std::numbers::pi << -std::numbers::pi
                           << QStringList{"π", "0", "−π"} << QList<int>{26, 101, 176} << QList<int>{101};
}

void TestAnalysis::spectrumLayoutInNumbers() {
    QFETCH(int, view);
    QFETCH(bool, decibel);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(QStringList, yLabels);
    QFETCH(QList<int>, yRows);
    QFETCH(QList<int>, gridRows);
    Analysis.SpectrumView = TSpectrumView(view);
    Analysis.SpectrumDecibelFlag = decibel;
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 5);
    Editor.HarmonicsColRowValid = true; // b[3] selected
    Editor.HarmonicsCol = 2;
    Editor.HarmonicsRow = 4;
    UpdateAnalysisResults();
    DrawSpectrum(QSize(400, 200));
    const TSpectrumLayout &l = LastSpectrumLayout();

    QVERIFY(l.Plot.Shown);
    QVERIFY(l.Plot.Axes);
    QCOMPARE(l.Plot.Area.L, 62);
    QCOMPARE(l.Plot.Area.T, 26);
    QCOMPARE(l.Plot.Area.R, 386);
    QCOMPARE(l.Plot.Area.B, 176);
    QCOMPARE(l.Plot.Title.Text, view == SpectrumViewPhase ? SpectrumPhaseTitle[English]
                                : decibel                 ? SpectrumDecibelTitle[English]
                                                          : SpectrumAmplitudeTitle[English]);
    QVERIFY(std::abs(l.Top - top) < 1e-12);
    QVERIFY(std::abs(l.Bottom - bottom) < 1e-12);
    QCOMPARE(l.Plot.YLabels.size(), yLabels.size());
    for (qsizetype i = 0; i < yLabels.size(); ++i) {
        QCOMPARE(l.Plot.YLabels[std::size_t(i)].Text.Text, yLabels[i]);
        QCOMPARE(l.Plot.YLabels[std::size_t(i)].Position, yRows[i]);
        // Right-aligned 6 pixels left of the axis, centred on its row.
        QCOMPARE(l.Plot.YLabels[std::size_t(i)].Text.Top, yRows[i] - 7);
    }
    QCOMPARE(QList<int>(l.Plot.GridRows.begin(), l.Plot.GridRows.end()), gridRows);

    // Harmonics 0..5 at 54 columns each: harmonic k's bar from column 62 + 54k + 8 to 62 + 54k + 46, its
    // label under the bar's middle; the selected b[3] drawn last, marked above the plot.
    QVERIFY(l.Wide);
    QCOMPARE(l.N, 5);
    QCOMPARE(l.Plot.XLabels.size(), std::size_t(6));
    for (int k = 0; k <= 5; ++k) {
        QCOMPARE(l.Plot.XLabels[std::size_t(k)].Position, 62 + 54 * k + 8 + 18);
        QCOMPARE(l.Plot.XLabels[std::size_t(k)].Text.Text, QString::number(k));
        QCOMPARE(SpectrumColumnOf(l, k), 62 + 54 * k + 27);
        QCOMPARE(SpectrumHarmonicAt(l, 62 + 54 * k + 10), k);
    }
    QCOMPARE(l.Plot.AxisName.Text, QString("k"));
    QCOMPARE(l.Mark, QPolygon({QPoint(62 + 162 + 26 - 4, 18), QPoint(62 + 162 + 26 + 4, 18), QPoint(62 + 162 + 26, 24)}));
    if (view == SpectrumViewPhase) {
        QVERIFY(l.Bars.empty());
        QCOMPARE(l.Dots.size(), std::size_t(3)); // the odd harmonics, b[3] last
        for (const TPlotBox &dot : l.Dots)
            QCOMPARE(dot.Rect.top() + 1, 176 - 38); // −π/2: a quarter of 150 rows above the axis, rounded
        QCOMPARE(l.Dots.back().Colour, TPlotColour::Highlight);
        QCOMPARE(l.Dots.back().Rect.left() + 1, 62 + 162 + 26);
    } else {
        QVERIFY(l.Dots.empty());
        QCOMPARE(l.Bars.size(), std::size_t(3));
        const TPlotBox &first = l.Bars.front();
        QCOMPARE(first.Rect.left(), 62 + 54 + 8);
        QCOMPARE(first.Rect.right(), 62 + 54 + 45);
        QCOMPARE(first.Rect.bottom(), 175);
        QCOMPARE(first.Colour, TPlotColour::Series);
        // 4/π at 75 rows per unit: 95.5 rows above the axis; in dB 22.1 dB over the 40 dB of 150 rows.
        QCOMPARE(first.Rect.top(), decibel ? 176 - 83 : 176 - 95);
        QCOMPARE(l.Bars.back().Colour, TPlotColour::Highlight);
        QCOMPARE(l.Bars.back().Rect.left(), 62 + 162 + 8);
    }
}

// More harmonics than columns: each column shows the largest of the harmonics that share it. At
// N = 999 over 324 columns, column 0 holds harmonics 0..3 of the square wave: b[1] is the largest.
void TestAnalysis::narrowSpectrumColumns() {
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, NMax);
    UpdateAnalysisResults();
    DrawSpectrum(QSize(400, 200));
    const TSpectrumLayout &l = LastSpectrumLayout();
    QVERIFY(!l.Wide);
    QCOMPARE(l.ColumnHarmonic.size(), std::size_t(324));
    QCOMPARE(l.ColumnHarmonic[0], 1);
    QCOMPARE(SpectrumHarmonicAt(l, 61), -1);
    QCOMPARE(SpectrumHarmonicAt(l, 62), 1);
    QCOMPARE(SpectrumHarmonicAt(l, 386), -1);
    // One bar per column, each one column wide.
    QCOMPARE(l.Bars.size(), std::size_t(324));
    for (const TPlotBox &bar : l.Bars)
        QCOMPARE(bar.Rect.width(), 1);
    // Labels at a round step of at least 48 columns: every 200th harmonic.
    QCOMPARE(l.Plot.XLabels[1].Text.Text, QString("200"));
}

// E(n) of the square wave up to 999: n on the x axis from 1 to 10^3 (labels 1, 10, 100), the error's
// decades as grid rows, its fitted slope, and E(N) written out; f unknown gives the message instead. The
// overshoot of the square wave is about 9 %.
void TestAnalysis::convergenceAndOvershootLayouts() {
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, NMax);
    UpdateAnalysisResults();
    DrawConvergence(QSize(400, 200));
    const TConvergenceLayout &c = LayOutConvergence(ConvergenceBitmap);
    QVERIFY(c.Plot.Axes);
    QVERIFY(c.Plot.Message.isEmpty());
    QVERIFY(std::abs(c.XMax - std::log10(999.0)) < 1e-15);
    QStringList xLabels;
    for (const TPlotLabel &label : c.Plot.XLabels)
        xLabels << label.Text.Text;
    QCOMPARE(xLabels, (QStringList{"1", "10", "100"}));
    QCOMPARE(c.Plot.XLabels[0].Position, 62);
    QCOMPARE(c.Plot.GridRows.size(), c.Plot.YLabels.size());
    QCOMPARE(c.Plot.GridRows.front(), 176); // 10^YLow at the axis
    QVERIFY(c.YHigh > c.YLow);
    QCOMPARE(c.FittedLine.size(), 2);
    QVERIFY(!c.PlainMark.isNull());
    QCOMPARE(c.Numbers.size(), std::size_t(2));
    QVERIFY(c.Numbers[1].Text.startsWith(QStringLiteral("E(999) = 0.0")));
    QCOMPARE(c.Numbers[1].Left + QFontMetrics(AnalysisLabelFont(), &ConvergenceBitmap).horizontalAdvance(c.Numbers[1].Text), 386);
    QVERIFY(c.Curve.size() > 100 && c.Curve.size() <= 2 * 324 + 2);

    DrawOvershoot(QSize(400, 200));
    const TOvershootLayout &o = LayOutOvershoot(OvershootBitmap);
    QVERIFY(o.Peak);
    QVERIFY2(o.PeakText.Text.startsWith(QStringLiteral("+8.9")), qPrintable(o.PeakText.Text));
    QCOMPARE(o.Plot.GridRows.size(), std::size_t(1));
    QCOMPARE(o.Plot.YLabels.front().Position, o.Plot.GridRows.front()); // max f, dotted across
    QVERIFY(o.PeakLevel.y1() < o.Plot.GridRows.front());
    QCOMPARE(o.Function.size(), o.Series.size());

    TestSupport::ShowUserSet({{2, 1, 1.0}}, 1);
    UpdateAnalysisResults();
    DrawConvergence(QSize(400, 200));
    QVERIFY(!LayOutConvergence(ConvergenceBitmap).Plot.Axes);
    QCOMPARE(LayOutConvergence(ConvergenceBitmap).Plot.Message, FunctionUnknownText[English]);
    QVERIFY(!LayOutOvershoot(OvershootBitmap).Plot.Axes);
}

// ----- settings file -----------------------------------------------------------------------------------

void TestAnalysis::settingsKeys() {
    Analysis.Smoothing = SmoothingLanczos;
    Analysis.ShowErrorCurveFlag = true;
    Analysis.ErrorCurveColor = 0x123456;
    Analysis.ErrorCurveWidth = 3;
    Analysis.SpectrumView = SpectrumViewPhase;
    Analysis.SpectrumDecibelFlag = true;
    FormAnalysisLeft = 12;
    FormAnalysisTop = 34;
    FormAnalysisPlaceKnown = true;
    FormAnalysisWidth = 800;
    FormAnalysisHeight = 500;
    AnalysisGraphFile.Path = QStringLiteral("/home/ann/pictures/");
    AnalysisGraphFile.Spec = QStringLiteral("/home/ann/pictures/gibbs.png");
    AnalysisGraphFile.FilterIndex = 2;
    TIniFile ini(QByteArray("[General]\r\nLanguageIndex=2\r\n"));
    UnitAnalysis::WriteIniFileKeys(ini);
    const QByteArray bytes = ini.ToBytes();
    // Sections of their own, after the ones that were there.
    QVERIFY(bytes.startsWith("[General]\r\nLanguageIndex=2\r\n"));
    QVERIFY(bytes.contains("[Analysis]\r\nSmoothing=2\r\nShowErrorCurve=1\r\nErrorCurveColor=1193046\r\n"
                           "ErrorCurveWidth=3\r\nSpectrumView=1\r\nSpectrumDecibel=1\r\n"));
    QVERIFY(bytes.contains("[FormAnalysis]\r\nFormAnalysisLeft=12\r\nFormAnalysisTop=34\r\n"));
    // A window never shown has no place of its own to keep: it opens beside the main window.
    FormAnalysisPlaceKnown = false;
    TIniFile fresh;
    UnitAnalysis::WriteIniFileKeys(fresh);
    QVERIFY(!fresh.ValueExists(u"FormAnalysis", u"FormAnalysisLeft"));
    QVERIFY(fresh.ValueExists(u"FormAnalysis", u"FormAnalysisWidth"));
    UnitAnalysis::ReadIniFileKeys(fresh);
    QVERIFY(!FormAnalysisPlaceKnown);
    FormAnalysisPlaceKnown = true;

    ResetProgramState();
    QCOMPARE(Analysis.Smoothing, SmoothingNone);
    UnitAnalysis::ReadIniFileKeys(TIniFile(bytes));
    QCOMPARE(Analysis.Smoothing, SmoothingLanczos);
    QVERIFY(Analysis.ShowErrorCurveFlag);
    QCOMPARE(Analysis.ErrorCurveColor, TColor(0x123456));
    QCOMPARE(Analysis.ErrorCurveWidth, 3);
    QCOMPARE(Analysis.SpectrumView, SpectrumViewPhase);
    QVERIFY(Analysis.SpectrumDecibelFlag);
    QCOMPARE(FormAnalysisLeft, 12);
    QCOMPARE(FormAnalysisTop, 34);
    QCOMPARE(FormAnalysisWidth, 800);
    QCOMPARE(FormAnalysisHeight, 500);
    QCOMPARE(AnalysisGraphFile.Spec, QStringLiteral("/home/ann/pictures/gibbs.png"));
    QCOMPARE(AnalysisGraphFile.FilterIndex, 2);

    // No sections: the defaults, which are the design (nothing smoothed, drawn or played besides it).
    UnitAnalysis::ReadIniFileKeys(TIniFile());
    QCOMPARE(Analysis.Smoothing, SmoothingNone);
    QVERIFY(!Analysis.ShowErrorCurveFlag);
    QCOMPARE(Analysis.ErrorCurveColor, DefaultErrorCurveColor);
    QCOMPARE(Analysis.ErrorCurveWidth, 1);
}

void TestAnalysis::settingsOutOfRange_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("smoothing");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("curveWidth");
    QTest::newRow("smoothing 4") << QByteArray("[Analysis]\nSmoothing=4\n") << 0 << 0 << DefaultFormAnalysisWidth << 1;
    QTest::newRow("smoothing -1") << QByteArray("[Analysis]\nSmoothing=-1\n") << 0 << 0 << DefaultFormAnalysisWidth << 1;
    QTest::newRow("smoothing text") << QByteArray("[analysis]\nsmoothing=Fejer\n") << 0 << 0 << DefaultFormAnalysisWidth << 1;
    QTest::newRow("smoothing 3") << QByteArray("[ANALYSIS]\n Smoothing = 3 \n") << 3 << 0 << DefaultFormAnalysisWidth << 1;
    QTest::newRow("view 7") << QByteArray("[Analysis]\nSpectrumView=7\n") << 0 << 0 << DefaultFormAnalysisWidth << 1;
    QTest::newRow("width 10") << QByteArray("[FormAnalysis]\nFormAnalysisWidth=10\n") << 0 << 0 << FormAnalysisMinWidth << 1;
    QTest::newRow("width huge") << QByteArray("[FormAnalysis]\nFormAnalysisWidth=99999\n") << 0 << 0 << MaxFormMainSize << 1;
    // The error curve's width as the settings dialog offers the curves' widths.
    QTest::newRow("curve width 0") << QByteArray("[Analysis]\nErrorCurveWidth=0\n") << 0 << 0 << DefaultFormAnalysisWidth
                                   << 1;
    QTest::newRow("curve width 9") << QByteArray("[Analysis]\nErrorCurveWidth=9\n") << 0 << 0 << DefaultFormAnalysisWidth
                                   << 5;
    QTest::newRow("curve width text") << QByteArray("[Analysis]\nErrorCurveWidth=wide\n") << 0 << 0
                                      << DefaultFormAnalysisWidth << 1;
}

void TestAnalysis::settingsOutOfRange() {
    QFETCH(QByteArray, text);
    QFETCH(int, smoothing);
    QFETCH(int, view);
    QFETCH(int, width);
    QFETCH(int, curveWidth);
    UnitAnalysis::ReadIniFileKeys(TIniFile(text));
    QCOMPARE(int(Analysis.Smoothing), smoothing);
    QCOMPARE(int(Analysis.SpectrumView), view);
    QCOMPARE(FormAnalysisWidth, width);
    QCOMPARE(Analysis.ErrorCurveWidth, curveWidth);
}

QTEST_MAIN(TestAnalysis)
#include "test_analysis.moc"
