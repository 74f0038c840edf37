// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers the program prints for a typed function, against closed forms worked out in the test in
// long double (closedforms.h): the coefficients the grid shows with ten decimals, E(N) at N = 1, 9, 99
// and 999, the fitted slope and the overshoot, for a table of functions that are smooth, have kinks, or
// jump in several ways; and √x, whose singularity the program cannot take out, no worse than 1e-6.
#include "closedforms.h"
#include "testsupport.h"
#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/engine/convergence.h"
#include "unitfunction/engine/userfunction.h"

#include <QTest>

#include <cmath>
#include <map>
#include <numbers>

using namespace ClosedForms;

namespace {

constexpr long double P = PiL;

// The table: each function as the program reads the formula, and as pieces.
const std::vector<TPiecewiseFunction> &Functions() {
    static const std::vector<TPiecewiseFunction> functions{
        {"cos(x)", {{0, 2 * P, CosineTerms(1, 1)}}, true},
        {"sin(x)", {{0, 2 * P, SineTerms(1, 1)}}, true},
        {"cos(3*x - 1)", {{0, 2 * P, Join({CosineTerms(std::cos(1.0L), 3), SineTerms(std::sin(1.0L), 3)})}}, true},
        {"abs(sin(x))", {{0, P, SineTerms(1, 1)}, {P, 2 * P, SineTerms(-1, 1)}}},
        {"x <= pi/2 ? 2*x/pi : x <= 3*pi/2 ? 2 - 2*x/pi : 2*x/pi - 4",
         {{0, P / 2, {Polynomial(2 / P, 1)}},
          {P / 2, 3 * P / 2, {Polynomial(2, 0), Polynomial(-2 / P, 1)}},
          {3 * P / 2, 2 * P, {Polynomial(-4, 0), Polynomial(2 / P, 1)}}}},
        {"x/pi - 1", {{0, 2 * P, {Polynomial(-1, 0), Polynomial(1 / P, 1)}}}},
        {"x < pi ? 1 : -1", {{0, P, {Polynomial(1, 0)}}, {P, 2 * P, {Polynomial(-1, 0)}}}},
        {"x^2", {{0, 2 * P, {Polynomial(1, 2)}}}},
        {"x*(2*pi-x)", {{0, 2 * P, {Polynomial(2 * P, 1), Polynomial(-1, 2)}}}},
        {"exp(x)", {{0, 2 * P, {Exponential(1, 1)}}}},
        {"x < pi ? sin(x) : 0", {{0, P, SineTerms(1, 1)}}},
        {"x < 2 ? x^3 : 8 - x", {{0, 2, {Polynomial(1, 3)}}, {2, 2 * P, {Polynomial(8, 0), Polynomial(-1, 1)}}}},
        {"exp(-x)*cos(3*x)", {{0, 2 * P, DampedCosineTerms(1, -1, 3)}}},
        {"x < 1 ? exp(x) : x < 4 ? cos(2*x) : 0.5",
         {{0, 1, {Exponential(1, 1)}}, {1, 4, CosineTerms(1, 2)}, {4, 2 * P, {Polynomial(0.5, 0)}}}},
        {"abs(x - 2) < 0.5 ? 1 : 0", {{1.5, 2.5, {Polynomial(1, 0)}}}},
        {"x < 2 ? x : x - 3", {{0, 2, {Polynomial(1, 1)}}, {2, 2 * P, {Polynomial(-3, 0), Polynomial(1, 1)}}}},
        {"x < pi ? x : 0", {{0, P, {Polynomial(1, 1)}}}},
        {"exp(1.2*x)", {{0, 2 * P, {Exponential(1, 1.2L)}}}},
        {"x^4", {{0, 2 * P, {Polynomial(1, 4)}}}},
        {"x < 2.5 ? 3*x^3 : 0", {{0, 2.5L, {Polynomial(3, 3)}}}},
        {"x < 1 ? x^2 : 2*x - 1", {{0, 1, {Polynomial(1, 2)}}, {1, 2 * P, {Polynomial(-1, 0), Polynomial(2, 1)}}}},
        {"exp(x/2)*sin(3*x)", {{0, 2 * P, Join({{{TComplex(0, -0.5L), 0, TComplex(0.5L, 3)}, {TComplex(0, 0.5L), 0, TComplex(0.5L, -3)}}})}}},
        {"x < 3 ? sin(x) : sin(x) + 0.001", {{0, 3, SineTerms(1, 1)}, {3, 2 * P, Join({SineTerms(1, 1), {Polynomial(0.001L, 0)}})}}},
    };
    return functions;
}

// The exact values a function's rows need, worked out once.
struct TExact {
    std::vector<long double> A, B;
    std::vector<long double> Tail; // Σ_{k>n} energies, n = 0..999
    long double FMax = -HUGE_VALL;
    long double FMin = HUGE_VALL;
};

// f's extremes: each piece sampled densely with both its ends (as limits from inside), the best
// interior sample refined by golden sections.
void FindExtremes(const TPiecewiseFunction &f, TExact &e) {
    for (const TPiece &piece : f.Pieces) {
        auto at = [&piece](long double x) {
            TComplex sum = 0;
            for (const TTerm &term : piece.Terms)
                sum += term.Gamma * std::pow(x, term.Power) * std::exp(term.Lambda * x);
            return sum.real();
        };
        for (const long double sign : {1.0L, -1.0L}) {
            constexpr int Samples = 4000;
            const long double step = (piece.To - piece.From) / Samples;
            int best = 0;
            for (int i = 0; i <= Samples; ++i)
                if (sign * at(piece.From + i * step) > sign * at(piece.From + best * step))
                    best = i;
            long double lo = piece.From + std::max(best - 1, 0) * step;
            long double hi = piece.From + std::min(best + 1, Samples) * step;
            for (int iteration = 0; iteration < 100; ++iteration) {
                const long double m1 = lo + (hi - lo) * 0.382L;
                const long double m2 = lo + (hi - lo) * 0.618L;
                (sign * at(m1) > sign * at(m2) ? hi : lo) = sign * at(m1) > sign * at(m2) ? m2 : m1;
            }
            const long double value = at((lo + hi) / 2);
            e.FMax = std::max({e.FMax, value, at(piece.From), at(piece.To)});
            e.FMin = std::min({e.FMin, value, at(piece.From), at(piece.To)});
        }
    }
    // Where no piece covers, f is 0.
    long double covered = 0;
    for (const TPiece &piece : f.Pieces)
        covered += piece.To - piece.From;
    if (covered < 2 * P - 1e-12L) {
        e.FMax = std::max(e.FMax, 0.0L);
        e.FMin = std::min(e.FMin, 0.0L);
    }
}

const TExact &Exact(int row) {
    static std::map<int, TExact> exact;
    auto found = exact.find(row);
    if (found != exact.end())
        return found->second;
    const TPiecewiseFunction &f = Functions()[std::size_t(row)];
    TExact &e = exact[row];
    for (int k = 0; k <= NMax; ++k) {
        e.A.push_back(f.A(k));
        e.B.push_back(f.B(k));
    }
    e.Tail = f.TailEnergies(NMax);
    FindExtremes(f, e);
    return e;
}

TUserFunction Made(const QString &formula) {
    auto made = MakeFormulaFunction(formula, TFormulaNotation::DecimalPoint);
    if (std::holds_alternative<TFormulaError>(made))
        qFatal("the formula %s was refused", qPrintable(formula));
    return std::get<TUserFunction>(made);
}

// The user-defined set made from a row's formula, shown with highest harmonic n, and the window's
// numbers for it; the row's exact values.
const TExact &ShowRow(int row, int n) {
    MakeUserDefinedSet(Made(Functions()[std::size_t(row)].Formula));
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, n);
    ForgetAnalysisResults();
    UpdateAnalysisResults();
    return Exact(row);
}

// s_n of the exact coefficients and its first two derivatives at x, in long double.
struct TSumPoint {
    long double S = 0, D1 = 0, D2 = 0;
};
TSumPoint ExactSum(const TExact &e, int n, long double x) {
    TSumPoint p;
    p.S = e.A[0];
    for (int k = 1; k <= n; ++k) {
        const long double c = std::cos(k * x), s = std::sin(k * x);
        const long double value = e.A[std::size_t(k)] * c + e.B[std::size_t(k)] * s;
        p.S += value;
        p.D1 += k * (e.B[std::size_t(k)] * c - e.A[std::size_t(k)] * s);
        p.D2 -= (long double)k * k * value;
    }
    return p;
}

void AddRows(const char *suffix, const std::vector<int> &ns, bool withSmooth = true) {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("n");
    for (std::size_t row = 0; row < Functions().size(); ++row) {
        if (!withSmooth && Functions()[row].Smooth)
            continue;
        for (const int n : ns)
            QTest::addRow("%s%s N=%d", qPrintable(Functions()[row].Formula), suffix, n) << int(row) << n;
    }
}

} // namespace

class TestClosedForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        InitializeMainModule();
        InitializeAnalysisModule();
    }
    void init() { TestSupport::StartFresh(); }

    void coefficients_data();
    void coefficients();
    void rmsError_data();
    void rmsError();
    void slope_data();
    void slope();
    void overshoot_data();
    void overshoot();
    void squareRootNoWorse();
};

void TestClosedForms::coefficients_data() { AddRows("", {NMax}); }

// Every printed digit true: a[i] and b[i] for i = 0..999 within 5e-11 of the closed form.
void TestClosedForms::coefficients() {
    QFETCH(int, row);
    const TExact &e = Exact(row);
    const TUserFunction made = Made(Functions()[std::size_t(row)].Formula);
    long double worst = 0;
    int worstIndex = 0;
    for (int k = 0; k <= NMax; ++k) {
        for (const long double deviation : {std::abs(made.Coefficients.A[k] - e.A[std::size_t(k)]),
                                            std::abs(made.Coefficients.B[k] - e.B[std::size_t(k)])}) {
            if (deviation > worst) {
                worst = deviation;
                worstIndex = k;
            }
        }
    }
    QVERIFY2(worst <= 5e-11L, qPrintable(QStringLiteral("deviation %1 at k = %2").arg(double(worst)).arg(worstIndex)));
    // The mean square is the energy of every harmonic.
    const long double meanSquare = Functions()[std::size_t(row)].MeanSquare();
    QVERIFY2(std::abs(made.Coefficients.MeanSquare - meanSquare) <= 1e-10L * meanSquare,
             qPrintable(QString::number(double(made.Coefficients.MeanSquare - meanSquare))));
}

void TestClosedForms::rmsError_data() { AddRows("", {1, 9, 99, NMax}); }

// E(N) within 0.1 % wherever it is at least 1e-12 of max |f|, and said to be unresolved below that.
void TestClosedForms::rmsError() {
    QFETCH(int, row);
    QFETCH(int, n);
    const TExact &e = ShowRow(row, n);
    const TAnalysisResults &r = AnalysisResults;
    const double exact = double(std::sqrt(e.Tail[std::size_t(n)]));
    const double floor = 1e-12 * double(std::max(e.FMax, -e.FMin));
    QVERIFY(r.FunctionKnown);
    if (exact >= floor) {
        QVERIFY2(std::abs(r.Error - exact) <= 1e-3 * exact,
                 qPrintable(QStringLiteral("E(%1) = %2, exact %3").arg(n).arg(r.Error, 0, 'g', 10).arg(exact, 0, 'g', 10)));
        QVERIFY(r.Resolved(r.Error));
    } else {
        QVERIFY2(!r.Resolved(r.Error), qPrintable(QStringLiteral("E(%1) = %2 said to be resolved").arg(n).arg(r.Error)));
    }
}

void TestClosedForms::slope_data() { AddRows("", {NMax}); }

// The slope fitted over the resolved E(n), n = 500..999, against the same fit to the exact values; no
// slope where fewer than two are resolved.
void TestClosedForms::slope() {
    QFETCH(int, row);
    QFETCH(int, n);
    const TExact &e = ShowRow(row, n);
    const TAnalysisResults &r = AnalysisResults;
    const long double floor = 1e-12L * std::max(e.FMax, -e.FMin);
    long double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int count = 0;
    for (int k = (n + 1) / 2; k <= n; ++k) {
        const long double ek = std::sqrt(e.Tail[std::size_t(k)]);
        if (ek < floor)
            continue;
        const long double x = std::log((long double)k), y = std::log(ek);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++count;
    }
    if (count < MinSlopePoints) {
        QVERIFY(!r.Slope.Valid);
        QVERIFY(r.Slope.Unresolved);
        return;
    }
    const long double exact = (count * sxy - sx * sy) / (count * sxx - sx * sx);
    QVERIFY(r.Slope.Valid);
    QVERIFY2(std::abs(r.Slope.Slope - exact) <= 1e-4L,
             qPrintable(QStringLiteral("n^%1 against n^%2").arg(r.Slope.Slope, 0, 'f', 6).arg(double(exact), 0, 'f', 6)));
}

void TestClosedForms::overshoot_data() { AddRows("", {9, 99, NMax}, false); }

// The largest value of s_N over the whole period: the exact s_N on a grid of 32 points per period of
// its highest harmonic, every local maximum within reach of the largest refined by Newton's iteration
// in long double. The program's value within 1e-4 of it, its place within 1e-4 rad (or at another peak
// no more than 1e-4 lower), its percentage of f's swing within 1e-4 of the exact one.
void TestClosedForms::overshoot() {
    QFETCH(int, row);
    QFETCH(int, n);
    const TExact &e = ShowRow(row, n);
    const TOvershoot &o = AnalysisResults.Overshoot;
    QVERIFY(o.Valid);
    // The grid in double, with cos and sin of 2πi/m from a table (exact to rounding at every k).
    const int m = 32 * (n + 1);
    const long double h = 2 * P / m;
    std::vector<double> cosTable(static_cast<std::size_t>(m));
    std::vector<double> sinTable(static_cast<std::size_t>(m));
    std::vector<double> s(static_cast<std::size_t>(m), double(e.A[0]));
    for (int i = 0; i < m; ++i) {
        cosTable[std::size_t(i)] = double(std::cos(i * h));
        sinTable[std::size_t(i)] = double(std::sin(i * h));
    }
    long double curvature = 0; // max |s''| ≤ Σ k² √(a² + b²)
    for (int k = 1; k <= n; ++k) {
        const double a = double(e.A[std::size_t(k)]), b = double(e.B[std::size_t(k)]);
        curvature += (long double)k * k * std::hypot(e.A[std::size_t(k)], e.B[std::size_t(k)]);
        for (int j = 0, i = 0; j < m; ++j, i = (i + k) % m)
            s[std::size_t(j)] += a * cosTable[std::size_t(i)] + b * sinTable[std::size_t(i)];
    }
    const double largest = *std::max_element(s.begin(), s.end());
    const double reach = double(h * h / 8 * curvature) * 1.01 + 1e-9;
    std::vector<std::pair<long double, long double>> peaks; // value, place
    for (int j = 0; j < m; ++j) {
        const double v = s[std::size_t(j)];
        if (v < s[std::size_t((j + 1) % m)] || v < s[std::size_t((j + m - 1) % m)] || v < largest - reach)
            continue;
        long double x = j * h;
        for (int iteration = 0; iteration < 30; ++iteration) {
            const TSumPoint p = ExactSum(e, n, x);
            if (p.D2 >= 0)
                break;
            x -= std::clamp(p.D1 / p.D2, -h, h);
        }
        peaks.emplace_back(ExactSum(e, n, x).S, x);
    }
    std::sort(peaks.begin(), peaks.end(), [](const auto &p, const auto &q) { return p.first > q.first; });
    QVERIFY(!peaks.empty());
    const long double peak = peaks.front().first;
    QVERIFY2(std::abs(o.Peak - peak) <= 1e-4L,
             qPrintable(QStringLiteral("peak %1, exact %2").arg(o.Peak, 0, 'f', 8).arg(double(peak), 0, 'f', 8)));
    auto distance = [](long double x, long double y) {
        const long double d = std::fmod(std::abs(x - y), 2 * P);
        return std::min(d, 2 * P - d);
    };
    const bool atAPeak = std::any_of(peaks.begin(), peaks.end(), [&](const auto &p) {
        return p.first >= peak - 1e-4L && distance(o.X, p.second) <= 1e-4L;
    });
    QVERIFY2(atAPeak, qPrintable(QStringLiteral("at x = %1, the peak is at %2").arg(o.X, 0, 'f', 6)
                                     .arg(double(peaks.front().second), 0, 'f', 6)));
    const long double swing = e.FMax - e.FMin;
    const long double percent = std::max(0.0L, (peak - e.FMax) / swing * 100);
    QVERIFY2(std::abs(o.Percent - percent) <= 1e-4L * 100 / swing + 1e-6L,
             qPrintable(QStringLiteral("%1 % against %2 %").arg(o.Percent, 0, 'f', 6).arg(double(percent), 0, 'f', 6)));
}

// √x on [0, 2π): a jump of −√(2π) at 0, where beside it the slope is infinite. The program cannot take
// that out; its coefficients stay within 1e-6 all the same. The closed form is ∫ √x e^(−ikx) dx =
// ∫ 2u² e^(−iku²) du over u in [0, √(2π)], smooth, by Gauss–Legendre on panels short against its
// oscillation.
void TestClosedForms::squareRootNoWorse() {
    const TUserFunction made = Made("sqrt(x)");
    const TGaussLegendre quadrature;
    const long double end = std::sqrt(2 * P);
    for (const int k : {0, 1, 2, 10, 100, 500, 999}) {
        const TComplex integral = quadrature.Integrate(
            [k](long double u) { return 2 * u * u * std::exp(TComplex(0, -k * u * u)); }, 0, end, 40 + 4 * k);
        const TComplex c = integral / (2 * P);
        const long double a = k == 0 ? c.real() : 2 * c.real();
        const long double b = k == 0 ? 0 : -2 * c.imag();
        QVERIFY2(std::abs(made.Coefficients.A[k] - a) <= 1e-6L && std::abs(made.Coefficients.B[k] - b) <= 1e-6L,
                 qPrintable(QStringLiteral("k = %1: %2, %3 against %4, %5").arg(k).arg(made.Coefficients.A[k])
                                .arg(made.Coefficients.B[k]).arg(double(a)).arg(double(b))));
    }
}

QTEST_GUILESS_MAIN(TestClosedForms)
#include "test_closedforms.moc"
