// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the number-text rules shared by the coefficient grid and the fore-factor field, without a
// window: valid and invalid texts, conversion with either decimal separator, the characters each field
// takes, where a sign fits, and the character a key press types.
#include "unitmain/engine/numbertext.h"
#include "unitmain/engine/typedcharacter.h"

#include <QKeyEvent>
#include <QTest>

#include <limits>

// Runs table-driven checks on the path a typed number takes: a key event becomes a character, the
// character gets the locale's decimal separator and is taken or refused, a sign is placed, and the
// finished text is judged and converted. Qt Test calls a slot ending in _data first to fill a
// table, then the slot of the same name without the suffix once per row. No state passes between
// rows, so they can be added or reordered freely. The metatype declaration lets the field kind be
// a table column.
Q_DECLARE_METATYPE(TNumberField)

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name, and QFETCH finds a column by its string and exact type.
    // Renaming a slot or column on one side only breaks the pair when the test runs, not when it
    // is compiled.
    void validTexts_data();
    void validTexts();
    void invalidTexts_data();
    void invalidTexts();
    void conversion_data();
    void conversion();
    void conversionFailures_data();
    void conversionFailures();
    void takenCharacters_data();
    void takenCharacters();
    void signPosition_data();
    void signPosition();
    void typedCharacter_data();
    void typedCharacter();
};

void TestNumberText::validTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("digit") << "7";
    // Both formatted rows are 16 characters wide: 4 blanks and 12 characters here, 3 blanks and 13
    // characters in the next row, where the minus takes the place of one blank. The check gets no
    // separator, so point and comma must both pass.
    QTest::newRow("formatted") << "    1.2732395447";
    QTest::newRow("German formatted") << "   -0,5000000000";
    // Digits on one side of the separator are enough, but a separator without digits is refused
    // among the invalid texts.
    QTest::newRow("leading point") << ".5";
    QTest::newRow("trailing point") << "5.";
    QTest::newRow("plus sign") << "+3";
    QTest::newRow("exponent") << "1e10";
    QTest::newRow("exponent with sign") << "-2.5E-3";
    QTest::newRow("comma then exponent") << "2,5e+2";
    QTest::newRow("blanks around") << "  42  ";
    // Only the form is judged here. The same 1e400 is beyond the largest double, about 1.8e308,
    // and must fail later in conversionFailures.
    QTest::newRow("too large for a double is still a number") << "1e400";
}

void TestNumberText::validTexts() {
    QFETCH(QString, text);
    QVERIFY(NumberTextIsValid(text));
}

void TestNumberText::invalidTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("point alone") << ".";
    QTest::newRow("two points") << "1.2.3";
    // Either separator may appear, but only one in all. The same rule refuses 1,000.5 below, so
    // digit grouping is not understood.
    QTest::newRow("comma and point") << "1,2.3";
    QTest::newRow("two commas") << "1,2,3";
    QTest::newRow("sign in the middle") << "1-2";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("letter") << "1a";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent with sign only") << "1e+";
    QTest::newRow("exponent without mantissa") << "e5";
    QTest::newRow("fractional exponent") << "1e2.5";
    QTest::newRow("blank inside") << "1 2";
    QTest::newRow("thousands separator") << "1,000.5";
    QTest::newRow("inf") << "inf";
    QTest::newRow("nan") << "nan";
    QTest::newRow("hexadecimal") << "0x10";
    // QChar::isDigit is true for this character; the rule must accept only the digits 0 to 9.
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("\u0663");
}

void TestNumberText::invalidTexts() {
    QFETCH(QString, text);
    QVERIFY(!NumberTextIsValid(text));
}

void TestNumberText::conversion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("value");
    QTest::newRow("English") << "  -12.5" << QChar(u'.') << -12.5;
    QTest::newRow("German") << "0,25" << QChar(u',') << 0.25;
    QTest::newRow("no separator") << "1000" << QChar(u',') << 1000.0;
    QTest::newRow("exponent") << "2.5e-3" << QChar(u'.') << 0.0025;
    // A minus in front of zero must not survive, or it could show up again when the value is
    // formatted.
    QTest::newRow("negative zero becomes zero") << "-0.0" << QChar(u'.') << 0.0;
}

void TestNumberText::conversion() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(double, value);
    // No row expects 99, so a conversion that reports success without storing a result fails in
    // the comparison.
    double converted = 99;
    QVERIFY(NumberTextToDouble(text, separator, converted));
    QCOMPARE(converted, value);
    // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit needs its own check. For -12.5 the
    // bit is set and value < 0 holds; for the row "-0.0" the expected value is 0.0, so the bit
    // must be clear.
    QVERIFY(!std::signbit(converted) || value < 0);
}

void TestNumberText::conversionFailures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    // Stricter than the validity check: 0,5 is a valid text, yet it converts only when the comma
    // is the separator passed in.
    QTest::newRow("other separator, English") << "0,5" << QChar(u'.');
    QTest::newRow("other separator, German") << "0.5" << QChar(u',');
    QTest::newRow("overflow") << "1e400" << QChar(u'.');
    QTest::newRow("negative overflow") << "-1e400" << QChar(u'.');
    // 1e-400 is smaller than the smallest double above zero and would quietly turn into 0. It
    // counts as a failure, just as overflow does.
    QTest::newRow("underflow to zero") << "1e-400" << QChar(u'.');
    QTest::newRow("invalid") << "abc" << QChar(u'.');
}

void TestNumberText::conversionFailures() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    // The 7 must still be there afterwards: a failed conversion leaves the caller's variable
    // untouched.
    double value = 7;
    QVERIFY(!NumberTextToDouble(text, separator, value));
    QCOMPARE(value, 7.0);
}

// The column "becomes" is the typed character after the separator swap, and "taken" is the verdict
// on that swapped character, not on the typed one.
void TestNumberText::takenCharacters_data() {
    QTest::addColumn<TNumberField>("field");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("becomes");
    QTest::addColumn<bool>("taken");
    const auto grid = TNumberField::CoefficientGrid;
    const auto fore = TNumberField::ForeFactor;
    QTest::newRow("grid: digit") << grid << QChar(u'.') << QChar(u'7') << QChar(u'7') << true;
    QTest::newRow("grid: comma becomes point") << grid << QChar(u'.') << QChar(u',') << QChar(u'.') << true;
    QTest::newRow("grid: point becomes comma") << grid << QChar(u',') << QChar(u'.') << QChar(u',') << true;
    QTest::newRow("grid: minus") << grid << QChar(u'.') << QChar(u'-') << QChar(u'-') << true;
    // Ctrl with a letter arrives as the letter's place in the alphabet: V is 22, A is 1, C is 3
    // and X is 24.
    QTest::newRow("grid: Ctrl+V") << grid << QChar(u'.') << QChar(22) << QChar(22) << true;
    QTest::newRow("grid: Ctrl+A") << grid << QChar(u'.') << QChar(1) << QChar(1) << true;
    QTest::newRow("grid: Esc") << grid << QChar(u'.') << QChar(27) << QChar(27) << true;
    // Typing is narrower than the text rule: 1e10 and blanks around a number are valid texts, but
    // neither the e nor a blank is taken as a key in the grid.
    QTest::newRow("grid: letter") << grid << QChar(u'.') << QChar(u'e') << QChar(u'e') << false;
    QTest::newRow("grid: blank") << grid << QChar(u'.') << QChar(u' ') << QChar(u' ') << false;
    QTest::newRow("grid: Ctrl+Backspace") << grid << QChar(u'.') << QChar(0x7F) << QChar(0x7F) << false;
    QTest::newRow("grid: Ctrl+B") << grid << QChar(u'.') << QChar(2) << QChar(2) << false;
    QTest::newRow("fore factor: digit") << fore << QChar(u',') << QChar(u'0') << QChar(u'0') << true;
    QTest::newRow("fore factor: Ctrl+C") << fore << QChar(u'.') << QChar(3) << QChar(3) << true;
    QTest::newRow("fore factor: Backspace") << fore << QChar(u'.') << QChar(8) << QChar(8) << true;
    QTest::newRow("fore factor: Enter") << fore << QChar(u'.') << QChar(13) << QChar(13) << true;
    // The two fields differ here: the grid takes codes 22 and 1, the fore factor refuses both.
    QTest::newRow("fore factor: Ctrl+V") << fore << QChar(u'.') << QChar(22) << QChar(22) << false;
    QTest::newRow("fore factor: Ctrl+A") << fore << QChar(u'.') << QChar(1) << QChar(1) << false;
    QTest::newRow("fore factor: Ctrl+X") << fore << QChar(u'.') << QChar(24) << QChar(24) << false;
    QTest::newRow("fore factor: comma becomes point") << fore << QChar(u'.') << QChar(u',') << QChar(u'.') << true;
    QTest::newRow("fore factor: Euro sign") << fore << QChar(u'.') << QChar(0x20AC) << QChar(0x20AC) << false;
}

void TestNumberText::takenCharacters() {
    QFETCH(TNumberField, field);
    QFETCH(QChar, separator);
    QFETCH(QChar, typed);
    QFETCH(QChar, becomes);
    QFETCH(bool, taken);
    // The swap comes first, so the filter judges the character that would end up in the field.
    const QChar key = WithLocaleDecimalSeparator(typed, separator);
    QCOMPARE(key, becomes);
    QCOMPARE(NumberFieldTakesCharacter(field, key, separator), taken);
}

// The caret is the number of characters to its left. A sign fits where no blank, sign or digit
// would end up on its wrong side.
void TestNumberText::signPosition_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("fits");
    // Four blanks precede the 1, so caret 4 stands directly before it. In "   12.5000000000" there
    // are only three, and the same caret falls between 1 and 2.
    QTest::newRow("right before the first digit") << "    1.5000000000" << 4 << true;
    QTest::newRow("empty text") << "" << 0 << true;
    QTest::newRow("at the start of an unpadded number") << "1.5" << 0 << true;
    QTest::newRow("between two digits") << "   12.5000000000" << 4 << false;
    QTest::newRow("after the last digit") << "    1.5000000000" << 16 << false;
    QTest::newRow("among the blanks") << "    1.5000000000" << 2 << false;
    QTest::newRow("at the very start of a padded number") << "    1.5000000000" << 0 << false;
    // Caret 3 stands right before the minus already there, so a second sign would give two in a
    // row.
    QTest::newRow("second sign") << "   -1.5000000000" << 3 << false;
    QTest::newRow("after blanks only") << "   " << 3 << true;
}

void TestNumberText::signPosition() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, fits);
    QCOMPARE(SignFitsForeFactorText(text, caret), fits);
}

void TestNumberText::typedCharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tabTypes");
    QTest::addColumn<QChar>("typed");
    // The constants have the flags type because a row's values must match the column type exactly;
    // a bare Qt::NoModifier is a single enumerator.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << false << QChar(u'5');
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << false << QChar(13);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r" << false
                                  << QChar(13);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << "\x1b" << false << QChar(27);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << false << QChar(8);
    // The event carries no text, so 0x7F has to come from the key and its modifier.
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "" << false << QChar(0x7F);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << false << QChar(3);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << false << QChar(22);
    // Ctrl alone suppresses the event's text "5", and a null QChar stands for nothing typed. The
    // next row keeps its text because Alt is held as well, which is how AltGr arrives on Windows.
    QTest::newRow("Ctrl+5 types nothing") << int(Qt::Key_5) << ctrl << "5" << false << QChar();
    QTest::newRow("AltGr (Ctrl+Alt) types its text") << int(Qt::Key_E) << (Qt::ControlModifier | Qt::AltModifier)
                                                     << QString(QChar(0x20AC)) << false << QChar(0x20AC);
    QTest::newRow("Tab where the field sees it") << int(Qt::Key_Tab) << none << "\t" << true << QChar(9);
    QTest::newRow("Tab elsewhere") << int(Qt::Key_Tab) << none << "\t" << false << QChar();
    QTest::newRow("arrow") << int(Qt::Key_Left) << none << "" << false << QChar();
    // Delete brings the text 0x7F, the very code that stands for Ctrl+Backspace. Passing it on
    // would make the two keys indistinguishable.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << false << QChar();
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << false << QChar();
}

void TestNumberText::typedCharacter() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, tabTypes);
    QFETCH(QChar, typed);
    // The event is built by hand and passed straight to the function, so no window or focus is
    // involved.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCOMPARE(TypedCharacter(&event, tabTypes), typed);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_numbertext.moc"
