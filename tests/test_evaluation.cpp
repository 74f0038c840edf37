// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the sampling and evaluation: the tables against the C library, the partial sums and the
// approximation error against closed forms and against the integral of (f − s)² taken in long double
// for every preset, N and zoom step, the harmonic counts and curves against hand-counted cases.
#include "closedforms.h"
#include "testsupport.h"
#include "platform/workahead.h"
#include "unitmain/engine/exactfunction.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

using namespace TestSupport;

namespace {
constexpr double Pi = std::numbers::pi;

// The square wave's partial sum 4/π · Σ_{odd k ≤ n} sin(k·x)/k, summed independently in long double.
double SquareWavePartialSum(int n, long double x) {
    long double sum = 0;
    for (int k = 1; k <= n; k += 2)
        sum += std::sin(k * x) / k;
    return double(4 / std::numbers::pi_v<long double> * sum);
}
} // namespace

class TestEvaluation : public QObject {
    Q_OBJECT
private slots:
    void init() { StartFresh(); }

    void sampleGrid();
    void trigTablesMatchTheCLibrary_data();
    void trigTablesMatchTheCLibrary();
    void emptyAndConstantSums();
    void summationOrder();
    void squareWavePartialSums_data();
    void squareWavePartialSums();
    void raisingTheHighestHarmonicFillsTheRows();
    void rowsAreStoredWhenReadAgain();
    void exactFunctions_data();
    void exactFunctions();
    void yRangeBySet_data();
    void yRangeBySet();
    void userSetRange();
    void approximationError_data();
    void approximationError();
    void approximationErrorIsExact_data();
    void approximationErrorIsExact();
    void approximationErrorOfAHugeSum();
    void errorWhilePlanningAhead();
    void userSetKeepsFunctionAndError();
    void harmonicCounts_data();
    void harmonicCounts();
    void harmonicCurves();
};

void TestEvaluation::sampleGrid() {
    ShowSet(FourierCoefficientSetSquareWave, 1);
    QCOMPARE(Samples.XInterval, TwoPi / 1000);
    QCOMPARE(Samples.XFlt[0], 0.0);
    QVERIFY(std::abs(Samples.XFlt[250] - Pi / 2) < 1e-15);
    QVERIFY(std::abs(Samples.XFlt[500] - Pi) < 1e-15);
    QVERIFY(std::abs(Samples.XFlt[1000] - 2 * Pi) < 1e-15);
}

void TestEvaluation::trigTablesMatchTheCLibrary_data() {
    QTest::addColumn<int>("step");
    for (int step = 1; step <= 7; ++step)
        QTest::addRow("zoom step %d", step) << step;
}

// The tables may be filled by any method, as long as every entry is within 1e-13 of the C library's
// cos and sin of the same argument k·x_j. Rows are filled as harmonics need them: every row filled at
// another zoom step before is filled anew for this one when it is next read.
void TestEvaluation::trigTablesMatchTheCLibrary() {
    QFETCH(int, step);
    View.XZoomFactorIndex = step == 1 ? 2 : 1;
    ShowSet(FourierCoefficientSetCosine, NMax);
    View.XZoomFactorIndex = step;
    ShowSet(FourierCoefficientSetCosine, 1);
    double worst = 0;
    for (int k = 0; k <= NMax; ++k) {
        const TSampleValues &cosine = CosineRow(k);
        const TSampleValues &sine = SineRow(k);
        for (int j = 0; j <= NumFunctionValues; ++j) {
            const double t = k * Samples.XFlt[j];
            worst = std::max(worst, std::abs(cosine[j] - std::cos(t)));
            worst = std::max(worst, std::abs(sine[j] - std::sin(t)));
        }
    }
    QVERIFY2(worst <= 1e-13, qPrintable(QString::number(worst)));
    QCOMPARE(CosineRow(0)[777], 1.0);
    QCOMPARE(SineRow(0)[777], 0.0);
}

void TestEvaluation::emptyAndConstantSums() {
    ShowUserSet({{1, 0, 0.75}, {1, 3, 2}, {2, 3, 5}}, -1, 2);
    for (double y : Samples.YFlt)
        QCOMPARE(y, 0.0);

    ShowUserSet({{1, 0, 0.75}, {1, 3, 2}, {2, 3, 5}}, 0, 2);
    for (double y : Samples.YFlt)
        QCOMPARE(y, 1.5);
}

// Every sample adds its terms from the highest harmonic down, cosine before sine, zero terms skipped,
// then a[0], then the fore factor: the result is the same to the last bit as that loop written out.
void TestEvaluation::summationOrder() {
    QList<TCoefficientEntry> entries;
    for (int i = 0; i <= 60; ++i) {
        entries.append({1, i, i % 3 == 0 ? 0.0 : 1.0 / (i + 0.37)});
        if (i > 0)
            entries.append({2, i, i % 5 == 0 ? 0.0 : -0.3 / (i * i + 0.11)});
    }
    ShowUserSet(entries, 57, 1.7);
    std::vector<TSampleValues> cosine(58);
    std::vector<TSampleValues> sine(58);
    for (int i = 1; i <= 57; ++i) {
        cosine[std::size_t(i)] = CosineRow(i);
        sine[std::size_t(i)] = SineRow(i);
    }
    for (int j = 0; j <= NumFunctionValues; ++j) {
        double y = 0;
        for (int i = 57; i >= 1; --i) {
            if (Coefficients.A[i] != 0)
                y = Coefficients.A[i] * cosine[std::size_t(i)][j] + y;
            if (Coefficients.B[i] != 0)
                y = Coefficients.B[i] * sine[std::size_t(i)][j] + y;
        }
        y = 1.7 * (Coefficients.A[0] + y);
        QCOMPARE(Samples.YFlt[j], y); // fuzzy compare would hide a reordering: check the bits too
        QVERIFY(std::memcmp(&Samples.YFlt[j], &y, sizeof y) == 0);
    }
}

void TestEvaluation::squareWavePartialSums_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("j");
    for (int n : {1, 19, 999})
        for (int j : {0, 1, 137, 250, 499, 501, 900})
            QTest::addRow("N=%d x_%d", n, j) << n << j;
}

void TestEvaluation::squareWavePartialSums() {
    QFETCH(int, n);
    QFETCH(int, j);
    ShowSet(FourierCoefficientSetSquareWave, n);
    const long double x = j * (2 * std::numbers::pi_v<long double> / 1000);
    QVERIFY(std::abs(Samples.YFlt[j] - SquareWavePartialSum(n, x)) < 1e-11);
}

// The highest harmonic raised by the spin edit, with no change of the x window: the rows it now needs
// are filled on the way, and the sum and curves equal those of a fresh start with that harmonic.
// A fresh x window computes the sum's rows in passing (the start's 500 sine rows of the square wave would
// cost 4 MB of fresh memory); the next sum stores them in the table, and both sums agree to the bit.
void TestEvaluation::rowsAreStoredWhenReadAgain() {
    // The table holds the rows of zoom step 3 to begin with.
    View.XZoomFactorIndex = 3;
    ShowSet(FourierCoefficientSetSquareWave, NMax);
    CalculateFourierSeries();
    View.XZoomFactorIndex = 1;
    ShowSet(FourierCoefficientSetSquareWave, NMax);
    const TSampleValues first = Samples.YFlt;
    QCOMPARE(int(Samples.SineRowReads[999]), 1);
    QCOMPARE(int(Samples.SineRowReads[998]), 0); // b[998] = 0: never read
    auto tableHoldsThisWindow = [] {
        for (int j = 0; j <= NumFunctionValues; ++j)
            if (std::abs(Sine[999][j] - std::sin(999 * Samples.XFlt[j])) > 1e-13)
                return false;
        return true;
    };
    QVERIFY(!tableHoldsThisWindow());
    CalculateFourierSeries();
    QCOMPARE(int(Samples.SineRowReads[999]), 2);
    QVERIFY(tableHoldsThisWindow());
    QVERIFY(std::memcmp(Samples.YFlt.data(), first.data(), sizeof first) == 0);
}

void TestEvaluation::raisingTheHighestHarmonicFillsTheRows() {
    View.XZoomFactorIndex = 3;
    ShowSet(FourierCoefficientSetSquareWave, NMax);
    const auto fresh = std::make_unique<TSamplesAndResults>(Samples);
    ShowSet(FourierCoefficientSetSquareWave, 5);
    Coefficients.N = NMax;
    Samples.HarmonicsGraphCount = GetHarmonicsGraphCount();
    CalculateHarmonics();
    CalculateFourierSeries();
    QVERIFY(std::memcmp(Samples.YFlt.data(), fresh->YFlt.data(), sizeof fresh->YFlt) == 0);
    QVERIFY(std::memcmp(Samples.YHarmonicsFlt.data(), fresh->YHarmonicsFlt.data(), sizeof fresh->YHarmonicsFlt) == 0);
}

void TestEvaluation::exactFunctions_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("j");
    QTest::addColumn<double>("expected");
    QTest::newRow("square at 0") << int(FourierCoefficientSetSquareWave) << 0 << 1.0;
    QTest::newRow("square at pi") << int(FourierCoefficientSetSquareWave) << 500 << 1.0;
    QTest::newRow("square after pi") << int(FourierCoefficientSetSquareWave) << 501 << -1.0;
    QTest::newRow("triangle at 0") << int(FourierCoefficientSetTriangle) << 0 << 0.0;
    QTest::newRow("triangle at pi/2") << int(FourierCoefficientSetTriangle) << 250 << 1.0;
    QTest::newRow("triangle at pi") << int(FourierCoefficientSetTriangle) << 500 << 0.0;
    QTest::newRow("triangle at 3pi/2") << int(FourierCoefficientSetTriangle) << 750 << -1.0;
    QTest::newRow("triangle at 2pi") << int(FourierCoefficientSetTriangle) << 1000 << 0.0;
    QTest::newRow("sawtooth at 0") << int(FourierCoefficientSetSawtooth) << 0 << -1.0;
    QTest::newRow("sawtooth at pi") << int(FourierCoefficientSetSawtooth) << 500 << 0.0;
    QTest::newRow("|sine| at 3pi/2") << int(FourierCoefficientSetSineAbsolute) << 750 << 1.0;
    QTest::newRow("cosine at pi") << int(FourierCoefficientSetCosine) << 500 << -1.0;
    QTest::newRow("sine at 3pi/2") << int(FourierCoefficientSetSine) << 750 << -1.0;
}

void TestEvaluation::exactFunctions() {
    QFETCH(int, set);
    QFETCH(int, j);
    QFETCH(double, expected);
    ShowSet(TFourierCoefficientSet(set), 5);
    QVERIFY2(std::abs(Samples.FFlt[j] - expected) < 1e-14, qPrintable(QString::number(Samples.FFlt[j], 'g', 17)));

    // The same function as an exact function, a period later too, with the mean of f² it claims: the
    // midpoint rule on 200000 points of one period.
    const TExactFunction *f = ExactFunction(TFourierCoefficientSet(set));
    QVERIFY(f);
    double value = 0;
    const double x = Samples.XFlt[j] + (j == 500 ? 0 : 2 * Pi);
    f->Evaluate(&x, &value, 1);
    QVERIFY2(std::abs(value - expected) < 1e-12, qPrintable(QString::number(value, 'g', 17)));
    constexpr int Points = 200000;
    double sum = 0;
    for (int k = 0; k < Points; ++k) {
        const double xk = (k + 0.5) * 2 * Pi / Points;
        f->Evaluate(&xk, &value, 1);
        sum += value * value;
    }
    QVERIFY(std::abs(sum / Points - f->MeanSquare()) < 1e-6);
    QVERIFY(!ExactFunction(FourierCoefficientSetUserFunction));
}

void TestEvaluation::yRangeBySet_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<double>("yMax");
    QTest::newRow("cosine") << int(FourierCoefficientSetCosine) << 1.0;
    QTest::newRow("sine") << int(FourierCoefficientSetSine) << 1.0;
    QTest::newRow("triangle") << int(FourierCoefficientSetTriangle) << 1.0;
    QTest::newRow("|sine|") << int(FourierCoefficientSetSineAbsolute) << 10 / (3 * Pi);
    QTest::newRow("sawtooth") << int(FourierCoefficientSetSawtooth) << 1.179;
    QTest::newRow("square") << int(FourierCoefficientSetSquareWave) << 4 / Pi;
}

void TestEvaluation::yRangeBySet() {
    QFETCH(int, set);
    QFETCH(double, yMax);
    Coefficients.FourierCoefficientSet = TFourierCoefficientSet(set);
    AssignFourierCoefficients(Coefficients.FourierCoefficientSet);
    Coefficients.N = 999;
    CalculateFourierSeries();
    QCOMPARE(Samples.YMax, yMax);
    QCOMPARE(Samples.YMin, -yMax);
}

void TestEvaluation::userSetRange() {
    ShowUserSet({}, 999);
    QCOMPARE(Samples.YMin, 0.0);
    QCOMPARE(Samples.YMax, 0.0);

    // The graph widens the range over the harmonic curves when it paints; the sum alone sets it here.
    ShowUserSet({{1, 0, 0.5}, {2, 1, 1}}, 1, 2);
    CalculateFourierSeries();
    QVERIFY(std::abs(Samples.YMax - 3) < 1e-12); // 2 · (0.5 + 1) at x = π/2
    QVERIFY(std::abs(Samples.YMin + 1) < 1e-12);
}

void TestEvaluation::approximationError_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("expected");
    // Parseval: the mean square of f − s is the mean square of f minus half the squares of the kept
    // amplitudes. For the square wave with N = 1 that is 1 − (4/π)²/2.
    QTest::newRow("cosine N=1") << int(FourierCoefficientSetCosine) << 1 << 1 << 0.0;
    QTest::newRow("cosine N=0") << int(FourierCoefficientSetCosine) << 0 << 1 << std::sqrt(0.5);
    QTest::newRow("sine N=0") << int(FourierCoefficientSetSine) << 0 << 1 << std::sqrt(0.5);
    QTest::newRow("square N=1") << int(FourierCoefficientSetSquareWave) << 1 << 1 << std::sqrt(1 - 8 / (Pi * Pi));
    QTest::newRow("square N=1 zoom 2") << int(FourierCoefficientSetSquareWave) << 1 << 2 << std::sqrt(1 - 8 / (Pi * Pi));
    // Sawtooth: mean square of x/π − 1 over a period is 1/3; each kept harmonic takes (2/π)²/(2i²).
    QTest::newRow("sawtooth N=1") << int(FourierCoefficientSetSawtooth) << 1 << 1 << std::sqrt(1.0 / 3 - 2 / (Pi * Pi));
    QTest::newRow("sawtooth N=1 zoom 2") << int(FourierCoefficientSetSawtooth) << 1 << 2 << std::sqrt(1.0 / 3 - 2 / (Pi * Pi));
}

void TestEvaluation::approximationError() {
    QFETCH(int, set);
    QFETCH(int, n);
    QFETCH(int, step);
    QFETCH(double, expected);
    View.XZoomFactorIndex = step;
    ShowSet(TFourierCoefficientSet(set), n);
    QVERIFY2(std::abs(Samples.ApproximationError - expected) < 1e-6,
             qPrintable(QString::number(Samples.ApproximationError, 'g', 12)));
}

void TestEvaluation::approximationErrorIsExact_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("step");
    const std::pair<TFourierCoefficientSet, const char *> sets[] = {
        {FourierCoefficientSetCosine, "cosine"},       {FourierCoefficientSetSine, "sine"},
        {FourierCoefficientSetSineAbsolute, "|sine|"}, {FourierCoefficientSetTriangle, "triangle"},
        {FourierCoefficientSetSawtooth, "sawtooth"},   {FourierCoefficientSetSquareWave, "square wave"}};
    for (const auto &[set, name] : sets)
        for (const int n : {1, 9, 99, 999})
            for (int step = 1; step <= 7; ++step)
                QTest::addRow("%s N=%d zoom step %d", name, n, step) << int(set) << n << step;
}

// The error over the interval the graph uses, [0, π/2] ([0, π] for the sawtooth) at zoom factor 1,
// half of that at zoom factor 2, the visible window at the others, within 1e-6 of the root-mean-square
// of f − s there, integrated in long double by Gauss–Legendre on panels short against s's oscillation
// (f is smooth on each of these intervals). Simpson's rule on the graph's samples is 86 % too large for
// the square wave at N = 999 (0.037517 for 0.020132).
void TestEvaluation::approximationErrorIsExact() {
    QFETCH(int, set);
    QFETCH(int, n);
    QFETCH(int, step);
    View.XZoomFactorIndex = step;
    ShowSet(TFourierCoefficientSet(set), n);
    using ClosedForms::PiL;
    constexpr long double Factors[] = {1, 2, 5, 10, 20, 50, 100};
    const bool sawtooth = set == FourierCoefficientSetSawtooth;
    const long double share = step == 1 ? (sawtooth ? 0.5L : 0.25L) : step == 2 ? (sawtooth ? 1 : 0.5L) : 1;
    const long double length = share * 2 * PiL / Factors[step - 1];
    auto f = [set](long double x) -> long double {
        switch (TFourierCoefficientSet(set)) {
        case FourierCoefficientSetCosine: return std::cos(x);
        case FourierCoefficientSetSine: return std::sin(x);
        case FourierCoefficientSetSineAbsolute: return std::abs(std::sin(x));
        case FourierCoefficientSetTriangle: return x <= PiL / 2 ? x / (PiL / 2) : 2 - x / (PiL / 2);
        case FourierCoefficientSetSawtooth: return x / PiL - 1;
        default: return 1; // the square wave on [0, π]
        }
    };
    const auto &c = Coefficients;
    auto deviationSquared = [&](long double x) {
        // cos kx and sin kx by rotating (cos x, sin x) k times, in long double.
        const long double c1 = std::cos(x), s1 = std::sin(x);
        long double ck = c1, sk = s1, s = c.A[0];
        for (int k = 1; k <= n; ++k) {
            s += c.A[k] * ck + c.B[k] * sk;
            const long double next = ck * c1 - sk * s1;
            sk = sk * c1 + ck * s1;
            ck = next;
        }
        const long double e = f(x) - c.ForeFactor * s;
        return e * e;
    };
    static const ClosedForms::TGaussLegendre quadrature;
    // 16 radians of the fastest oscillation per panel of 20 nodes: (8^40/40!) ≈ 2e-12 of error.
    const int panels = int(std::ceil(length * (2 * n + 2) / 16)) + 1;
    const double exact = double(std::sqrt(quadrature.Integrate(deviationSquared, 0, length, panels) / length));
    QVERIFY2(std::abs(Samples.ApproximationError - exact) <= 1e-6,
             qPrintable(QStringLiteral("%1 against %2").arg(Samples.ApproximationError, 0, 'f', 9).arg(exact, 0, 'f', 9)));
    const TErrorInterval interval = ApproximationErrorInterval();
    QVERIFY(std::abs(interval.Length - double(length)) <= 1e-15);
    QCOMPARE(interval.WholePeriod, step <= 2);
}

// A sum whose square is beyond the range of double has an infinite error, at every zoom step.
void TestEvaluation::approximationErrorOfAHugeSum() {
    for (const int step : {1, 3}) {
        View.XZoomFactorIndex = step;
        ShowSet(FourierCoefficientSetSquareWave, 3);
        Coefficients.B[1] = 1e300;
        CalculateApproximationError();
        QVERIFY2(std::isinf(Samples.ApproximationError), qPrintable(QString::number(Samples.ApproximationError)));
    }
}

// The start plans the error's transforms on a thread of its own while the first error may already be
// taken: the error is the same to the bit.
void TestEvaluation::errorWhilePlanningAhead() {
    View.XZoomFactorIndex = 1;
    ShowSet(FourierCoefficientSetSquareWave, 999);
    const double alone = Samples.ApproximationError;
    for (int round = 0; round < 20; ++round) {
        const Platform::TWorkAhead planning(PlanApproximationError);
        CalculateApproximationError();
        QCOMPARE(Samples.ApproximationError, alone);
    }
}

void TestEvaluation::userSetKeepsFunctionAndError() {
    ShowSet(FourierCoefficientSetTriangle, 3);
    const TSampleValues f = Samples.FFlt;
    const double error = Samples.ApproximationError;
    ShowUserSet({{2, 2, 1}}, 5);
    QVERIFY(Samples.FFlt == f);
    QCOMPARE(Samples.ApproximationError, error);
}

void TestEvaluation::harmonicCounts_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("effective");
    QTest::addColumn<int>("potential");
    QTest::newRow("square N=999") << int(FourierCoefficientSetSquareWave) << 999 << 10 << 10 << 10 << 12;
    QTest::newRow("square N=19") << int(FourierCoefficientSetSquareWave) << 19 << 10 << 10 << 10 << 10;
    QTest::newRow("square N=17") << int(FourierCoefficientSetSquareWave) << 17 << 10 << 9 << 10 << 9;
    QTest::newRow("square N=0") << int(FourierCoefficientSetSquareWave) << 0 << 10 << 0 << 10 << 0;
    QTest::newRow("limit 0") << int(FourierCoefficientSetSawtooth) << 999 << 0 << 0 << 10 << 0;
    QTest::newRow("|sine| N=999 limit 3") << int(FourierCoefficientSetSineAbsolute) << 999 << 3 << 3 << 3 << 5;
    QTest::newRow("user pairs limit 3") << int(FourierCoefficientSetUserFunction) << 999 << 3 << 4 << 4 << 4;
    QTest::newRow("user pairs limit 10") << int(FourierCoefficientSetUserFunction) << 999 << 10 << 4 << 10 << 4;
}

// The user-defined rows have a[1], b[1], a[2], b[2] non-zero, and the constant term, which never counts.
void TestEvaluation::harmonicCounts() {
    QFETCH(int, set);
    QFETCH(int, n);
    QFETCH(int, maxCount);
    QFETCH(int, count);
    QFETCH(int, effective);
    QFETCH(int, potential);
    Settings.MaxHarmonicsGraphCount = maxCount;
    if (set == FourierCoefficientSetUserFunction)
        ShowUserSet({{1, 0, 9}, {1, 1, 1}, {2, 1, 2}, {1, 2, 3}, {2, 2, 4}}, n);
    else
        ShowSet(TFourierCoefficientSet(set), n);
    QCOMPARE(Samples.HarmonicsGraphCount, count);
    QCOMPARE(Samples.EffectiveMaxHarmonicsGraphCount, effective);
    QCOMPARE(GetPotentialHarmonicsGraphCount(), potential);
    QVERIFY(Samples.HarmonicsGraphCount <= maxCount + 1);
}

void TestEvaluation::harmonicCurves() {
    Settings.MaxHarmonicsGraphCount = 3;
    ShowUserSet({{1, 0, 9}, {1, 1, 0.5}, {2, 3, -2}, {1, 4, 1}, {2, 4, 0.25}, {2, 6, 7}}, 999, 3);
    QCOMPARE(Samples.HarmonicsGraphCount, 4); // the limit is tested after both terms of harmonic 4
    const int cols[] = {0, 1, 2, 1, 2};
    const int rows[] = {0, 2, 4, 5, 5};
    const double amplitudes[] = {0, 0.5, -2, 1, 0.25};
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(Samples.HarmonicsGraphCol[k], cols[k]);
        QCOMPARE(Samples.HarmonicsGraphRow[k], rows[k]);
        const int i = rows[k] - 1;
        for (int j : {0, 123, 1000}) {
            const double x = Samples.XFlt[j];
            const double wave = cols[k] == 1 ? std::cos(i * x) : std::sin(i * x);
            QVERIFY(std::abs(Samples.YHarmonicsFlt[k][j] - 3 * amplitudes[k] * wave) < 1e-12);
        }
    }
}

QTEST_GUILESS_MAIN(TestEvaluation)
#include "test_evaluation.moc"
