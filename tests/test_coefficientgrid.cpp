// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the coefficient grid editor: typing, committing and refusing cell texts, selecting
// harmonics, refilling rows for a new highest harmonic, the spin edit's lower bound and the header hints,
// driven through the real main window under an English and a German number format.
#include "windowsupport.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/texts.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

using WindowSupport::TWindowFixture;

namespace {
// A cell and the text expected in it: "=a3" and "=b3" stand for the formatted a[3] and b[3].
struct TCellText {
    // Col and Row count the index column and the title row, so column 1 is a, column 2 is b and
    // row i + 1 holds harmonic i: {2, 4} is the cell of b[3].
    int Col;
    int Row;
    // An empty text expects an emptied cell. Planted cells take their text literally; expected
    // ones go through Expanded() first.
    QString Text;
};

// Nothing is sent yet: the list only records clicks, and simulate() replays them later on a
// widget. Returning it by value lets a data row append further keys to its own copy.
QTestEventList Keys(const QString &typed) {
    QTestEventList events;
    events.addKeyClicks(typed);
    return events;
}

// With an empty typed text the list holds just the one key click, which is what Key() builds on.
QTestEventList Keys(const QString &typed, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTestEventList events = Keys(typed);
    events.addKeyClick(key, modifiers);
    return events;
}

QTestEventList Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return Keys(QString(), key, modifiers); }

// Turns "=b10" into the formatted B[10]: character 1 picks the array and the rest is the index. It
// has to run after the set is assigned, not while the data rows are built, because it reads the
// coefficients and the number format of that moment. The index is not range-checked, so rows must
// stay within the arrays.
QString Expanded(const QString &text) {
    // The size test comes first, so text[0] is not read from an empty expectation, which is
    // returned unchanged.
    if (text.size() > 2 && text[0] == u'=') {
        const int i = text.mid(2).toInt();
        return FormattedFloatStr(text[1] == u'a' ? Coefficients.A[i] : Coefficients.B[i]);
    }
    return text;
}
} // namespace

// Lets a list of cells be a column type for addColumn() and QFETCH. The macro has to stand at
// global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<TCellText>)

class TestCoefficientGrid : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each data row, also after a failed one, so a window started by one
    // row does not live on into the next.
    void cleanup() { fixture.Stop(); }

    void gridLayout();
    void typingFiltersCharacters_data();
    void typingFiltersCharacters();
    void commits_data();
    void commits();
    void mouseAndFocusCommit();
    void textPutInWithoutKeysIsCheckedOnLeaving();
    void enterInLastRowBeepsAndStays();
    void presetsRefuseKeys_data();
    void presetsRefuseKeys();
    void selection_data();
    void selection();
    void navigationStopsAtRefusedCells();
    void displayFourierCoefficients_data();
    void displayFourierCoefficients();
    void lowerBoundRule();
    void headerHints_data();
    void headerHints();

private:
    // Dereferences the fixture's window pointer, so the tests call fixture.Start() or
    // startUserSet() before they use this or the two helpers below.
    TFormMain &form() { return *fixture.FormMain; }
    TStringGridCoefficients *grid() { return form().StringGridCoefficients; }
    QLineEdit *editor() { return grid()->Editor(); }
    // Beeps of kind Error are not included; typingFiltersCharacters() checks separately that there
    // are none.
    int defaultBeeps() const { return fixture.Recorder.BeepCount(Platform::TBeepKind::Default); }

    // The user-defined set with a[0] = 0.125, a[1] = 0.25 and b[1] = 0.75, N = 999.
    void startUserSet(QChar separator, TLanguage language = English);
    void clickCell(int col, int row);
    void setMaxHarmonic(int n);

    TWindowFixture fixture;
};

// The values go into the kept arrays AUser and BUser, and the click on the button brings them into
// A and B, the series in use. Planting must therefore come after Start() and before the click. The
// closing checks pin what the callers rely on: an editable set with all 999 harmonics in use.
void TestCoefficientGrid::startUserSet(QChar separator, TLanguage language) {
    fixture.Start(separator, language);
    Coefficients.AUser[0] = 0.125;
    Coefficients.AUser[1] = 0.25;
    Coefficients.BUser[1] = 0.75;
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    QVERIFY(Coefficients.FourierCoefficientSetIsUserDefined);
    QCOMPARE(Coefficients.N, 999);
}

// Takes grid coordinates with the title row and index column counted. The model holds the data
// cells alone, hence the two subtractions: clickCell(2, 4) clicks index(3, 1), the cell of b[3].
void TestCoefficientGrid::clickCell(int col, int row) {
    const QModelIndex index = grid()->model()->index(row - 1, col - 1);
    // Scrolling first brings far rows such as 1000 into the viewport; without it the centre of the
    // cell's rectangle would lie outside the visible area and the click would miss it.
    grid()->scrollTo(index);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
}

// Applies n through the highest-harmonic field, as the user does.
void TestCoefficientGrid::setMaxHarmonic(int n) {
    QSpinBox *spin = form().SpinEditMaxHarmonic;
    spin->setValue(n);
    // A spin box clamps a value outside its bounds without complaint, so this catches an n below
    // the current minimum before the test goes on with the wrong N.
    QCOMPARE(spin->value(), n);
    QCOMPARE(Coefficients.N, n);
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::gridLayout() {
    fixture.Start();
    TStringGridCoefficients *g = grid();
    QCOMPARE(g->font().family(), QString("Courier New"));
    QCOMPARE(g->font().pixelSize(), 13);
    QVERIFY(!g->font().bold());
    QVERIFY(g->horizontalHeader()->font().bold());
    QVERIFY(g->verticalHeader()->font().bold());
    QCOMPARE(g->rowHeight(0), 18);
    QCOMPARE(g->rowHeight(999), 18);
    QCOMPARE(g->TitleRowHeight(), 18);
    QCOMPARE(g->GridLineWidth(), 1);
    QCOMPARE(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const QFontMetrics metrics(g->font());
    // The index column is sized by a sample text in the grid's own font, so the expected width is
    // measured with the same metrics rather than written as a number of pixels.
    QCOMPARE(g->ColWidths(0), metrics.horizontalAdvance("_999__"));
    // The value columns are at least as wide as the widest fixed-format text and 8 pixels; they share
    // what the row of fields below the grid needs besides (at most one pixel apart).
    QVERIFY(g->ColWidths(1) >= metrics.horizontalAdvance("-1000.0000000000") + 8);
    // An odd total width cannot be halved evenly, and the spare pixel belongs to the first column:
    // 301 pixels would give 151 and 150.
    QVERIFY(g->ColWidths(1) - g->ColWidths(2) == 0 || g->ColWidths(1) - g->ColWidths(2) == 1);
    // At the minimum width the columns are held by the number text, and the alignment below need
    // not come out. Only wider columns owe their width to the row of fields. QRect::right() is the
    // last pixel inside, so right() + 4 leaves three free pixels before the label.
    if (g->ColWidths(2) > metrics.horizontalAdvance("-1000.0000000000") + 8) {
        QCOMPARE(form().EditForeFactor->geometry().right() + 4, form().LabelMaxIndex->x());
    }
    // Editor keeps its own copy of the three widths, which must follow the grid.
    for (int col = 0; col < 3; ++col)
        QCOMPARE(Editor.StringGridCoefficientsColWidths[col], g->ColWidths(col));

    QCOMPARE(g->Cells(0, 0), QString("  i"));
    QCOMPARE(g->Cells(1, 0), QString("       a[i]"));
    QCOMPARE(g->Cells(2, 0), QString("       b[i]"));
    QCOMPARE(g->Cells(0, 1), QString("   0"));
    QCOMPARE(g->Cells(0, 1000), QString(" 999"));
    // The square wave fills every row; b[0] does not exist.
    QCOMPARE(g->Cells(2, 2), QString("    1.0000000000"));
    QCOMPARE(g->Cells(2, 1000), FormattedFloatStr(1.0 / 999));
    QVERIFY(g->Cells(2, 1).isEmpty());

    // The editor sits on the current cell, also after scrolling.
    clickCell(2, 4);
    QCOMPARE(QApplication::focusWidget(), editor());
    // Row 4 is harmonic 3, and the square wave has b[3] = 1/3.
    QCOMPARE(editor()->text(), FormattedFloatStr(1.0 / 3));
    const QModelIndex current = g->currentIndex();
    QCOMPARE(editor()->geometry(), g->visualRect(current));
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + 37);
    // visualRect() is computed anew after the scroll, so an editor left at its old place would
    // fail here.
    QCOMPARE(editor()->geometry(), g->visualRect(current));
    // The set shown is a preset, whose cells can be selected but not edited.
    QVERIFY(editor()->isReadOnly());
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::typingFiltersCharacters_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    QTest::newRow("en: a typed comma becomes a point") << "." << Keys("0,5") << "0.5" << 0;
    QTest::newRow("en: a typed point stays") << "." << Keys("0.5") << "0.5" << 0;
    QTest::newRow("de: a typed point becomes a comma") << "," << Keys("0.5") << "0,5" << 0;
    QTest::newRow("de: a typed comma stays") << "," << Keys("0,5") << "0,5" << 0;
    // The comma is first turned into a point and then refused as the second one: "1.2" stays, one
    // beep sounds, and the 3 still goes in, giving "1.23".
    QTest::newRow("en: second separator refused") << "." << Keys("1.2,3") << "1.23" << 1;
    QTest::newRow("de: second separator refused") << "," << Keys("1,2.3") << "1,23" << 1;
    // The a, the blank and the e are refused one by one, which makes three beeps; the digits
    // around them remain.
    QTest::newRow("letters and blanks refused") << "." << Keys("1a 2e") << "12" << 3;
    QTest::newRow("leading signs accepted") << "." << Keys("-12") << "-12" << 0;
    QTest::newRow("a second sign refused") << "." << Keys("+1-") << "+1" << 1;
    QTest::newRow("a lone sign is kept while typing") << "." << Keys("-") << "-" << 0;
    QTest::newRow("backspace accepted") << "." << Keys("12", Qt::Key_Backspace) << "1" << 0;
    // After Left the caret stands between 1 and 2, so the minus makes "1-2" for as long as the key
    // is down. Its release brings back "12" with one beep.
    QTestEventList middle = Keys("12", Qt::Key_Left);
    middle.addKeyClick('-');
    QTest::newRow("a sign in the middle undone on release") << "." << middle << "12" << 1;
    // The minus makes "1-", which its own release takes back to "1" before the 2 arrives. This
    // depends on keyClicks() pressing and releasing each key before the next.
    QTest::newRow("a sign at the end undone on release") << "," << Keys("1-2") << "12" << 1;
    QTestEventList withAlt = Keys("1");
    // Windows reports AltGr as Ctrl and Alt held together, so the combination must not be taken
    // for a shortcut; the @ is refused with a beep like a letter.
    withAlt.addKeyClick('@', Qt::AltModifier | Qt::ControlModifier);
    QTest::newRow("AltGr characters are judged like any other") << "." << withAlt << "1" << 1;
}

// Typing into a[1] of the user-defined set; its text is selected when the cell is clicked, so the
// first key replaces it.
void TestCoefficientGrid::typingFiltersCharacters() {
    QFETCH(QString, separator);
    QFETCH(QTestEventList, events);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    startUserSet(separator[0]);
    clickCell(1, 2);
    QCOMPARE(QApplication::focusWidget(), editor());
    events.simulate(editor());
    QCOMPARE(editor()->text(), text);
    QCOMPARE(defaultBeeps(), beeps);
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 0);
    // Typing alone changes no coefficient.
    QCOMPARE(Coefficients.A[1], 0.25);
    QCOMPARE(Coefficients.AUser[1], 0.25);
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::commits_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("newCol");
    QTest::addColumn<int>("newRow");
    QTest::addColumn<int>("beeps");

    // A null string, not merely an empty one: commits() tests isNull() to leave the clipboard
    // alone in rows that do not paste.
    const QString none;
    // Enter takes the value, rewrites the cell and moves one row down.
    QTest::newRow("en: enter takes a[1]") << "." << 1 << none << Keys("0,5", Qt::Key_Return) << 0.5
                                          << "    0.5000000000" << 1 << 3 << 0;
    QTest::newRow("de: enter takes a[1]") << "," << 1 << none << Keys("0.5", Qt::Key_Enter) << 0.5
                                          << "    0,5000000000" << 1 << 3 << 0;
    QTest::newRow("en: enter takes b[1]") << "." << 2 << none << Keys("-2", Qt::Key_Return) << -2.0
                                          << "   -2.0000000000" << 2 << 3 << 0;
    // 0.0 and -0.0 compare equal, so the value column alone could not tell them apart; the
    // signbit() check in commits() does.
    QTest::newRow("minus zero is zero") << "." << 1 << none << Keys("-0", Qt::Key_Return) << 0.0
                                        << "    0.0000000000" << 1 << 3 << 0;
    // A value that rounds to zero in ten decimals shows as zero, without a sign, and is kept as typed.
    QTest::newRow("tiny negative shows as zero") << "." << 1 << none << Keys("-0.00000000001", Qt::Key_Return)
                                                 << -1e-11 << "    0.0000000000" << 1 << 3 << 0;
    // An empty or half-typed cell: beep, zero shown, coefficient kept, still one row down.
    QTestEventList emptied = Key(Qt::Key_A, Qt::ControlModifier);
    emptied.addKeyClick(Qt::Key_Backspace);
    emptied.addKeyClick(Qt::Key_Return);
    QTest::newRow("enter in an empty cell") << "." << 1 << none << emptied << 0.25 << "    0.0000000000" << 1 << 3 << 1;
    QTest::newRow("de: enter on a lone sign") << "," << 2 << none << Keys("-", Qt::Key_Return) << 0.75
                                              << "    0,0000000000" << 2 << 3 << 1;
    // Navigation keys commit before the selection moves.
    QTest::newRow("down commits") << "." << 1 << none << Keys("0.5", Qt::Key_Down) << 0.5 << "    0.5000000000" << 1 << 3 << 0;
    QTest::newRow("up commits") << "." << 1 << none << Keys("0.5", Qt::Key_Up) << 0.5 << "    0.5000000000" << 1 << 1 << 0;
    // Page up from b[1] finds only b[0] above it, which cannot be selected. The selection stays at
    // row 2, yet the typed 3 is committed.
    QTest::newRow("page up commits") << "," << 2 << none << Keys("3", Qt::Key_PageUp) << 3.0 << "    3,0000000000" << 2 << 2 << 0;
    // Tab goes from a[1] to b[1] in the same row before it goes on to the next row.
    QTest::newRow("tab commits") << "." << 1 << none << Keys("0.5", Qt::Key_Tab) << 0.5 << "    0.5000000000" << 2 << 2 << 0;
    // The cell before a[1] in tab order is b[0], at column 2 of row 1. It is passed over and a[0]
    // becomes current.
    QTest::newRow("shift+tab skips b[0]") << "." << 1 << none << Keys("0.5", Qt::Key_Tab, Qt::ShiftModifier) << 0.5
                                          << "    0.5000000000" << 1 << 1 << 0;
    // Typing leaves the caret behind the last character, so Right has nowhere to go inside the
    // text and moves to the next cell instead.
    QTest::newRow("right at the text's end commits") << "." << 1 << none << Keys("0.5", Qt::Key_Right) << 0.5
                                                     << "    0.5000000000" << 2 << 2 << 0;
    // The caret goes from behind the 5 to before it. The cell is not left, so the raw "0.5" stays
    // unformatted and a[1] is still 0.25.
    QTest::newRow("left inside the text only moves the caret") << "." << 1 << none << Keys("0.5", Qt::Key_Left)
                                                               << 0.25 << "0.5" << 1 << 2 << 0;
    // Home puts the caret before the first character, so the following Left would leave the cell.
    // Column 1 has no value column to its left: the text is committed but the selection stays.
    QTestEventList leftAtStart = Keys("0.5", Qt::Key_Home);
    leftAtStart.addKeyClick(Qt::Key_Left);
    QTest::newRow("left at the text's start commits") << "." << 1 << none << leftAtStart << 0.5
                                                      << "    0.5000000000" << 1 << 2 << 0;
    // Esc brings back the text the cell had when it was selected, however much was typed.
    QTestEventList edits = Keys("0.5", Qt::Key_Backspace);
    edits.addKeyClicks("7");
    edits.addKeyClick(Qt::Key_Escape);
    QTest::newRow("esc restores the selected text") << "." << 1 << none << edits << 0.25 << "    0.2500000000" << 1 << 2 << 0;
    // The row above already holds its own copy of the list, so adding Down here affects the next
    // row alone.
    edits.addKeyClick(Qt::Key_Down);
    QTest::newRow("esc then down keeps the value") << "." << 1 << none << edits << 0.25 << "    0.2500000000" << 1 << 3 << 0;
    // Pasted texts: garbage is undone on release; a valid text that does not convert beeps on Enter
    // and leaves coefficient, cell and selection as they were.
    const QTestEventList paste = Keys(QString(), Qt::Key_V, Qt::ControlModifier);
    QTestEventList pasteEnter = paste;
    pasteEnter.addKeyClick(Qt::Key_Return);
    // The single beep comes from the paste: the release of the keys restores the old text. Enter
    // then commits that 0.25 in the ordinary way and moves to row 3, unlike in the rows below,
    // where Enter itself refuses and stays at row 2.
    QTest::newRow("pasted garbage") << "." << 1 << "1+2abc" << pasteEnter << 0.25 << "    0.2500000000" << 1 << 3 << 1;
    // The form of the number is valid, but 1e400 exceeds the largest double, about 1.8e308. It
    // must not reach the coefficient as infinity.
    QTest::newRow("pasted 1e400") << "." << 1 << "1e400" << pasteEnter << 0.25 << "    0.2500000000" << 1 << 2 << 1;
    QTest::newRow("pasted -1e400 into b[1]") << "," << 2 << "-1e400" << pasteEnter << 0.75 << "    0,7500000000" << 2 << 2 << 1;
    QTest::newRow("pasted over-long number") << "." << 1 << QString(40000, u'9') << pasteEnter << 0.25
                                             << "    0.2500000000" << 1 << 2 << 1;
    // The swap of comma and point applies to typed keys, not to pasted text, so "0,5" meets the
    // English format unchanged and Enter refuses it.
    QTest::newRow("en: pasted comma") << "." << 1 << "0,5" << pasteEnter << 0.25 << "    0.2500000000" << 1 << 2 << 1;
    QTest::newRow("de: pasted point") << "," << 1 << "0.5" << pasteEnter << 0.25 << "    0,2500000000" << 1 << 2 << 1;
    // Blanks at both ends and an exponent are accepted in a pasted text: 1,5E3 becomes 1500 and is
    // rewritten in the fixed format, sixteen characters wide.
    QTest::newRow("de: pasted exponent") << "," << 1 << " 1,5E3 " << pasteEnter << 1500.0 << " 1500,0000000000" << 1 << 3 << 0;
    QTest::newRow("pasted minus zero") << "." << 2 << "-0.0" << pasteEnter << 0.0 << "    0.0000000000" << 2 << 3 << 0;
}

// Each case edits cell (col, 2), harmonic 1, of the user-defined set with a[0] = 0.125, a[1] = 0.25 and
// b[1] = 0.75.
void TestCoefficientGrid::commits() {
    QFETCH(QString, separator);
    QFETCH(int, col);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, events);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(int, newCol);
    QFETCH(int, newRow);
    QFETCH(int, beeps);

    startUserSet(separator[0]);
    // Rows without a paste leave the clipboard as it is; each pasting row brings its own text.
    if (!clipboard.isNull())
        QGuiApplication::clipboard()->setText(clipboard);
    clickCell(col, 2);
    // The copy is taken after the click, so a difference found later comes from the events and not
    // from selecting the cell.
    const QImage before = GraphBitmap.copy();
    events.simulate(editor());

    // A commit has to reach two places: the series in use, and the kept user set from which the
    // series is restored after a preset was shown.
    const double coefficient = col == 1 ? Coefficients.A[1] : Coefficients.B[1];
    const double kept = col == 1 ? Coefficients.AUser[1] : Coefficients.BUser[1];
    QCOMPARE(coefficient, value);
    QCOMPARE(std::signbit(coefficient), std::signbit(value));
    QCOMPARE(kept, value);
    QCOMPARE(grid()->Cells(col, 2), text);
    QCOMPARE(grid()->Col(), newCol);
    QCOMPARE(grid()->Row(), newRow);
    QCOMPARE(defaultBeeps(), beeps);
    QVERIFY(std::isfinite(Coefficients.A[1]) && std::isfinite(Coefficients.B[1]));
    // The other coefficient of harmonic 1 is untouched.
    QCOMPARE(col == 1 ? Coefficients.B[1] : Coefficients.A[1], col == 1 ? 0.75 : 0.25);

    // The series in use follows: s(0) = a[0] + a[1] and s(π/2) = a[0] + b[1] with c = 1.
    QVERIFY(std::abs(Samples.YFlt[0] - (0.125 + Coefficients.A[1])) < 1e-12);
    QVERIFY(std::abs(Samples.YFlt[250] - (0.125 + Coefficients.B[1])) < 1e-12);
    // Rows that keep the old coefficient have no reason to redraw differently, so the picture is
    // compared only where the value changed.
    if (value != (col == 1 ? 0.25 : 0.75))
        QVERIFY(GraphBitmap != before);
}

void TestCoefficientGrid::mouseAndFocusCommit() {
    startUserSet(u'.');
    clickCell(1, 2);
    QTest::keyClicks(editor(), "0.5");
    // The press commits a[1] before it selects b[4].
    clickCell(2, 5);
    QCOMPARE(Coefficients.A[1], 0.5);
    QCOMPARE(Coefficients.AUser[1], 0.5);
    QCOMPARE(grid()->Cells(1, 2), QString("    0.5000000000"));
    QCOMPARE(grid()->Col(), 2);
    QCOMPARE(grid()->Row(), 5);
    QVERIFY(Editor.HarmonicsColRowValid);
    QCOMPARE(Editor.HarmonicsCol, 2);
    // HarmonicsRow is a grid row, not a harmonic number: 5 stands for b[4].
    QCOMPARE(Editor.HarmonicsRow, 5);

    // Leaving the grid commits b[4] and ends the highlight.
    QTest::keyClicks(editor(), "3");
    form().SpinEditMaxHarmonic->setFocus();
    QCOMPARE(Coefficients.B[4], 3.0);
    QCOMPARE(Coefficients.BUser[4], 3.0);
    QCOMPARE(grid()->Cells(2, 5), QString("    3.0000000000"));
    QVERIFY(!Editor.HarmonicsColRowValid);
    // s(0) = a[0] + a[1] = 0.125 + 0.5 = 0.625. The new b[4] belongs to a sine, which is zero
    // there.
    QCOMPARE(Samples.YFlt[0], 0.625);
    QCOMPARE(defaultBeeps(), 0);
}

// Text can reach a cell without keys (the editor's context menu, drag and drop); leaving the cell still
// checks it.
void TestCoefficientGrid::textPutInWithoutKeysIsCheckedOnLeaving() {
    startUserSet(u'.');
    clickCell(1, 2);
    // setText() sends no key events, so the check made on key release does not see the misplaced
    // sign; typed, it would have been undone at once.
    editor()->setText("1-2");
    QTest::keyClick(editor(), Qt::Key_Down);
    QCOMPARE(defaultBeeps(), 1);
    QCOMPARE(Coefficients.A[1], 0.25);
    // The refused text is treated like a half-typed one: the cell shows zero while a[1] keeps
    // 0.25, and the selection still moves on.
    QCOMPARE(grid()->Cells(1, 2), QString("    0.0000000000"));
    QCOMPARE(grid()->Row(), 3);
}

void TestCoefficientGrid::enterInLastRowBeepsAndStays() {
    startUserSet(u',');
    clickCell(2, 1000);
    QCOMPARE(grid()->Row(), 1000);
    QTest::keyClicks(editor(), "2,5");
    // The value is taken first and only then is the missing row below noticed, so the beep here
    // does not mean a refused number: b[999] is 2.5 afterwards.
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(Coefficients.B[999], 2.5);
    QCOMPARE(Coefficients.BUser[999], 2.5);
    QCOMPARE(grid()->Cells(2, 1000), QString("    2,5000000000"));
    QCOMPARE(grid()->Row(), 1000);
    QCOMPARE(defaultBeeps(), 1);
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::presetsRefuseKeys_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<int>("beeps");
    // Tells whether the clipboard ends up with the cell's text instead of the "7" planted
    // beforehand.
    QTest::addColumn<bool>("copies");

    QTest::newRow("digit") << "." << Keys("5") << 1 << false;
    // The point and the comma are refused separately, hence two beeps.
    QTest::newRow("de: both separators") << "," << Keys(".,") << 2 << false;
    QTest::newRow("sign") << "." << Keys("-") << 1 << false;
    QTest::newRow("backspace") << "." << Key(Qt::Key_Backspace) << 1 << false;
    QTest::newRow("enter") << "." << Key(Qt::Key_Return) << 1 << false;
    QTest::newRow("esc") << "." << Key(Qt::Key_Escape) << 1 << false;
    QTest::newRow("ctrl+v") << "." << Key(Qt::Key_V, Qt::ControlModifier) << 1 << false;
    QTest::newRow("ctrl+x") << "," << Key(Qt::Key_X, Qt::ControlModifier) << 1 << false;
    QTest::newRow("ctrl+a") << "." << Key(Qt::Key_A, Qt::ControlModifier) << 1 << false;
    QTest::newRow("delete, by the window") << "." << Key(Qt::Key_Delete) << 1 << false;
    // This combination stays silent, unlike Ctrl+V, but the read-only cell must still keep its
    // text.
    QTest::newRow("shift+insert pastes nothing") << "." << Key(Qt::Key_Insert, Qt::ShiftModifier) << 0 << false;
    QTest::newRow("ctrl+c copies") << "." << Key(Qt::Key_C, Qt::ControlModifier) << 0 << true;
}

// With a preset every character but Ctrl+C beeps and the cell keeps its text; selecting still picks
// the highlighted harmonic.
void TestCoefficientGrid::presetsRefuseKeys() {
    QFETCH(QString, separator);
    QFETCH(QTestEventList, events);
    QFETCH(int, beeps);
    QFETCH(bool, copies);

    fixture.Start(separator[0]);
    // A valid number is planted on purpose: a paste that got through would change the cell
    // visibly, and a copy or cut that got through would replace the 7.
    QGuiApplication::clipboard()->setText("7");
    clickCell(2, 4);
    QCOMPARE(Editor.HarmonicsCol, 2);
    QCOMPARE(Editor.HarmonicsRow, 4);
    QVERIFY(Editor.HarmonicsColRowValid);
    const QString text = FormattedFloatStr(1.0 / 3);
    QCOMPARE(editor()->text(), text);

    events.simulate(editor());
    QCOMPARE(defaultBeeps(), beeps);
    QCOMPARE(editor()->text(), text);
    QCOMPARE(Coefficients.B[3], 1.0 / 3);
    QCOMPARE(grid()->Row(), 4);
    QCOMPARE(QGuiApplication::clipboard()->text(), copies ? text : QString("7"));
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::selection_data() {
    QTest::addColumn<bool>("userDefined");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selectable");

    QTest::newRow("preset: a[0]") << false << 999 << 1 << 1 << true;
    QTest::newRow("preset: b[0]") << false << 999 << 2 << 1 << false;
    QTest::newRow("preset: b[999]") << false << 999 << 2 << 1000 << true;
    // Harmonic N sits in row N + 1, so with N = 5 the last selectable row is 6, and row 7 of the
    // next case is refused.
    QTest::newRow("preset: row N + 1") << false << 5 << 2 << 6 << true;
    QTest::newRow("preset: row N + 2") << false << 5 << 1 << 7 << false;
    QTest::newRow("user: b[0]") << true << 999 << 2 << 1 << false;
    QTest::newRow("user: row N + 2") << true << 3 << 2 << 5 << false;
    // With N = 0 the sum consists of a[0] alone, and this is its one selectable cell.
    QTest::newRow("user: N = 0, a[0]") << true << 0 << 1 << 1 << true;
    QTest::newRow("user: N = 0, b[2]") << true << 0 << 2 << 3 << false;
}

// Clicks from a[1]; a refused cell leaves the current cell and clears the highlight.
void TestCoefficientGrid::selection() {
    QFETCH(bool, userDefined);
    QFETCH(int, n);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, selectable);

    if (userDefined)
        startUserSet(u'.');
    else
        fixture.Start();
    clickCell(1, 2);
    setMaxHarmonic(n);
    // The starting cell is read back after N has changed instead of being taken as (1, 2): with N
    // = 0 row 2 already lies beyond row N + 1.
    const int currentCol = grid()->Col();
    const int currentRow = grid()->Row();
    clickCell(col, row);
    QCOMPARE(Editor.HarmonicsColRowValid, selectable);
    QCOMPARE(grid()->Col(), selectable ? col : currentCol);
    QCOMPARE(grid()->Row(), selectable ? row : currentRow);
    // A refused click clears just the valid flag; the stored column and row go on naming the
    // current cell.
    QCOMPARE(Editor.HarmonicsCol, selectable ? col : currentCol);
    QCOMPARE(Editor.HarmonicsRow, selectable ? row : currentRow);
    QCOMPARE(Editor.InitialCellText, grid()->Cells(grid()->Col(), grid()->Row()));
    // Refusing a cell by mouse is silent, unlike refusing a text.
    QCOMPARE(defaultBeeps(), 0);
}

void TestCoefficientGrid::navigationStopsAtRefusedCells() {
    startUserSet(u'.');
    // With N = 3 the rows 1 to 4 can be selected, so the walk below meets both ends of the range
    // within a few keys. Each step starts from the cell where the previous one stopped, so the
    // order of the keys matters.
    setMaxHarmonic(3);
    clickCell(2, 2);
    QTest::keyClick(editor(), Qt::Key_Up);
    QCOMPARE(grid()->Row(), 2); // b[0] refuses
    QTest::keyClick(editor(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(grid()->Col(), 1);
    QCOMPARE(grid()->Row(), 2);
    QTest::keyClick(editor(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(grid()->Col(), 1); // past b[0] to a[0]
    QCOMPARE(grid()->Row(), 1);
    QTest::keyClick(editor(), Qt::Key_PageDown);
    QCOMPARE(grid()->Row(), 4); // as far as N + 1
    QTest::keyClick(editor(), Qt::Key_Down);
    QCOMPARE(grid()->Row(), 4);
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCOMPARE(grid()->Col(), 2);
    QCOMPARE(grid()->Row(), 4);
    // No cell is left after b[3]: Tab leaves the grid, which commits and ends the highlight.
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCOMPARE(grid()->Row(), 4);
    // Asking for an ancestor also covers the cell editor, which sits inside the grid.
    QVERIFY(!grid()->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(!Editor.HarmonicsColRowValid);
    QCOMPARE(defaultBeeps(), 0);
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::displayFourierCoefficients_data() {
    QTest::addColumn<int>("shown");
    // These texts are written after the grid was filled for "shown". In the first row the empty a
    // cell in row 9 is the stop mark: rows 1 to 4 are filled, rows 5 to 8 emptied, and row 9 keeps
    // b[8] along with everything below it.
    QTest::addColumn<QList<TCellText>>("planted");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("next");
    QTest::addColumn<QList<TCellText>>("expected");

    // The sawtooth, which takes every N; "junk" shows which cells were left alone.
    QTest::newRow("(-1, 3) fills 1..3, empties up to the first empty row")
        << 10 << QList<TCellText>{{1, 1, "junk"}, {1, 3, "junk"}, {1, 9, ""}} << -1 << 3
        << QList<TCellText>{{1, 1, "=a0"}, {1, 3, "=a2"}, {2, 4, "=b3"}, {1, 5, ""}, {2, 5, ""}, {2, 8, ""},
                            {1, 9, ""}, {2, 9, "=b8"}, {1, 10, "=a9"}, {2, 11, "=b10"}};
    // Going down from 3 to 1, row 2 is still valid and is not rewritten, so its junk survives.
    // Rows 3 and 4 are emptied, and row 6 is not reached because row 5 is already empty.
    QTest::newRow("(3, 1) rewrites a[0] and empties rows 3 and 4")
        << 3 << QList<TCellText>{{1, 1, "junk"}, {2, 2, "junk"}, {1, 6, "junk"}} << 3 << 1
        << QList<TCellText>{{1, 1, "=a0"}, {2, 2, "junk"}, {1, 3, ""}, {2, 4, ""}, {1, 5, ""}, {1, 6, "junk"}};
    // With equal arguments even a[0] is not rewritten, and the junk in row 7, just past the last
    // harmonic, stays too.
    QTest::newRow("(5, 5) changes nothing")
        << 5 << QList<TCellText>{{1, 1, "junk"}, {2, 7, "junk"}} << 5 << 5
        << QList<TCellText>{{1, 1, "junk"}, {2, 6, "=b5"}, {2, 7, "junk"}};
    // Harmonics 4 to 6 are new and fill rows 5 to 7. Row 4 already has text, so the filling ends
    // there and the junk in row 2 stays; a[0] is rewritten all the same.
    QTest::newRow("(3, 6) fills down to the first row already shown")
        << 3 << QList<TCellText>{{2, 2, "junk"}} << 3 << 6
        << QList<TCellText>{{1, 1, "=a0"}, {2, 2, "junk"}, {2, 5, "=b4"}, {1, 7, "=a6"}, {2, 7, "=b6"}, {1, 8, ""}};
    QTest::newRow("(2, -1) empties a[0] too: the empty sum has no rows")
        << 2 << QList<TCellText>{{1, 1, "junk"}} << 2 << -1
        << QList<TCellText>{{1, 1, ""}, {1, 2, ""}, {2, 3, ""}, {1, 4, ""}};
    // The exception to equal arguments changing nothing: here all seven rows left from N = 6 must
    // go, a[0] included.
    QTest::newRow("(-1, -1) empties the rows a set assignment left")
        << 6 << QList<TCellText>{} << -1 << -1
        << QList<TCellText>{{1, 1, ""}, {1, 2, ""}, {2, 2, ""}, {1, 7, ""}, {2, 7, ""}};
}

void TestCoefficientGrid::displayFourierCoefficients() {
    QFETCH(int, shown);
    QFETCH(QList<TCellText>, planted);
    QFETCH(int, last);
    QFETCH(int, next);
    QFETCH(QList<TCellText>, expected);

    fixture.Start();
    QTest::mouseClick(form().SpeedButtonSawtooth, Qt::LeftButton);
    // Planting has to follow this call, which fills the rows itself. The later direct call does
    // not change N, so texts beyond it, such as b[6] with N = 3, come from the arrays, which hold
    // the whole set.
    setMaxHarmonic(shown);
    for (const TCellText &cell : planted)
        grid()->SetCells(cell.Col, cell.Row, cell.Text);

    form().DisplayFourierCoefficients(last, next);
    for (const TCellText &cell : expected)
        QVERIFY2(grid()->Cells(cell.Col, cell.Row) == Expanded(cell.Text),
                 qPrintable(QString("cell %1,%2 shows \"%3\"").arg(cell.Col).arg(cell.Row).arg(grid()->Cells(cell.Col, cell.Row))));
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::lowerBoundRule() {
    startUserSet(u'.');
    QSpinBox *spin = form().SpinEditMaxHarmonic;
    QCOMPARE(spin->minimum(), -1);
    // Without a constant term the empty sum, −1, is not allowed; with one again it is.
    clickCell(1, 1);
    // Selects the old text so that the typed 0 replaces it.
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor(), "0");
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(Coefficients.A[0], 0.0);
    QCOMPARE(Coefficients.AUser[0], 0.0);
    QCOMPARE(spin->minimum(), 0);
    // Enter has moved on to a[1]; Up returns to a[0] for the second edit.
    QTest::keyClick(editor(), Qt::Key_Up);
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor(), "-0.5");
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(Coefficients.A[0], -0.5);
    QCOMPARE(spin->minimum(), -1);
    QCOMPARE(defaultBeeps(), 0);

    // Raising the minimum while the field shows −1 moves it to 0.
    spin->setMinimum(-1);
    spin->setValue(-1);
    // Written directly, past the cell, so nothing applies the rule by itself and the next line has
    // to. The value −1 must be set beforehand, while the minimum still allows it.
    Coefficients.A[0] = 0;
    form().ApplyLowerBoundRule();
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->value(), 0);
    Coefficients.A[0] = -2;
    form().ApplyLowerBoundRule();
    QCOMPARE(spin->minimum(), -1);
    // Lowering the minimum again does not bring the old −1 back; the field stays at 0.
    QCOMPARE(spin->value(), 0);
}

// ---------------------------------------------------------------------------------------------------

void TestCoefficientGrid::headerHints_data() {
    // The language travels as an int and is cast back to TLanguage in headerHints().
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("hint");

    QTest::newRow("en: a[i]") << int(English) << 1 << "Cosine coefficients a[i]";
    QTest::newRow("en: b[i]") << int(English) << 2 << "Sine coefficients b[i]";
    QTest::newRow("de: a[i]") << int(German) << 1 << "Kosinus-Koeffizienten a[i]";
    QTest::newRow("de: b[i]") << int(German) << 2 << "Sinus-Koeffizienten b[i]";
}

// The hint shows over the two value headers only, in the language of the moment.
void TestCoefficientGrid::headerHints() {
    QFETCH(int, language);
    QFETCH(int, col);
    QFETCH(QString, hint);

    fixture.Start(u'.', TLanguage(language));
    TStringGridCoefficients *g = grid();
    QHeaderView *titleRow = g->horizontalHeader();
    // Header sections are counted without the index column, so column 1 is section 0. The point is
    // the middle of the section, and y = 9 is half the title row's 18 pixels.
    const int x = titleRow->sectionViewportPosition(col - 1) + titleRow->sectionSize(col - 1) / 2;
    QTest::mouseMove(titleRow->viewport(), QPoint(x, 9));
    QCOMPARE(g->toolTip(), hint);
    QCOMPARE(Editor.LastMouseCol, col);

    // Over a data cell, or over the index column, no hint; back on the header it comes again.
    QTest::mouseMove(g->viewport(), g->visualRect(g->model()->index(3, col - 1)).center());
    QVERIFY(g->toolTip().isEmpty());
    // 0 stands for no hinted column; a move within the data cells must reset it, or coming back to
    // the same header could look like no change.
    QCOMPARE(Editor.LastMouseCol, 0);
    QTest::mouseMove(titleRow->viewport(), QPoint(x, 9));
    QCOMPARE(g->toolTip(), hint);
    QTest::mouseMove(g->verticalHeader()->viewport(), QPoint(5, 30));
    QVERIFY(g->toolTip().isEmpty());
}

// Creates a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCoefficientGrid)
#include "test_coefficientgrid.moc"
