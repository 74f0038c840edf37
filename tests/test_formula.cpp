// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the formula reader: valid formulas against their values (every name the dialog lists, both
// notations), bad formulas against their messages in both languages, the settings' notation, and that a
// refused formula keeps the one read before.
#include "unitfunction/engine/formulaparser.h"
#include "unitfunction/engine/userfunction.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;
}

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. No parser is a member, so each test and
// row starts with a fresh one and their order doesn't matter.
class TestFormula : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void badFormulas_data();
    void badFormulas();
    void refusedFormulaKeepsThePreviousOne();
    void notations_data();
    void notations();
    void namesLine();
};

// Rows: formula, notation, x, f(x).
void TestFormula::values_data() {
    // QFETCH looks columns up by name and type at run time, so a renamed or retyped column must be
    // changed in values() too. The << chain of each row follows this order, and its types must
    // match exactly: an expected value written 1 instead of 1.0 would be an int and stop the run.
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("square wave, left") << "x < pi ? 1 : -1" << false << 1.0 << 1.0;
    QTest::newRow("square wave, right") << "x < pi ? 1 : -1" << false << 4.0 << -1.0;
    // The power groups from the right: 2^(3^2) = 2^9 = 512, where grouping from the left would
    // give 8^2 = 64. With x = 3 the whole is 512 - 6 - 9 = 497.
    QTest::newRow("precedence, power right-associative") << "2^3^2 - 2*3 + -x^2" << false << 3.0 << 512.0 - 6 - 9;
    // The minus applies to the finished power, -(2^2) = -4; binding it to x first would give +4.
    QTest::newRow("unary minus before power") << "-x^2" << false << 2.0 << -4.0;
    QTest::newRow("constants") << "pi*e" << false << 0.0 << Pi * std::numbers::e;
    QTest::newRow("abs sign sqrt") << "abs(x - 5) + sign(x - 5) + sqrt(x)" << false << 4.0 << 1.0 - 1 + 2;
    QTest::newRow("exp ln log10") << "exp(ln(x)) + log10(1000)" << false << 2.5 << 5.5;
    // The squares of sine and cosine add up to 1, tan(0) and acos(1) add 0, asin(1) is π/2 and
    // atan(1) is π/4.
    QTest::newRow("trigonometric") << "sin(x)^2 + cos(x)^2 + tan(0) + asin(1) + acos(1) + atan(1)" << false << 0.7
                                   << 1 + Pi / 2 + Pi / 4;
    QTest::newRow("hyperbolic") << "cosh(x)^2 - sinh(x)^2 + tanh(0)" << false << 1.3 << 1.0;
    QTest::newRow("floor ceil") << "floor(x) + ceil(x)" << false << 2.5 << 5.0;
    // 3 + (-3) = 0, whereas rounding halves upwards would give 3 + (-2) = 1. Rounding halves to
    // even would also give 0, so the next row settles that round(2.5) is 3.
    QTest::newRow("round halves away from zero") << "round(x) + round(-x)" << false << 2.5 << 0.0;
    QTest::newRow("round") << "round(x)" << false << 2.5 << 3.0;
    // min takes three arguments here and max two: 1 + 2 = 3.
    QTest::newRow("min max") << "min(x, 2, 3) + max(x, 2)" << false << 1.0 << 3.0;
    // mod(1, 3) = 1 and mod(-1, 3) = 2, together 3. A remainder with the sign of the dividend, as
    // std::fmod gives, would make the sum 0.
    QTest::newRow("mod has the sign of the divisor") << "mod(x, 3) + mod(-x, 3)" << false << 1.0 << 3.0;
    QTest::newRow("mod of the period") << "mod(x, pi)" << false << 4.0 << 4.0 - Pi;
    // A comparison yields 1 or 0 and can be added up. At x = 1 just <=, >= and == hold, hence 3.
    QTest::newRow("comparisons") << "(x < 1) + (x <= 1) + (x > 1) + (x >= 1) + (x == 1) + (x != 1)" << false << 1.0
                                 << 3.0;
    QTest::newRow("and or") << "x > 1 && x < 2 || x > 5 ? 1 : 0" << false << 6.0 << 1.0;
    QTest::newRow("nested conditions") << "x < 1 ? 0 : x < 2 ? 1 : 2" << false << 1.5 << 1.0;
    QTest::newRow("exponent notation") << "1e-3 + 2.5E2 + .5" << false << 0.0 << 250.501;
    QTest::newRow("blanks") << "  x   *  2 " << false << 3.0 << 6.0;
    QTest::newRow("comma: decimal comma and ';'") << "min(x; 1,5) + 0,25" << true << 2.0 << 1.75;
    QTest::newRow("comma: the point still works") << "max(x; 1.5)" << true << 1.0 << 1.5;
    // This is the deepest nesting still accepted; the row "nested beyond 100" in
    // badFormulas_data() has one level more and is refused.
    QTest::newRow("100 parentheses deep") << QString(100, u'(') + "x" + QString(100, u')') << false << 2.0 << 2.0;
}

void TestFormula::values() {
    QFETCH(QString, formula);
    QFETCH(bool, decimalComma);
    QFETCH(double, x);
    QFETCH(double, expected);
    TFormulaParser parser;
    const bool read =
        parser.SetFormula(formula, decimalComma ? TFormulaNotation::DecimalComma : TFormulaNotation::DecimalPoint);
    QVERIFY2(read, qPrintable(FormulaErrorText(parser.Error(), English)));
    QCOMPARE(parser.Error().Kind, TFormulaErrorKind::None);
    // The tolerance is absolute because some results are meant to be 0, where the relative
    // comparison of QCOMPARE would reject the smallest rounding error. Near the largest value
    // here, 497, neighbouring doubles lie about 6e-14 apart, so 1e-12 leaves room for several
    // roundings.
    QVERIFY2(std::abs(parser.Evaluate(x) - expected) < 1e-12,
             qPrintable(QString::number(parser.Evaluate(x), 'g', 17)));
}

// Rows: a bad formula (read in the decimal-point notation unless it says otherwise) with its messages
// in English and in German. Values of f are checked where f is sampled, on the grid from x = 0.
void TestFormula::badFormulas_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    // The text is put together piece by piece because a plain literal with a zero byte would be
    // cut off there when converted, leaving the valid formula "x".
    QString withNul = QStringLiteral("x");
    withNul += QChar(0);
    withNul += QStringLiteral("+1");
    QTest::newRow("empty") << "" << false << "The formula is empty" << "Die Formel ist leer";
    QTest::newRow("blanks only") << "   " << false << "The formula is empty" << "Die Formel ist leer";
    // A run of x is also an unknown name, so this row shows that the length is checked before
    // names are looked up.
    QTest::newRow("10,000 characters") << QString(10000, u'x') << false << "The formula is longer than 2000 characters"
                                       << "Die Formel ist länger als 2000 Zeichen";
    // With 10001 characters the length limit answers before the nesting limit can.
    QTest::newRow("deeply nested") << QString(5000, u'(') + "x" + QString(5000, u')') << false
                                   << "The formula is longer than 2000 characters"
                                   << "Die Formel ist länger als 2000 Zeichen";
    // Only 203 characters long, so the length limit stays out of play and the nesting limit is
    // what refuses it.
    QTest::newRow("nested beyond 100") << QString(101, u'(') + "x" + QString(101, u')') << false
                                       << "Parentheses are nested deeper than 100 levels"
                                       << "Klammern sind tiefer als 100 Ebenen verschachtelt";
    // The position counts from 1 and includes blanks: y is the fifth character.
    QTest::newRow("unknown name") << "x + y" << false << "Unknown name 'y' at position 5"
                                  << "Unbekannter Name 'y' an Position 5";
    QTest::newRow("unknown function") << "2*foo(x)" << false << "Unknown name 'foo' at position 3"
                                      << "Unbekannter Name 'foo' an Position 3";
    QTest::newRow("missing ')'") << "sin(x" << false << "Missing ')'" << "')' fehlt";
    QTest::newRow("extra ')'") << "sin(x))" << false << "Unexpected ')' at position 7"
                               << "Unerwartetes ')' an Position 7";
    // The position is that of the function's name, not the place where the parenthesis was
    // expected.
    QTest::newRow("function without '('") << "sin x" << false << "Missing '(' after 'sin' at position 1"
                                          << "Nach 'sin' an Position 1 fehlt '('";
    // The value lies beyond the range of double (about 1.8e308) and is refused instead of being
    // read as infinity.
    QTest::newRow("1e999") << "1e999" << false << "The number '1e999' at position 1 is too large"
                           << "Die Zahl '1e999' an Position 1 ist zu groß";
    // The whole run of digits and points is quoted as one number, with the position of its first
    // character.
    QTest::newRow("malformed number") << "x + 1.5.3" << false << "Invalid number '1.5.3' at position 5"
                                      << "Ungültige Zahl '1.5.3' an Position 5";
    QTest::newRow("NUL byte") << withNul << false << "Invalid character 'U+0000' at position 2"
                              << "Ungültiges Zeichen 'U+0000' an Position 2";
    QTest::newRow("other character") << "x ≤ 1" << false << "Invalid character '≤' at position 3"
                                     << "Ungültiges Zeichen '≤' an Position 3";
    QTest::newRow("';' under the decimal point") << "min(x; 1)" << false << "Invalid character ';' at position 6"
                                                 << "Ungültiges Zeichen ';' an Position 6";
    // Multiplication is never implied: a number followed directly by a name is an error.
    QTest::newRow("missing operator") << "3x" << false << "Missing operator before 'x' at position 2"
                                      << "Vor 'x' an Position 2 fehlt ein Operator";
    QTest::newRow("ends too early") << "x^" << false << "The formula ends too early" << "Die Formel endet zu früh";
    QTest::newRow("assignment") << "x = 3" << false << "Unexpected '=' at position 3"
                                << "Unerwartetes '=' an Position 3";
    QTest::newRow("two results") << "1, 2" << false << "Unexpected ',' at position 2"
                                 << "Unerwartetes ',' an Position 2";
    // Plain parentheses don't form an argument list, so a separator is refused inside them just as
    // at the top level.
    QTest::newRow("two results in parentheses") << "(1, 2)" << false << "Unexpected ',' at position 3"
                                                << "Unerwartetes ',' an Position 3";
    // The first comma belongs to the number 1,5, so the error is at the ';' in position 4.
    QTest::newRow("two results, decimal comma") << "1,5; 2" << true << "Unexpected ';' at position 4"
                                                << "Unerwartetes ';' an Position 4";
    QTest::newRow("too few arguments") << "mod(x)" << false << "Too few arguments for 'mod' at position 1"
                                       << "Zu wenige Argumente für 'mod' an Position 1";
    QTest::newRow("too many arguments") << "sin(x, 2)" << false << "Too many arguments for 'sin' at position 1"
                                        << "Zu viele Argumente für 'sin' an Position 1";
    QTest::newRow("missing ':'") << "x < 1 ? 2" << false << "Missing ':' after '?'" << "Nach '?' fehlt ':'";
    QTest::newRow("':' without '?'") << "1 ? 2 : 3 : 4" << false << "':' without '?' at position 12"
                                     << "':' ohne '?' an Position 12";
    QTest::newRow("single '&'") << "x & 1" << false << "Unexpected '&' at position 3"
                                << "Unerwartetes '&' an Position 3";
}

void TestFormula::badFormulas() {
    QFETCH(QString, formula);
    QFETCH(bool, decimalComma);
    QFETCH(QString, english);
    QFETCH(QString, german);
    TFormulaParser parser;
    QVERIFY(!parser.SetFormula(formula, decimalComma ? TFormulaNotation::DecimalComma : TFormulaNotation::DecimalPoint));
    // Nothing was read before in this parser, so after a refusal it must still hold no formula.
    QVERIFY(!parser.HasFormula());
    QCOMPARE(FormulaErrorText(parser.Error(), English), english);
    QCOMPARE(FormulaErrorText(parser.Error(), German), german);
}

void TestFormula::refusedFormulaKeepsThePreviousOne() {
    TFormulaParser parser;
    QVERIFY(parser.SetFormula("2*x", TFormulaNotation::DecimalPoint));
    QVERIFY(!parser.SetFormula("2*x +", TFormulaNotation::DecimalPoint));
    // Error() describes the latest attempt while Evaluate() below still uses the earlier formula,
    // so after a refusal the two refer to different texts.
    QCOMPARE(parser.Error().Kind, TFormulaErrorKind::UnexpectedEnd);
    QVERIFY(parser.HasFormula());
    QCOMPARE(parser.Evaluate(3), 6.0);
    // Sampling failures name x in the user's notation.
    const auto made = MakeFormulaFunction("1/(x - pi)", TFormulaNotation::DecimalComma);
    // std::get throws if a function was made after all, which fails the test. The reference points
    // into made, which therefore has to stay a named variable.
    const auto &error = std::get<TFormulaError>(made);
    QCOMPARE(FormulaErrorText(error, English), QString("f(x) is not finite at x = 3.142"));
    // The decimal character comes from the third argument, not from the language or the notation
    // the formula was read in: the English text above shows 3.142 without it, and the German one
    // at the end of this test 0.000.
    QCOMPARE(FormulaErrorText(error, German, u','), QString("f(x) ist bei x = 3,142 nicht endlich"));
    // The formula is constant, so it already fails at the first sample, x = 0.
    QCOMPARE(FormulaErrorText(std::get<TFormulaError>(MakeFormulaFunction("0^-1", TFormulaNotation::DecimalPoint)), English),
             QString("f(x) is not finite at x = 0.000"));
    QCOMPARE(FormulaErrorText(std::get<TFormulaError>(MakeFormulaFunction("sqrt(-1)", TFormulaNotation::DecimalPoint)), German),
             QString("f(x) ist bei x = 0.000 nicht endlich"));
}

// The settings file keeps the decimal point; only separators change, one character for one.
void TestFormula::notations_data() {
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    // The comma changes its role between the notations, from separating arguments to marking
    // decimals. Replacing '.' by ',' and then each ',' by ';' would turn 1.5 into 1;5, so the
    // characters have to be mapped in one pass.
    QTest::newRow("numbers and arguments") << "min(x, 1.5) + 0.25" << "min(x; 1,5) + 0,25";
    QTest::newRow("no separators") << "x < pi ? 1 : -1" << "x < pi ? 1 : -1";
}

void TestFormula::notations() {
    QFETCH(QString, point);
    QFETCH(QString, comma);
    QCOMPARE(FormulaInNotation(point, TFormulaNotation::DecimalPoint, TFormulaNotation::DecimalComma), comma);
    // The way back must restore the text exactly, so that a formula survives being stored and
    // shown again.
    QCOMPARE(FormulaInNotation(comma, TFormulaNotation::DecimalComma, TFormulaNotation::DecimalPoint), point);
    TFormulaParser inPoint;
    TFormulaParser inComma;
    QVERIFY(inPoint.SetFormula(point, TFormulaNotation::DecimalPoint));
    QVERIFY(inComma.SetFormula(comma, TFormulaNotation::DecimalComma));
    // Equal text isn't enough: both spellings must also mean the same. For the first row both give
    // min(0.7, 1.5) + 0.25 = 0.95.
    QCOMPARE(inComma.Evaluate(0.7), inPoint.Evaluate(0.7));
}

void TestFormula::namesLine() {
    const QString english = FormulaNamesText(English, TFormulaNotation::DecimalPoint);
    const QString german = FormulaNamesText(German, TFormulaNotation::DecimalComma);
    QVERIFY(english.startsWith("Allowed: x, pi, e, 1.5;"));
    QVERIFY(german.startsWith("Erlaubt: x, pi, e, 1,5;"));
    // The separator in the signatures follows the notation passed in, as does the sample number
    // 1.5 or 1,5 above.
    QVERIFY(english.contains("min(a, b)") && german.contains("min(a; b)"));
    // Every name listed is read.
    for (const char *name : {"abs", "sign", "sqrt", "exp", "ln", "log10", "sin", "cos", "tan", "asin", "acos", "atan",
                             "sinh", "cosh", "tanh", "floor", "ceil", "round"}) {
        QVERIFY(english.contains(QLatin1String(name)));
        TFormulaParser parser;
        // Each name is called with one argument, so mod, which needs two, can't join this list.
        // The list is kept by hand: a function newly added to the names text is tested only once
        // it is entered here as well.
        QVERIFY2(parser.SetFormula(QLatin1String(name) + QStringLiteral("(x)"), TFormulaNotation::DecimalPoint), name);
    }
}

// The tests need no window, so this main creates only a QCoreApplication. The .moc file is
// included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestFormula)
#include "test_formula.moc"
