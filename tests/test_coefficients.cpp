// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the coefficient sets: the preset values against their closed forms, the keeping of the
// user-defined set, the reset, the window title and the number texts.
#include "testsupport.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace TestSupport;

// Each test assigns sets through AssignFourierCoefficients() and reads the result from the global
// Coefficients. A and B are the series in use; AUser, BUser and ForeFactorUser keep the user's set
// while a preset is shown.
class TestCoefficients : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each data row. The tests change the coefficients, the file name, the
    // language and the number format without putting them back, so they depend on this fresh
    // start.
    void init() { StartFresh(); }

    void presetValues_data();
    void presetValues();
    void presetsHaveNothingElse_data();
    void presetsHaveNothingElse();
    void userSetSurvivesPresets();
    void resetClearsUserSet();
    void windowTitle();
    void formattedFloatStr_data();
    void formattedFloatStr();
};

void TestCoefficients::presetValues_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("expected");

    const double pi = std::numbers::pi;
    // Stores the set as an int, which presetValues() casts back to the enumeration.
    auto row = [](const char *name, TFourierCoefficientSet set, int col, int i, double v) {
        QTest::newRow(name) << int(set) << col << i << v;
    };
    row("cosine a1", FourierCoefficientSetCosine, 1, 1, 1);
    row("cosine c", FourierCoefficientSetCosine, 0, 0, 1);
    row("sine b1", FourierCoefficientSetSine, 2, 1, 1);
    // The rows follow a[0] = 1/2 and a[i] = -1/(i² - 1) for even i: i = 2 gives -1/3 and i = 4
    // gives -1/15. Odd ones are zero, and 998 is the last even index.
    row("|sine| a0", FourierCoefficientSetSineAbsolute, 1, 0, 0.5);
    row("|sine| a2", FourierCoefficientSetSineAbsolute, 1, 2, -1.0 / 3);
    row("|sine| a4", FourierCoefficientSetSineAbsolute, 1, 4, -1.0 / 15);
    row("|sine| a998", FourierCoefficientSetSineAbsolute, 1, 998, -1.0 / (998.0 * 998 - 1));
    row("|sine| a3", FourierCoefficientSetSineAbsolute, 1, 3, 0);
    row("|sine| c", FourierCoefficientSetSineAbsolute, 0, 0, 4 / pi);
    row("triangle b1", FourierCoefficientSetTriangle, 2, 1, 1);
    // The sign alternates over the odd harmonics: plus where i mod 4 is 1, minus where it is 3. So
    // b[997] is positive and b[999] negative, which tests the alternation at the far end.
    row("triangle b3", FourierCoefficientSetTriangle, 2, 3, -1.0 / 9);
    row("triangle b5", FourierCoefficientSetTriangle, 2, 5, 1.0 / 25);
    row("triangle b7", FourierCoefficientSetTriangle, 2, 7, -1.0 / 49);
    row("triangle b997", FourierCoefficientSetTriangle, 2, 997, 1.0 / (997.0 * 997));
    row("triangle b999", FourierCoefficientSetTriangle, 2, 999, -1.0 / (999.0 * 999));
    row("triangle b2", FourierCoefficientSetTriangle, 2, 2, 0);
    row("triangle c", FourierCoefficientSetTriangle, 0, 0, 8 / (pi * pi));
    // All harmonics from 1 on take part, with b[i] = -1/i and no change of sign.
    row("sawtooth b1", FourierCoefficientSetSawtooth, 2, 1, -1);
    row("sawtooth b2", FourierCoefficientSetSawtooth, 2, 2, -0.5);
    row("sawtooth b999", FourierCoefficientSetSawtooth, 2, 999, -1.0 / 999);
    row("sawtooth c", FourierCoefficientSetSawtooth, 0, 0, 2 / pi);
    row("square b1", FourierCoefficientSetSquareWave, 2, 1, 1);
    row("square b3", FourierCoefficientSetSquareWave, 2, 3, 1.0 / 3);
    row("square b2", FourierCoefficientSetSquareWave, 2, 2, 0);
    row("square b998", FourierCoefficientSetSquareWave, 2, 998, 0);
    row("square c", FourierCoefficientSetSquareWave, 0, 0, 4 / pi);
}

// Column 0 stands for the fore factor.
void TestCoefficients::presetValues() {
    QFETCH(int, set);
    QFETCH(int, col);
    QFETCH(int, index);
    QFETCH(double, expected);
    AssignFourierCoefficients(TFourierCoefficientSet(set));
    const double actual = col == 0 ? Coefficients.ForeFactor : col == 1 ? Coefficients.A[index] : Coefficients.B[index];
    // QCOMPARE allows doubles a small relative difference, so rounding in the closed form passes.
    // Against an expected 0 that tolerance vanishes, and nothing but zero passes.
    QCOMPARE(actual, expected);
}

void TestCoefficients::presetsHaveNothingElse_data() {
    QTest::addColumn<int>("set");
    QTest::newRow("cosine") << int(FourierCoefficientSetCosine);
    QTest::newRow("sine") << int(FourierCoefficientSetSine);
    QTest::newRow("|sine|") << int(FourierCoefficientSetSineAbsolute);
    QTest::newRow("triangle") << int(FourierCoefficientSetTriangle);
    QTest::newRow("sawtooth") << int(FourierCoefficientSetSawtooth);
    QTest::newRow("square") << int(FourierCoefficientSetSquareWave);
}

// Every coefficient that the closed form does not give is zero, also after another set was shown.
void TestCoefficients::presetsHaveNothingElse() {
    QFETCH(int, set);
    AssignFourierCoefficients(FourierCoefficientSetSawtooth); // dirties every b[i]
    // The sawtooth has no cosine terms, so the a side is filled by hand; a preset that wrote just
    // its own terms would leave sevens behind.
    Coefficients.A.fill(7);
    AssignFourierCoefficients(TFourierCoefficientSet(set));
    for (int i = 0; i <= NMax; ++i) {
        const bool aExpected = (set == FourierCoefficientSetCosine && i == 1) ||
                               (set == FourierCoefficientSetSineAbsolute && (i == 0 || (i % 2 == 0)));
        // b[0] must be zero for each set, the sawtooth included, hence the i > 0 in front of the
        // whole condition.
        const bool bExpected = i > 0 && ((set == FourierCoefficientSetSine && i == 1) ||
                                         ((set == FourierCoefficientSetTriangle || set == FourierCoefficientSetSquareWave) && i % 2 == 1) ||
                                         set == FourierCoefficientSetSawtooth);
        QVERIFY2((Coefficients.A[i] != 0) == aExpected, qPrintable(QString("a[%1]").arg(i)));
        QVERIFY2((Coefficients.B[i] != 0) == bExpected, qPrintable(QString("b[%1]").arg(i)));
    }
}

void TestCoefficients::userSetSurvivesPresets() {
    // The values lie at the first index, in the middle and at the last one, so a copy that stops
    // short would show.
    Coefficients.AUser[0] = 0.25;
    Coefficients.AUser[7] = -3;
    Coefficients.BUser[999] = 1e-9;
    Coefficients.ForeFactorUser = 2.5;
    AssignFourierCoefficients(FourierCoefficientSetUserFunction);
    AssignFourierCoefficients(FourierCoefficientSetTriangle);
    // Proves that the triangle really replaced the series in use; otherwise the checks below could
    // pass without anything having been restored.
    QCOMPARE(Coefficients.A[7], 0.0);
    AssignFourierCoefficients(FourierCoefficientSetUserFunction);
    QCOMPARE(Coefficients.A[0], 0.25);
    QCOMPARE(Coefficients.A[7], -3.0);
    QCOMPARE(Coefficients.B[999], 1e-9);
    QCOMPARE(Coefficients.B[1], 0.0);
    QCOMPARE(Coefficients.ForeFactor, 2.5);
    // Assigning a set leaves −1 here rather than a harmonic of the set shown before.
    QCOMPARE(Coefficients.LastMaxHarmonic, -1);
}

void TestCoefficients::resetClearsUserSet() {
    Coefficients.AUser.fill(1);
    Coefficients.BUser.fill(1);
    Coefficients.ForeFactorUser = 3;
    Coefficients.FourierCoefficientSetFileLoaded = true;
    ResetFourierCoefficientSetUserFunction();
    // The reset concerns the kept set; this assignment brings it into A, B and ForeFactor, where
    // the checks look. The neutral fore factor is 1, not 0.
    AssignFourierCoefficients(FourierCoefficientSetUserFunction);
    QCOMPARE(Coefficients.ForeFactor, 1.0);
    QVERIFY(!Coefficients.FourierCoefficientSetFileLoaded);
    for (int i = 0; i <= NMax; ++i)
        QVERIFY(Coefficients.A[i] == 0 && Coefficients.B[i] == 0);
}

void TestCoefficients::windowTitle() {
    // With no file loaded the title is bare for each set. The blank in front belongs to the title.
    for (int set = 0; set < FourierCoefficientSetCount; ++set)
        QCOMPARE(MainWindowTitle(TFourierCoefficientSet(set)), QString(" Sinuflex"));

    Coefficients.FourierCoefficientSetFileLoaded = true;
    Files.FourierCoefficientSetFile.Name = "Glocke Ä";
    Files.FourierCoefficientSetFile.Ext = ".csv";
    QCOMPARE(MainWindowTitle(FourierCoefficientSetTriangle), QString(" Sinuflex - Triangle"));
    // Assigning the user set does not clear the loaded flag, so the title can name the file,
    // extension included.
    AssignFourierCoefficients(FourierCoefficientSetUserFunction);
    QCOMPARE(MainWindowTitle(FourierCoefficientSetUserFunction), QString(" Sinuflex - Glocke Ä.csv"));
    // The title is put together at the time of the call, so changing the language is enough to get
    // the German name.
    Language = German;
    QCOMPARE(MainWindowTitle(FourierCoefficientSetSawtooth), QString(" Sinuflex - Sägezahn"));
}

void TestCoefficients::formattedFloatStr_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Ten decimals, right-aligned to 16 characters: four blanks, one digit, the separator and ten
    // zeros.
    QTest::newRow("zero") << QChar('.') << 0.0 << "    0.0000000000";
    QTest::newRow("zero German") << QChar(',') << 0.0 << "    0,0000000000";
    QTest::newRow("4/pi") << QChar('.') << 4 / std::numbers::pi << "    1.2732395447";
    QTest::newRow("negative German") << QChar(',') << -1000.0 << "-1000,0000000000";
    // Sixteen is a minimum width: nine digits, the point and ten decimals make 20 characters, and
    // none are cut off.
    QTest::newRow("wider than 16") << QChar('.') << 123456789.5 << "123456789.5000000000";
    // Zero has no sign, also where a tiny negative value rounds to it.
    QTest::newRow("negative zero") << QChar('.') << -0.0 << "    0.0000000000";
    QTest::newRow("tiny negative") << QChar('.') << -1e-12 << "    0.0000000000";
    // The border is half of the last decimal, 5e-11. This value lies below it and rounds to zero,
    // losing its sign; -5.1e-11 in the next row rounds to -1e-10 and keeps it.
    QTest::newRow("tiny negative German") << QChar(',') << -4.9e-11 << "    0,0000000000";
    QTest::newRow("negative last digit") << QChar('.') << -5.1e-11 << "   -0.0000000001";
    QTest::newRow("negative below one") << QChar('.') << -0.25 << "   -0.2500000000";
}

void TestCoefficients::formattedFloatStr() {
    QFETCH(QChar, separator);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The separator is read from this global setting, so it must be set before the text is
    // formatted.
    MainWindow.MyFormatSettings.DecimalSeparator = separator;
    QCOMPARE(FormattedFloatStr(value), expected);
}

// These tests open no window, so an application object without GUI is enough.
QTEST_GUILESS_MAIN(TestCoefficients)
#include "test_coefficients.moc"
