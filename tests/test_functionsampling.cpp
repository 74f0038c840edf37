// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the function module's computation: typed formulas against coefficients known in closed form
// (the six presets as the program assigns them, x², a pulse, a shifted cosine, a ramp with a jump),
// their mean squares, the drawn function and its columns, and the user-defined set made from a
// function: f drawn by the evaluation, the error over the whole window, and f forgotten again.
#include "unitmain/engine/coefficientfile.h"
#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/exactfunction.h"
#include "unitfunction/engine/functiondrawing.h"
#include "unitfunction/engine/functionsampling.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/state.h"
#include "testsupport.h"
#include "unitfunction/engine/userfunction.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;

// Coefficients as c·a[i], c·b[i] for i = 0..999.
struct TExpected {
    TCoefficients A{};
    TCoefficients B{};
};
using TExpectedFunction = std::function<TExpected()>;

TExpected OfPreset(TFourierCoefficientSet set) {
    TestSupport::StartFresh();
    AssignFourierCoefficients(set);
    TExpected e;
    for (int i = 0; i <= NMax; ++i) {
        e.A[i] = Coefficients.ForeFactor * Coefficients.A[i];
        e.B[i] = i == 0 ? 0 : Coefficients.ForeFactor * Coefficients.B[i];
    }
    return e;
}

TExpected OfFormula(const std::function<void(int, double &, double &)> &coefficient) {
    TExpected e;
    for (int i = 0; i <= NMax; ++i)
        coefficient(i, e.A[i], e.B[i]);
    return e;
}

TUserFunction Made(const QString &formula, TPeriodInterval interval = TPeriodInterval::ZeroToTwoPi) {
    auto made = MakeFormulaFunction(formula, TFormulaNotation::DecimalPoint, interval);
    if (auto *error = std::get_if<TFormulaError>(&made))
        qFatal("the formula %s was refused: %s", qPrintable(formula), qPrintable(FormulaErrorText(*error, English)));
    return std::get<TUserFunction>(made);
}
} // namespace

Q_DECLARE_METATYPE(TExpectedFunction)

class TestFunctionSampling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeMainModule(); }
    void init() { TestSupport::StartFresh(); }

    void coefficients_data();
    void coefficients();
    void meanSquare_data();
    void meanSquare();
    void evaluatesOverThePeriod();
    void notFiniteOrTooLarge_data();
    void notFiniteOrTooLarge();
    void drawingJoinsUndrawnColumns();
    void drawingReplacesAndHoldsColumns();
    void drawnCoefficientsInClosedForm();
    void userSetFromFunction();
    void errorOverTheWholeWindow_data();
    void errorOverTheWholeWindow();
    void functionForgotten();
};

// Rows: a formula and its coefficients. The presets' rows compare with what the program assigns for
// the preset (c = 1 for the user-defined set, so c·a[i] and c·b[i]).
void TestFunctionSampling::coefficients_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("interval"); // TPeriodInterval the formula is read on
    QTest::addColumn<TExpectedFunction>("expected");
    const int zeroToTwoPi = int(TPeriodInterval::ZeroToTwoPi);
    const int minusPiToPi = int(TPeriodInterval::MinusPiToPi);
    auto preset = [](TFourierCoefficientSet set) { return TExpectedFunction([set] { return OfPreset(set); }); };
    QTest::newRow("cosine") << "cos(x)" << zeroToTwoPi << preset(FourierCoefficientSetCosine);
    QTest::newRow("sine") << "sin(x)" << zeroToTwoPi << preset(FourierCoefficientSetSine);
    QTest::newRow("|sine|") << "abs(sin(x))" << zeroToTwoPi << preset(FourierCoefficientSetSineAbsolute);
    QTest::newRow("triangle") << "x <= pi/2 ? 2*x/pi : x <= 3*pi/2 ? 2 - 2*x/pi : 2*x/pi - 4" << zeroToTwoPi
                              << preset(FourierCoefficientSetTriangle);
    QTest::newRow("sawtooth") << "x/pi - 1" << zeroToTwoPi << preset(FourierCoefficientSetSawtooth);
    QTest::newRow("square wave") << "x < pi ? 1 : -1" << zeroToTwoPi << preset(FourierCoefficientSetSquareWave);
    QTest::newRow("square wave, value 0 at the jumps") << "sign(pi - x)" << zeroToTwoPi << preset(FourierCoefficientSetSquareWave);
    QTest::newRow("square wave by mod") << "mod(x, 2*pi) <= pi ? 1 : -1" << zeroToTwoPi << preset(FourierCoefficientSetSquareWave);
    // x² on [0, 2π): a0 = 4π²/3, a[i] = 4/i², b[i] = −4π/i; it jumps by −4π² at the period's end.
    QTest::newRow("x^2") << "x^2" << zeroToTwoPi << TExpectedFunction([] {
        return OfFormula([](int i, double &a, double &b) {
            a = i == 0 ? 4 * Pi * Pi / 3 : 4.0 / (double(i) * i);
            b = i == 0 ? 0 : -4 * Pi / i;
        });
    });
    // 1 on (1.5, 2.5), jumps between sample points: a[i] = (sin 2.5i − sin 1.5i)/(πi), b[i] = (cos 1.5i − cos 2.5i)/(πi).
    QTest::newRow("pulse") << "abs(x - 2) < 0.5 ? 1 : 0" << zeroToTwoPi << TExpectedFunction([] {
        return OfFormula([](int i, double &a, double &b) {
            a = i == 0 ? 1 / (2 * Pi) : (std::sin(2.5 * i) - std::sin(1.5 * i)) / (Pi * i);
            b = i == 0 ? 0 : (std::cos(1.5 * i) - std::cos(2.5 * i)) / (Pi * i);
        });
    });
    // cos(3x − 1) = cos 1 · cos 3x + sin 1 · sin 3x.
    QTest::newRow("shifted cosine") << "cos(3*x - 1)" << zeroToTwoPi << TExpectedFunction([] {
        return OfFormula([](int i, double &a, double &b) {
            a = i == 3 ? std::cos(1.0) : 0;
            b = i == 3 ? std::sin(1.0) : 0;
        });
    });
    // x − 3·[x ≥ 2]: a slope on both sides of a jump off the sample grid.
    QTest::newRow("ramp with a jump") << "x < 2 ? x : x - 3" << zeroToTwoPi << TExpectedFunction([] {
        return OfFormula([](int i, double &a, double &b) {
            if (i == 0) {
                a = Pi - 3 * (2 * Pi - 2) / (2 * Pi);
                b = 0;
                return;
            }
            a = 3 * std::sin(2.0 * i) / (Pi * i);
            b = -2.0 / i - 3 * (std::cos(2.0 * i) - 1) / (Pi * i);
        });
    });
    // Read on [−π, π), the textbooks' functions: |x| = π/2 − (4/π) Σ_{odd i} cos(ix)/i², continuous with
    // kinks at 0 and ±π, and x² = π²/3 + 4 Σ (−1)^i cos(ix)/i², with kinks at ±π; both even, no b[i].
    QTest::newRow("|x| on [-pi, pi)") << "abs(x)" << minusPiToPi << TExpectedFunction([] {
        return OfFormula([](int i, double &a, double &b) {
            a = i == 0 ? Pi / 2 : i % 2 == 1 ? -4 / (Pi * i * i) : 0;
            b = 0;
        });
    });
    QTest::newRow("x^2 on [-pi, pi)") << "x^2" << minusPiToPi << TExpectedFunction([] {
        return OfFormula([](int i, double &a, double &b) {
            a = i == 0 ? Pi * Pi / 3 : (i % 2 == 0 ? 4.0 : -4.0) / (double(i) * i);
            b = 0;
        });
    });
    // The same text read on [0, 2π) is the designed ramp: x, with its jump at the period's end.
    QTest::newRow("|x| on [0, 2pi)") << "abs(x)" << zeroToTwoPi << TExpectedFunction([] {
        return OfFormula([](int i, double &a, double &b) {
            a = i == 0 ? Pi : 0;
            b = i == 0 ? 0 : -2.0 / i;
        });
    });
    // A jump at 0 in the middle of the period: the square wave −1, +1 has b[i] = 4/(πi) for odd i.
    QTest::newRow("sign on [-pi, pi)") << "x < 0 ? -1 : 1" << minusPiToPi << preset(FourierCoefficientSetSquareWave);
}

void TestFunctionSampling::coefficients() {
    QFETCH(QString, formula);
    QFETCH(int, interval);
    QFETCH(TExpectedFunction, expected);
    const TExpected e = expected();
    const TUserFunction made = Made(formula, TPeriodInterval(interval));
    double worst = 0;
    int worstIndex = 0;
    for (int i = 0; i <= NMax; ++i) {
        for (double deviation : {std::abs(made.Coefficients.A[i] - e.A[i]), std::abs(made.Coefficients.B[i] - e.B[i])}) {
            if (deviation > worst) {
                worst = deviation;
                worstIndex = i;
            }
        }
    }
    QVERIFY2(worst <= 1e-6, qPrintable(QStringLiteral("deviation %1 at i = %2").arg(worst).arg(worstIndex)));
    QCOMPARE(made.Coefficients.B[0], 0.0);
}

void TestFunctionSampling::meanSquare_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("meanSquare");
    // The presets' own values, from their exact functions.
    QTest::newRow("|sine|") << "abs(sin(x))" << ExactFunction(FourierCoefficientSetSineAbsolute)->MeanSquare();
    QTest::newRow("sawtooth") << "x/pi - 1" << ExactFunction(FourierCoefficientSetSawtooth)->MeanSquare();
    QTest::newRow("square wave") << "x < pi ? 1 : -1" << ExactFunction(FourierCoefficientSetSquareWave)->MeanSquare();
    QTest::newRow("triangle") << "x <= pi/2 ? 2*x/pi : x <= 3*pi/2 ? 2 - 2*x/pi : 2*x/pi - 4"
                              << ExactFunction(FourierCoefficientSetTriangle)->MeanSquare();
    // (1/2π) ∫ x⁴ = (2π)⁴/5; a pulse of width 1 and height 3: 9/(2π).
    QTest::newRow("x^2") << "x^2" << std::pow(2 * Pi, 4) / 5;
    QTest::newRow("pulse") << "abs(x - 2) < 0.5 ? 3 : 0" << 9 / (2 * Pi);
    QTest::newRow("constant") << "-2" << 4.0;
}

void TestFunctionSampling::meanSquare() {
    QFETCH(QString, formula);
    QFETCH(double, meanSquare);
    const TUserFunction made = Made(formula);
    QVERIFY2(std::abs(made.Function->MeanSquare() - meanSquare) <= 1e-8 * std::max(1.0, meanSquare),
             qPrintable(QStringLiteral("%1 instead of %2").arg(made.Function->MeanSquare(), 0, 'g', 15).arg(meanSquare, 0, 'g', 15)));
    QCOMPARE(made.Coefficients.MeanSquare, made.Function->MeanSquare());
}

// f repeats with period 2π: the formula is read on [0, 2π) only.
void TestFunctionSampling::evaluatesOverThePeriod() {
    const TUserFunction made = Made("x");
    const double x[] = {0, 1, 2 * Pi, 2 * Pi + 1, -1, -2 * Pi, 1000 * Pi + 0.5};
    double f[std::size(x)];
    made.Function->Evaluate(x, f, int(std::size(x)));
    QCOMPARE(f[0], 0.0);
    QCOMPARE(f[1], 1.0);
    QCOMPARE(f[2], 0.0);
    QVERIFY(std::abs(f[3] - 1) < 1e-12);
    QVERIFY(std::abs(f[4] - (2 * Pi - 1)) < 1e-12);
    QCOMPARE(f[5], 0.0);
    QVERIFY(std::abs(f[6] - 0.5) < 1e-9);
    QCOMPARE(made.Function->Name(English), QString("f(x) = x"));
    QCOMPARE(made.Function->Interval(), TPeriodInterval::ZeroToTwoPi);

    // Read on [−π, π): x itself from −π up to π, repeated; the name says so.
    const TUserFunction centred = Made("x", TPeriodInterval::MinusPiToPi);
    centred.Function->Evaluate(x, f, int(std::size(x)));
    QCOMPARE(f[0], 0.0);
    QCOMPARE(f[1], 1.0);
    QVERIFY(std::abs(f[2]) < 1e-12);
    QVERIFY(std::abs(f[3] - 1) < 1e-12);
    QCOMPARE(f[4], -1.0);
    QVERIFY(std::abs(f[5]) < 1e-12);
    QVERIFY(std::abs(f[6] - 0.5) < 1e-9);
    const double edges[] = {-Pi, Pi, 4.0};
    centred.Function->Evaluate(edges, f, 3);
    QCOMPARE(f[0], -Pi);
    QCOMPARE(f[1], -Pi); // π is the next period's −π
    QVERIFY(std::abs(f[2] - (4 - 2 * Pi)) < 1e-12);
    QCOMPARE(centred.Function->Interval(), TPeriodInterval::MinusPiToPi);
    QCOMPARE(centred.Function->Name(English), QString::fromUtf8("f(x) = x on [−π, π)"));
    QCOMPARE(centred.Function->Name(German), QString::fromUtf8("f(x) = x auf [−π, π)"));
}

void TestFunctionSampling::notFiniteOrTooLarge_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("centred"); // read on [−π, π)
    QTest::newRow("1/x") << "1/x" << int(TFormulaErrorKind::NotFinite) << 0.0 << false;
    QTest::newRow("division by zero") << "1/0" << int(TFormulaErrorKind::NotFinite) << 0.0 << false;
    QTest::newRow("0^-1") << "0^-1" << int(TFormulaErrorKind::NotFinite) << 0.0 << false;
    QTest::newRow("sqrt(-1)") << "sqrt(-1)" << int(TFormulaErrorKind::NotFinite) << 0.0 << false;
    QTest::newRow("ln of a negative") << "ln(x - pi)" << int(TFormulaErrorKind::NotFinite) << 0.0 << false;
    QTest::newRow("pole at pi") << "1/(x - pi)" << int(TFormulaErrorKind::NotFinite) << Pi << false;
    QTest::newRow("huge") << "1e300*x" << int(TFormulaErrorKind::TooLarge) << 2 * Pi / FunctionSampleCount << false;
    // On [−π, π) the place is named where the formula is read: −π/2, not 3π/2.
    QTest::newRow("pole at -pi/2, read on [-pi, pi)")
        << "1/(x + pi/2)" << int(TFormulaErrorKind::NotFinite) << -Pi / 2 << true;
}

void TestFunctionSampling::notFiniteOrTooLarge() {
    QFETCH(QString, formula);
    QFETCH(int, kind);
    QFETCH(double, x);
    QFETCH(bool, centred);
    auto made = MakeFormulaFunction(formula, TFormulaNotation::DecimalPoint,
                                    centred ? TPeriodInterval::MinusPiToPi : TPeriodInterval::ZeroToTwoPi);
    QVERIFY(std::holds_alternative<TFormulaError>(made));
    const TFormulaError error = std::get<TFormulaError>(made);
    QCOMPARE(int(error.Kind), kind);
    QCOMPARE(error.X, x);
}

void TestFunctionSampling::drawingJoinsUndrawnColumns() {
    TFunctionDrawing drawing;
    QVERIFY(drawing.IsEmpty());
    // Two dots: column 100 at 1, column 300 at −1. Between them a straight line, and from 300 round the
    // period's end back to 100 another one (800 columns long).
    drawing.DrawSegment(100, 1, 100, 1);
    drawing.DrawSegment(300, -1, 300, -1);
    const TDrawnValues values = drawing.Completed();
    QCOMPARE(values[100], 1.0);
    QCOMPARE(values[200], 0.0);
    QCOMPARE(values[300], -1.0);
    QCOMPARE(values[700], 0.0);   // 400 of the 800 columns from 300 to 1100 ≡ 100
    QCOMPARE(values[0], 0.75);    // 700 of 800
    QCOMPARE(values[999], 0.7475); // 699 of 800
    // One dot alone holds everywhere.
    TFunctionDrawing one;
    one.DrawSegment(5.2, 0.5, 5.4, 0.5);
    for (double value : one.Completed())
        QCOMPARE(value, 0.5);
}

void TestFunctionSampling::drawingReplacesAndHoldsColumns() {
    TFunctionDrawing drawing;
    drawing.DrawSegment(10, 0, 20, 10); // columns 10..20 on the line
    QCOMPARE(drawing.Value(15), 5.0);
    drawing.DrawSegment(18.5, -2, 12.5, -2); // back over part of it: replaced
    QCOMPARE(drawing.Value(15), -2.0);
    QCOMPARE(drawing.Value(12), 2.0);
    QCOMPARE(drawing.Value(19), 9.0);
    // Beyond the period's ends the pointer holds to the first and last column.
    drawing.DrawSegment(-50, 3, -10, 3);
    QVERIFY(drawing.IsDrawn(0));
    QCOMPARE(drawing.Value(0), 3.0);
    drawing.DrawSegment(995, 1, 2000, 1);
    QVERIFY(drawing.IsDrawn(999));
    QVERIFY(!drawing.IsDrawn(994));
    drawing.DrawSegment(std::nan(""), 1, 5, 1); // nothing
    QVERIFY(!drawing.IsDrawn(5));
}

// The drawn function's coefficients are exact: a triangle drawn through four corners has the
// triangle's coefficients, and the values between the columns are the straight pieces.
void TestFunctionSampling::drawnCoefficientsInClosedForm() {
    TFunctionDrawing drawing;
    drawing.DrawSegment(0, 0, 250, 1);
    drawing.DrawSegment(250, 1, 750, -1);
    drawing.DrawSegment(750, -1, 999, -1 + 249.0 / 250);
    const TUserFunction made = MakeDrawnFunction(drawing.Completed());
    const TExpected e = OfPreset(FourierCoefficientSetTriangle);
    for (int i = 0; i <= NMax; ++i) {
        QVERIFY2(std::abs(made.Coefficients.A[i] - e.A[i]) < 1e-12, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(made.Coefficients.B[i] - e.B[i]) < 1e-12, qPrintable(QString::number(i)));
    }
    QVERIFY(std::abs(made.Function->MeanSquare() - 1.0 / 3) < 1e-12);
    const double x[] = {Pi / 4, 2 * Pi * 250.5 / 1000, 2 * Pi};
    double f[3];
    made.Function->Evaluate(x, f, 3);
    QVERIFY(std::abs(f[0] - 0.5) < 1e-12);
    QVERIFY(std::abs(f[1] - (1 - 0.5 / 250)) < 1e-12);
    QCOMPARE(f[2], 0.0);
    QCOMPARE(made.Function->Name(German), QString("f(x) = gezeichnet"));

    // Drawn over a graph of [−π, π): column j stands at x = −π + 2πj/1000. The columns of |x| make |x|
    // itself, straight between them with its kinks on columns 0 and 500, whose coefficients are known.
    TDrawnValues absolute{};
    for (int j = 0; j < DrawnFunctionColumnCount; ++j)
        absolute[std::size_t(j)] = std::abs(-Pi + 2 * Pi * j / DrawnFunctionColumnCount);
    const TUserFunction centred = MakeDrawnFunction(absolute, TPeriodInterval::MinusPiToPi);
    for (int i = 0; i <= NMax; ++i) {
        const double a = i == 0 ? Pi / 2 : i % 2 == 1 ? -4 / (Pi * i * i) : 0;
        QVERIFY2(std::abs(centred.Coefficients.A[i] - a) < 1e-12, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(centred.Coefficients.B[i]) < 1e-12, qPrintable(QString::number(i)));
    }
    const double y[] = {-1, 0, Pi / 2, 3 * Pi / 2};
    double g[4];
    centred.Function->Evaluate(y, g, 4);
    QVERIFY(std::abs(g[0] - 1) < 1e-12);
    QVERIFY(std::abs(g[1]) < 1e-12);
    QVERIFY(std::abs(g[2] - Pi / 2) < 1e-12);
    QVERIFY(std::abs(g[3] - Pi / 2) < 1e-12); // 3π/2 is −π/2 of the next period
    QCOMPARE(centred.Function->Interval(), TPeriodInterval::MinusPiToPi);
}

// The user-defined set made from a formula: its coefficients with c = 1, f known to the evaluation and
// drawn from the formula, its name in the title, and no file as its origin.
void TestFunctionSampling::userSetFromFunction() {
    Coefficients.FourierCoefficientSetFileLoaded = true;
    MakeUserDefinedSet(Made("x < pi ? 1 : -1"));
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, 999);
    QCOMPARE(Coefficients.ForeFactor, 1.0);
    QVERIFY(!Coefficients.FourierCoefficientSetFileLoaded);
    QVERIFY(ExactFunction(FourierCoefficientSetUserFunction) == UserExactFunction.get());
    QCOMPARE(MainWindowTitle(FourierCoefficientSetUserFunction), QString(" Sinuflex - f(x) = x < pi ? 1 : -1"));
    QCOMPARE(UserDefinedSetFormula(), QString("x < pi ? 1 : -1"));
    QCOMPARE(Samples.FFlt[0], 1.0);
    QCOMPARE(Samples.FFlt[499], 1.0);
    QCOMPARE(Samples.FFlt[500], -1.0);
    // The y range holds f as well as s.
    QVERIFY(Samples.YMax >= 1 && Samples.YMin <= -1);
    // With N = 999 the error of the square wave: what the preset shows at the same zoom step is taken
    // over a quarter period, this one over the whole window; both are small and close.
    QVERIFY(Samples.ApproximationError > 0 && Samples.ApproximationError < 0.05);
}

// The error of a user-defined set with f known is taken over the whole window at every zoom step, as
// exactly as the presets'. With a[0] and a[1] edited away from f = sin x it is the RMS of
// the difference 0.25 + 0.5·cos x over the window, which a quarter or half of the window would not give.
void TestFunctionSampling::errorOverTheWholeWindow_data() {
    QTest::addColumn<int>("zoomStep");
    for (int step = 1; step <= 7; ++step)
        QTest::newRow(qPrintable(QStringLiteral("zoom step %1").arg(step))) << step;
}

void TestFunctionSampling::errorOverTheWholeWindow() {
    QFETCH(int, zoomStep);
    MakeUserDefinedSet(Made("sin(x)"));
    Coefficients.AUser[0] = 0.25;
    Coefficients.AUser[1] = 0.5; // s = 0.25 + 0.5 cos x + sin x
    View.XZoomFactorIndex = zoomStep;
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, 5);
    // Over [0, L] the mean of cos is sin(L)/L, of cos² 1/2 + sin(2L)/(4L).
    const double L = Samples.XRange;
    const double expected =
        std::sqrt(0.0625 + 0.25 * std::sin(L) / L + 0.25 * (0.5 + std::sin(2 * L) / (4 * L)));
    QVERIFY2(std::abs(Samples.ApproximationError - expected) < 1e-6,
             qPrintable(QStringLiteral("%1 instead of %2").arg(Samples.ApproximationError).arg(expected)));
}

// Loading a coefficient file and resetting the set make f unknown again: no f, no error, the set's
// name from the file or none.
void TestFunctionSampling::functionForgotten() {
    QTemporaryDir dir;
    const QString spec = dir.filePath("set.csv");
    Files.FourierCoefficientSetFile.Spec = spec;
    Files.FourierCoefficientSetFile.Name = "set";
    Files.FourierCoefficientSetFile.Ext = ".csv";
    MakeUserDefinedSet(Made("x^2"));
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, 9);
    QVERIFY(WriteFourierCoefficientSetFile(spec).MessageText.isEmpty());
    // Saved as a file: f stays known, but the next start takes the file, not the formula.
    QVERIFY(UserExactFunction);
    QVERIFY(UserDefinedSetFormula().isEmpty());
    QCOMPARE(MainWindowTitle(FourierCoefficientSetUserFunction), QString(" Sinuflex - set.csv"));

    const TFileOutcome loaded = ReadFourierCoefficientSetFile(spec);
    QVERIFY(!loaded.Refused);
    QVERIFY(!UserExactFunction);
    QVERIFY(!ExactFunction(FourierCoefficientSetUserFunction));

    MakeUserDefinedSet(Made("x^2"));
    ResetFourierCoefficientSetUserFunction();
    QVERIFY(!UserExactFunction);
    AssignFourierCoefficients(FourierCoefficientSetUserFunction);
    QCOMPARE(MainWindowTitle(FourierCoefficientSetUserFunction), QString(" Sinuflex"));
    // A refused file leaves the function as it is.
    MakeUserDefinedSet(Made("x^2"));
    QFile bad(dir.filePath("bad.csv"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no coefficients here\n");
    bad.close();
    Files.FourierCoefficientSetFile.Name = "bad";
    QVERIFY(ReadFourierCoefficientSetFile(bad.fileName()).Refused);
    QVERIFY(UserExactFunction);
}

QTEST_GUILESS_MAIN(TestFunctionSampling)
#include "test_functionsampling.moc"
