// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the fore-factor field and the highest-harmonic field on the real main window: keys,
// mouse wheel, the skipping of zero harmonics, the recomputed graph, and the fore factor's input rules
// under English and German number formats.
#include "windowsupport.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/graph.h"

#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

using WindowSupport::TWindowFixture;
using Platform::TBeepKind;

// QTest::addColumn and QFETCH carry their values as QVariant, so the column types that Qt does not
// register itself are declared here. The macro has to stand at global scope and after the full
// definition of its type.
Q_DECLARE_METATYPE(TFourierCoefficientSet)
Q_DECLARE_METATYPE(Qt::Key)

namespace {
// The widgets a wheel test turns the wheel over.
enum class TWheelTarget { SpinEdit, SpinEditText, PanelGraph, ImageGraph, SpeedButton, EditForeFactor, Grid };
} // namespace
// This stands outside the unnamed namespace because the macro specialises a Qt template, which has
// to happen at global scope.
Q_DECLARE_METATYPE(TWheelTarget)

class TestMaxHarmonic : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for a data-driven
    // test around each row. A row therefore starts with its own Start() and does not depend on the
    // row before it.
    void init() { fixture.Start(); }
    void cleanup() { fixture.Stop(); }

    // Qt Test pairs a slot with the one of the same name plus "_data": that one runs first and
    // fills a table, and the test is then run once per row. Renaming one of the two means renaming
    // the other.
    void stepKeys_data();
    void stepKeys();
    void mouseWheel_data();
    void mouseWheel();
    void zeroHarmonicsAreSkipped_data();
    void zeroHarmonicsAreSkipped();
    void firstChangeAfterSetChange_data();
    void firstChangeAfterSetChange();
    void decreaseKeepsSelectionInRange();
    void typedValueIsSkippedToo();
    void changeBeforeStartUpOnlyUpdatesTheGrid();
    void selectionStaysClearedForTwentyTicks();
    void foreFactorSignNeedsTheCaretBeforeTheNumber_data();
    void foreFactorSignNeedsTheCaretBeforeTheNumber();
    void foreFactorFiltersTypedCharacters_data();
    void foreFactorFiltersTypedCharacters();
    void foreFactorEnter_data();
    void foreFactorEnter();
    void foreFactorEscRestores();
    void foreFactorJudgesAltGrCharacters();
    void presetsRefuseEveryKeyButCopy_data();
    void presetsRefuseEveryKeyButCopy();

private:
    TFormMain &form() { return *fixture.FormMain; }
    QSpinBox *spin() { return fixture.FormMain->SpinEditMaxHarmonic; }
    // QSpinBox keeps its text in a child QLineEdit. It is looked up by type because the spin box
    // offers the child itself through a protected accessor.
    QLineEdit *spinText() { return spin()->findChild<QLineEdit *>(); }
    // The button table is indexed by the set's enum value, so its order has to follow the enum.
    QToolButton *button(TFourierCoefficientSet set) { return form().WaveformButton()[set]; }
    // Makes a set current by its button, then applies n through the highest-harmonic field, so that
    // the field, N and LastMaxHarmonic all hold n.
    void showSetAt(TFourierCoefficientSet set, int n);
    // A user-defined set: s(x) = c · (a0 + sin x).
    void showUserSet(double a0, int n);
    // Puts text into the field by setText, which sends no key events and so bypasses the filter
    // for typed characters. The tests use it to create a starting state and then send the keys
    // under test.
    void typeIntoForeFactor(const QString &text, int cursor);
    TWindowFixture fixture;
};

namespace {

// s(x_j) of the coefficients and the N in use, written out from the series' definition.
double PartialSum(int j) {
    // N = −1 stands for the empty sum: a[0] is left out, the loop does not run and the result is
    // 0. With N = 0 the sum is c · a[0]. The constant term is used as it is, not halved.
    const auto &c = Coefficients;
    const double x = Samples.XFlt[j];
    double sum = c.N >= 0 ? c.A[0] : 0;
    for (int i = 1; i <= c.N; ++i)
        sum += c.A[i] * std::cos(i * x) + c.B[i] * std::sin(i * x);
    return c.ForeFactor * sum;
}

// The tolerance is absolute below 1 and relative above it: for b = 0.5 it is 1e-9, for b = 1e308
// it is 1e299. Since b sets the scale, it should be the expected value. A NaN compares false and
// so counts as not near.
bool Near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

// Sends one wheel event straight to the target, at its centre, and returns after it has been
// handled. The turn is given as angleDelta in y: 120 is one notch away from the user, −120 one
// notch toward the user.
void SendWheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF position(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(position, target->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the tests can check the field and the graph in the next
    // line without running the event loop.
    QApplication::sendEvent(target, &event);
}

} // namespace

// The checks inside return from this helper and not from the calling test, which goes on after a
// failure that has already been recorded. The first message in the log is therefore the one to
// look at.
void TestMaxHarmonic::showSetAt(TFourierCoefficientSet set, int n) {
    QTest::mouseClick(button(set), Qt::LeftButton);
    QCOMPARE(Coefficients.FourierCoefficientSet, set);
    // QSpinBox reports a change only when the value differs. With an equal value nothing would be
    // applied, and LastMaxHarmonic would stay at the −1 that the button click leaves behind.
    QVERIFY2(spin()->value() != n, "the start value must be a change");
    spin()->setValue(n);
    // The start value must survive the skipping of zero harmonics. For the square wave, 4 applied
    // right after the click would end at 5, and this check would fail.
    QCOMPARE(spin()->value(), n);
    QCOMPARE(Coefficients.N, n);
    QCOMPARE(Coefficients.LastMaxHarmonic, n);
}

// The user coefficients are written before showSetAt clicks the button, so that they are in place
// when the set becomes current. Just a[0], b[1] and the factor are set; the formula holds as long
// as the other user coefficients are zero.
void TestMaxHarmonic::showUserSet(double a0, int n) {
    Coefficients.AUser[0] = a0;
    Coefficients.BUser[1] = 1;
    Coefficients.ForeFactorUser = 1;
    showSetAt(FourierCoefficientSetUserFunction, n);
}

void TestMaxHarmonic::typeIntoForeFactor(const QString &text, int cursor) {
    QLineEdit *edit = form().EditForeFactor;
    // The focus comes first, since getting the focus may change the selection or the caret, and
    // the caret has to end up where the test wants it.
    edit->setFocus();
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

// ----- stepping by keys and wheel ---------------------------------------------------------------------

void TestMaxHarmonic::stepKeys_data() {
    // The values of each row must follow in the order of these columns and have exactly their
    // types, because Qt Test checks the type of every value streamed in.
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    const auto saw = FourierCoefficientSetSawtooth;
    const auto user = FourierCoefficientSetUserFunction; // with a constant term: −1 allowed
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    // The rows pin down the step sizes: an arrow key steps by 1, with Shift by 10 and with Ctrl by
    // 100. Page keys step ten times as far, so Page Up gives 10 + 10 = 20 and Shift+Page Up gives
    // 10 + 100 = 110.
    QTest::newRow("Up") << saw << 10 << Qt::Key_Up << none << 11;
    QTest::newRow("Down") << saw << 10 << Qt::Key_Down << none << 9;
    // A single flag has the type Qt::KeyboardModifier, while the column holds
    // Qt::KeyboardModifiers, hence the conversion. Two flags joined by | already have the column's
    // type.
    QTest::newRow("Shift+Up") << saw << 10 << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier) << 20;
    QTest::newRow("Ctrl+Up") << saw << 10 << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ControlModifier) << 110;
    QTest::newRow("Shift+Ctrl+Up clamps at 999") << saw << 10 << Qt::Key_Up << shiftCtrl << 999;
    // 10 − 100 = −90 is cut to the minimum. For the sawtooth, which has no constant term, that is
    // 0 and not −1.
    QTest::newRow("Ctrl+Down stops at the minimum 0") << saw << 10 << Qt::Key_Down
                                                      << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("Page Up") << saw << 10 << Qt::Key_PageUp << none << 20;
    QTest::newRow("Shift+Page Up") << saw << 10 << Qt::Key_PageUp << Qt::KeyboardModifiers(Qt::ShiftModifier) << 110;
    QTest::newRow("Ctrl+Page Up from 0") << saw << 0 << Qt::Key_PageUp << Qt::KeyboardModifiers(Qt::ControlModifier)
                                         << 999;
    QTest::newRow("Page Down") << saw << 500 << Qt::Key_PageDown << none << 490;
    QTest::newRow("Shift+Ctrl+Page Down") << saw << 500 << Qt::Key_PageDown << shiftCtrl << 0;
    // The row starts at 998 with a step of 10: the sum 1008 is cut to the maximum 999.
    QTest::newRow("Up at 999 stays") << saw << 998 << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier) << 999;
    QTest::newRow("Alt+Up steps by 1") << saw << 10 << Qt::Key_Up << Qt::KeyboardModifiers(Qt::AltModifier) << 11;
    // Alt switches the larger steps off: Shift alone would give 20, together with Alt the step is
    // 1 again.
    QTest::newRow("Shift+Alt+Up steps by 1") << saw << 10 << Qt::Key_Up
                                             << (Qt::ShiftModifier | Qt::AltModifier) << 11;
    // Qt adds KeypadModifier to keys of the numeric keypad. It must not be taken for a real
    // modifier, so the keypad steps like the other arrow keys, with and without Shift.
    QTest::newRow("keypad Up") << saw << 10 << Qt::Key_Up << Qt::KeyboardModifiers(Qt::KeypadModifier) << 11;
    QTest::newRow("keypad Shift+Up") << saw << 10 << Qt::Key_Up << (Qt::KeypadModifier | Qt::ShiftModifier) << 20;
    QTest::newRow("Down from 0 to the empty sum") << user << 0 << Qt::Key_Down << none << -1;
    // 5 − 10 = −5 stops at 0 although this set allows −1. Page Down ends at the constant term; the
    // empty sum is reached by the Down key, as in the row above.
    QTest::newRow("Page Down from 5 never reaches -1") << user << 5 << Qt::Key_PageDown << none << 0;
}

void TestMaxHarmonic::stepKeys() {
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);

    // The user-defined set needs a nonzero a[0], here 0.5, because the minimum −1 is tied to a
    // constant term in the sum.
    if (set == FourierCoefficientSetUserFunction)
        showUserSet(0.5, start);
    else
        showSetAt(set, start);
    spin()->setFocus();
    QTest::keyClick(spin(), key, modifiers);
    QCOMPARE(spin()->value(), expected);
    // Field, N and LastMaxHarmonic are compared separately because they can differ after a step,
    // as the rows of zeroHarmonicsAreSkipped show. For the rows of this test all three agree.
    QCOMPARE(Coefficients.N, expected);
    QCOMPARE(Coefficients.LastMaxHarmonic, expected);

    // The same key typed into the field's text goes through the same stepping, never Qt's own.
    showSetAt(FourierCoefficientSetSawtooth, 30);
    QTest::keyClick(spinText(), Qt::Key_Up);
    QCOMPARE(spin()->value(), 31);
    // This covers the step of the row as well: running into the minimum or maximum is silent.
    QCOMPARE(fixture.Beeps(), 0);
}

void TestMaxHarmonic::mouseWheel_data() {
    QTest::addColumn<TWheelTarget>("target");
    QTest::addColumn<int>("delta");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("expected");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Over the field itself its own wheel stepping would add a second step.
    QTest::newRow("field, away") << TWheelTarget::SpinEdit << 120 << none << false << 11;
    QTest::newRow("field, toward") << TWheelTarget::SpinEdit << -120 << none << false << 9;
    QTest::newRow("field's text, away") << TWheelTarget::SpinEditText << 120 << none << false << 11;
    QTest::newRow("field, Shift, away") << TWheelTarget::SpinEdit << 120 << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                        << false << 20;
    QTest::newRow("field, Ctrl, toward") << TWheelTarget::SpinEdit << -120
                                         << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 0;
    // Inversion swaps the direction and keeps the step size: a notch away from the user now lowers
    // 10 to 9.
    QTest::newRow("field, inverted, away") << TWheelTarget::SpinEdit << 120 << none << true << 9;
    QTest::newRow("field, inverted, toward") << TWheelTarget::SpinEdit << -120 << none << true << 11;
    QTest::newRow("graph panel, away") << TWheelTarget::PanelGraph << 120 << none << false << 11;
    QTest::newRow("graph image, toward") << TWheelTarget::ImageGraph << -120 << none << false << 9;
    // Inversion and Shift combine: away from the user means down, by 10, so 10 becomes 0.
    QTest::newRow("graph image, inverted, Shift, away")
        << TWheelTarget::ImageGraph << 120 << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << 0;
    QTest::newRow("speed button, away") << TWheelTarget::SpeedButton << 120 << none << false << 11;
    // The wheel over the fore-factor field changes the highest harmonic too. Ctrl+Shift gives the
    // largest step, which runs into the maximum 999.
    QTest::newRow("fore-factor field, Ctrl+Shift, away")
        << TWheelTarget::EditForeFactor << 120 << (Qt::ControlModifier | Qt::ShiftModifier) << false << 999;
    QTest::newRow("grid only scrolls") << TWheelTarget::Grid << -120 << none << false << 10;
}

void TestMaxHarmonic::mouseWheel() {
    QFETCH(TWheelTarget, target);
    QFETCH(int, delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, inverted);
    QFETCH(int, expected);

    showSetAt(FourierCoefficientSetSawtooth, 10);
    // Set after showSetAt and before the wheel event, so that it is the value in force when the
    // event is handled.
    Settings.InvertMouseWheelFlag = inverted;
    QWidget *widget = nullptr;
    switch (target) {
    case TWheelTarget::SpinEdit: widget = spin(); break;
    case TWheelTarget::SpinEditText: widget = spinText(); break;
    case TWheelTarget::PanelGraph: widget = form().PanelGraph; break;
    case TWheelTarget::ImageGraph: widget = form().ImageGraph; break;
    case TWheelTarget::SpeedButton: widget = form().SpeedButtonHelp; break;
    case TWheelTarget::EditForeFactor: widget = form().EditForeFactor; break;
    // In Qt's scroll areas the mouse and wheel events arrive at the viewport, so the event goes
    // there and not to the grid widget itself.
    case TWheelTarget::Grid: widget = form().StringGridCoefficients->viewport(); break;
    }
    // copy() makes a deep copy, which later painting into GraphBitmap cannot touch.
    const QImage before = GraphBitmap.copy();
    SendWheel(widget, delta, modifiers);
    QCOMPARE(spin()->value(), expected);
    QCOMPARE(Coefficients.N, expected);
    // The picture must change exactly when the value does. The start value is 10, so expected ==
    // 10 marks the row in which nothing may be repainted differently.
    QCOMPARE(GraphBitmap == before, expected == 10);
}

// ----- the skipping of zero harmonics and the recomputed graph ----------------------------------------

void TestMaxHarmonic::zeroHarmonicsAreSkipped_data() {
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("justAssigned"); // the set's button clicked again after start was applied
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<int>("expectedN");
    QTest::addColumn<int>("expectedGridTop"); // the highest harmonic whose row the grid shows

    const auto square = FourierCoefficientSetSquareWave;
    const auto sineAbs = FourierCoefficientSetSineAbsolute;
    // 5 − 1 = 4, but the square wave's even harmonics are zero, so the step goes on in its own
    // direction to 3. Upward, 3 + 1 = 4 goes on to 5 in the same way.
    QTest::newRow("square 5 Down gives 3") << square << 5 << false << Qt::Key_Down << 3 << 3 << 3;
    QTest::newRow("square 3 Up gives 5") << square << 3 << false << Qt::Key_Up << 5 << 5 << 5;
    // 5 − 10 is cut to 0, and 0 is accepted as it is, although the square wave has no constant
    // term.
    QTest::newRow("square 5 Page Down gives 0") << square << 5 << false << Qt::Key_PageDown << 0 << 0 << 0;
    QTest::newRow("|sine| 4 Up gives 6") << sineAbs << 4 << false << Qt::Key_Up << 6 << 6 << 6;
    QTest::newRow("|sine| 4 Down gives 2") << sineAbs << 4 << false << Qt::Key_Down << 2 << 2 << 2;
    // 998 + 1 = 999 is a zero harmonic of |sine|, and no higher one exists to skip to. The field
    // shows 999 while N and the grid stay at 998.
    QTest::newRow("|sine| 998 Up shows 999, keeps 998") << sineAbs << 998 << false << Qt::Key_Up << 999 << 998 << 998;
    // |sine| has a constant term, so −1 takes it out as well. The triangle below has none and
    // stops at 0.
    QTest::newRow("|sine| 0 Down gives -1") << sineAbs << 0 << false << Qt::Key_Down << -1 << -1 << -1;
    QTest::newRow("triangle 1 Down gives 0") << FourierCoefficientSetTriangle << 1 << false << Qt::Key_Down << 0 << 0 << 0;
    QTest::newRow("triangle 1 Up gives 3") << FourierCoefficientSetTriangle << 1 << false << Qt::Key_Up << 3 << 3 << 3;
    // Cosine and sine consist of the first harmonic alone, so their zero harmonics are not
    // skipped. Here the field and the grid move to 2, while the sum needs nothing new and N stays
    // 1.
    QTest::newRow("cosine 1 Up only adds a grid row") << FourierCoefficientSetCosine << 1 << false << Qt::Key_Up << 2 << 1
                                                      << 2;
    // Harmonic 3 adds nothing to the sine, so taking it away leaves N at 3, and just the grid's
    // top follows the field to 2. This is a case where N is greater than the field's value.
    QTest::newRow("sine 3 Down only removes a grid row") << FourierCoefficientSetSine << 3 << false << Qt::Key_Down << 2
                                                         << 3 << 2;
    QTest::newRow("sine 2 Down recomputes") << FourierCoefficientSetSine << 2 << false << Qt::Key_Down << 1 << 1 << 1;
    QTest::newRow("sawtooth takes every value") << FourierCoefficientSetSawtooth << 5 << false << Qt::Key_Down << 4 << 4
                                                << 4;
    // The second click has set LastMaxHarmonic to −1. Down gives 4, and 4 compared with −1 is an
    // increase, so the skipping runs upward and ends at 5 again.
    QTest::newRow("square just assigned: Down counts as increase") << square << 5 << true << Qt::Key_Down << 5 << 5
                                                                   << 5;
}

void TestMaxHarmonic::zeroHarmonicsAreSkipped() {
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(int, start);
    QFETCH(bool, justAssigned);
    QFETCH(Qt::Key, key);
    QFETCH(int, expectedValue);
    QFETCH(int, expectedN);
    QFETCH(int, expectedGridTop);

    showSetAt(set, start);
    if (justAssigned) {
        QTest::mouseClick(button(set), Qt::LeftButton);
        // A click on a set's button resets LastMaxHarmonic but leaves the field and N alone, so
        // the next change is not compared with the old N.
        QCOMPARE(Coefficients.LastMaxHarmonic, -1);
    }
    const int nBefore = Coefficients.N;
    const QImage before = GraphBitmap.copy();
    const TSampleValues yBefore = Samples.YFlt;

    spin()->setFocus();
    QTest::keyClick(spin(), key);
    QCOMPARE(spin()->value(), expectedValue);
    QCOMPARE(Coefficients.N, expectedN);
    // LastMaxHarmonic follows the rows shown in the grid, not N. After Down from sine 3 it is 2
    // while N is still 3.
    QCOMPARE(Coefficients.LastMaxHarmonic, expectedGridTop);

    // The grid shows the rows up to its top harmonic and not one more; a[0] while it is in the sum.
    TStringGridCoefficients *grid = form().StringGridCoefficients;
    // Cells takes column, then row. Column 1 holds a[i], column 2 holds b[i], and harmonic i
    // stands in row i + 1 below the header. Cells(1, 1) is therefore a[0], which is blank for the
    // top −1.
    QCOMPARE(grid->Cells(1, 1).isEmpty(), expectedGridTop < 0);
    if (expectedGridTop >= 1)
        QVERIFY(!grid->Cells(2, expectedGridTop + 1).isEmpty());
    // The guard keeps the row index within the grid, whose last row is NMax + 1. For the tops −1
    // and 0 alike, std::max makes row 2 (i = 1) the first one that must be blank, since a[0] has
    // been checked above.
    if (expectedGridTop + 2 <= NMax + 1) {
        QVERIFY(grid->Cells(1, std::max(expectedGridTop, 0) + 2).isEmpty());
        QVERIFY(grid->Cells(2, std::max(expectedGridTop, 0) + 2).isEmpty());
    }

    // The curves and the painted graph follow the applied N, and only when it changed.
    for (int j : {0, 100, 250, 777})
        QVERIFY2(Near(Samples.YFlt[j], PartialSum(j)), qPrintable(QString::number(j)));
    // Cosine and sine look the same for every N ≥ 1.
    const bool singleTerm = set == FourierCoefficientSetCosine || set == FourierCoefficientSetSine;
    // For sine 2 Down, N goes from 2 to 1, yet both sums are sin x: min(1, 2) ≥ 1 holds, so
    // neither the samples nor the picture may differ.
    const bool curvesChange = expectedN != nBefore && !(singleTerm && std::min(expectedN, nBefore) >= 1);
    QCOMPARE(Samples.YFlt == yBefore, !curvesChange);
    // Right after an assignment the graph shows no harmonic curves; the first applied N brings them.
    QCOMPARE(GraphBitmap == before, !curvesChange && !justAssigned);
    QCOMPARE(Samples.HarmonicsGraphCount, GetHarmonicsGraphCount());
    QCOMPARE(fixture.Beeps(), 0);
}

void TestMaxHarmonic::firstChangeAfterSetChange_data() {
    QTest::addColumn<int>("before");                   // N applied before the set's button is clicked
    QTest::addColumn<TFourierCoefficientSet>("set");
    QTest::addColumn<double>("a0");                    // a[0] of the user-defined set
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expectedN");

    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    const auto sineAbs = FourierCoefficientSetSineAbsolute;
    const auto user = FourierCoefficientSetUserFunction;
    const auto saw = FourierCoefficientSetSawtooth;
    // Shift+Ctrl+Down steps far enough to go from 999 to the minimum in one key press, here −1
    // because of the constant term. The same modifiers with Page Down stop at 0.
    QTest::newRow("|sine| 999 to -1") << 999 << sineAbs << 0.0 << Qt::Key_Down << shiftCtrl << -1;
    QTest::newRow("user set 999 to -1") << 999 << user << 0.5 << Qt::Key_Down << shiftCtrl << -1;
    QTest::newRow("user set 40 to -1") << 40 << user << -2.0 << Qt::Key_Down << shiftCtrl << -1;
    QTest::newRow("|sine| 999 to 0") << 999 << sineAbs << 0.0 << Qt::Key_PageDown << shiftCtrl << 0;
    QTest::newRow("sawtooth 999 to 0") << 999 << saw << 0.0 << Qt::Key_PageDown << shiftCtrl << 0;
    // The upward rows test the opposite case: rows that were blank under the old N have to be
    // filled, whereas the downward rows leave many to be cleared.
    QTest::newRow("sawtooth 500 to 999") << 500 << saw << 0.0 << Qt::Key_Up << shiftCtrl << 999;
    QTest::newRow("user set 3 to 999") << 3 << user << 0.5 << Qt::Key_PageUp << shiftCtrl << 999;
}

// Right after a set change the grid still shows the rows of the old N. Whatever the first change of
// the highest harmonic reaches, the grid then shows exactly the rows 0..N of the new set.
void TestMaxHarmonic::firstChangeAfterSetChange() {
    QFETCH(int, before);
    QFETCH(TFourierCoefficientSet, set);
    QFETCH(double, a0);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expectedN);

    // All user coefficients are filled with nonzero values before the click, so a row left over
    // from the old set differs visibly from the expected text. The preset rows of the table fill
    // them too, without using them.
    Coefficients.AUser[0] = a0;
    for (int i = 1; i <= NMax; ++i) {
        Coefficients.AUser[i] = 1.0 / i;
        Coefficients.BUser[i] = -1.0 / i;
    }
    // showSetAt insists on a real change, so it is left out when the field already holds the
    // wanted value.
    if (spin()->value() != before)
        showSetAt(FourierCoefficientSetSawtooth, before);
    QTest::mouseClick(button(set), Qt::LeftButton);
    QCOMPARE(Coefficients.LastMaxHarmonic, -1);
    // The click keeps N, so the new set starts with the old highest harmonic. This and the −1
    // above are the state in which the first change has to work.
    QCOMPARE(Coefficients.N, before);

    spin()->setFocus();
    QTest::keyClick(spin(), key, modifiers);
    QCOMPARE(Coefficients.N, expectedN);
    QCOMPARE(spin()->value(), expectedN);

    TStringGridCoefficients *grid = form().StringGridCoefficients;
    for (int i = 0; i <= NMax; ++i) {
        // The expected text is built for every row of the grid. b[0] does not exist, so that cell
        // is blank for each N, and with N = −1 the a[0] cell is blank too.
        const QString a = i <= expectedN ? FormattedFloatStr(Coefficients.A[i]) : QString();
        const QString b = i >= 1 && i <= expectedN ? FormattedFloatStr(Coefficients.B[i]) : QString();
        QVERIFY2(grid->Cells(1, i + 1) == a && grid->Cells(2, i + 1) == b,
                 qPrintable(QString("row of i = %1 shows \"%2\", \"%3\"")
                                .arg(i).arg(grid->Cells(1, i + 1), grid->Cells(2, i + 1))));
    }
    // The rows above N refuse a click, and the series is the one of N.
    if (expectedN + 2 <= NMax + 1) {
        // The model counts without the header: its row N + 1 is the grid's row N + 2, and its
        // column 0 is the grid's column 1.
        const QModelIndex above = grid->model()->index(expectedN + 1, 0); // the a[i] cell of i = N + 1
        // visualRect gives usable click coordinates only for a cell that lies in the visible part,
        // so the row is scrolled into view first.
        grid->scrollTo(above);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(above).center());
        // Harmonic N stands in row N + 1, which is the largest row allowed. For N = −1 that would
        // be the header row 0, so the bound is raised to 1, the first row below it.
        QVERIFY(grid->Row() <= std::max(expectedN + 1, 1));
    }
    for (int j : {0, 100, 250, 777})
        QVERIFY2(Near(Samples.YFlt[j], PartialSum(j)), qPrintable(QString::number(j)));
    QCOMPARE(fixture.Beeps(), 0);
}

void TestMaxHarmonic::decreaseKeepsSelectionInRange() {
    // The square wave at 5 with b[5] selected: Down to 3 moves the selection into row 4 (i = 3).
    showSetAt(FourierCoefficientSetSquareWave, 5);
    TStringGridCoefficients *grid = form().StringGridCoefficients;
    // Row 6 is i = 5, the top row at N = 5, and column 2 is b. The step to 3 removes exactly the
    // row that is selected.
    grid->SetRow(6);
    grid->SetCol(2);
    QCOMPARE(grid->Row(), 6);
    spin()->setFocus();
    QTest::keyClick(spin(), Qt::Key_Down);
    QCOMPARE(Coefficients.N, 3);
    QCOMPARE(grid->Row(), 4);
    QCOMPARE(grid->Col(), 2);
    // A selection above the new top row stays where it is.
    grid->SetRow(2);
    // 3 − 1 = 2 is zero in the square wave, so N becomes 1. Row 2 (i = 1) is then the top row
    // itself and still valid.
    QTest::keyClick(spin(), Qt::Key_Down);
    QCOMPARE(Coefficients.N, 1);
    QCOMPARE(grid->Row(), 2);

    // Down to 0: no row beyond the constant term stays current, and nothing is highlighted there.
    QTest::keyClick(spin(), Qt::Key_Down);
    QCOMPARE(Coefficients.N, 0);
    QVERIFY(grid->Row() - 1 <= Coefficients.N);
    // If row 1 is current, the column has to be that of a[0], as there is no b[0] to select.
    QVERIFY(grid->Row() <= 0 || grid->Col() == 1);
}

void TestMaxHarmonic::typedValueIsSkippedToo() {
    // Typing counts like stepping: the square wave's 4 becomes 3.
    showSetAt(FourierCoefficientSetSquareWave, 5);
    spin()->setFocus();
    // With the whole text selected, the typed digit replaces it. Otherwise "4" would be added to
    // the 5 that is there.
    spinText()->selectAll();
    QTest::keyClicks(spin(), "4");
    QCOMPARE(spin()->value(), 3);
    QCOMPARE(spinText()->text(), QString("3"));
    QCOMPARE(Coefficients.N, 3);
    // At x = π/2 the square wave's terms are (4/π) · sin(x) = 4/π and (4/π) · sin(3x)/3 = −4/(3π).
    // Together they give about 0.849 for N = 3.
    QVERIFY(Near(Samples.YFlt[250], 4 / std::numbers::pi * (1 - 1.0 / 3)));
}

void TestMaxHarmonic::changeBeforeStartUpOnlyUpdatesTheGrid() {
    showSetAt(FourierCoefficientSetSawtooth, 20);
    const QImage before = GraphBitmap.copy();
    const TSampleValues yBefore = Samples.YFlt;
    // While this flag is false, a change updates N, LastMaxHarmonic, the grid and the curve count,
    // but neither the samples nor the bitmap.
    MainWindow.ApplicationInitialized = false;
    spin()->setValue(7);
    // Set back before the first check, because a failing check leaves the function at once and the
    // flag would otherwise stay false during cleanup.
    MainWindow.ApplicationInitialized = true;
    QCOMPARE(Coefficients.N, 7);
    QCOMPARE(Coefficients.LastMaxHarmonic, 7);
    QCOMPARE(Samples.HarmonicsGraphCount, 7); // b[1..7] of the sawtooth
    QVERIFY(!form().StringGridCoefficients->Cells(2, 8).isEmpty());
    QVERIFY(form().StringGridCoefficients->Cells(2, 9).isEmpty());
    QVERIFY(Samples.YFlt == yBefore);
    QVERIFY(GraphBitmap == before);
}

void TestMaxHarmonic::selectionStaysClearedForTwentyTicks() {
    showSetAt(FourierCoefficientSetSawtooth, 20);
    // The change made by showSetAt may have started the timer. Stopping it and setting the counter
    // to zero makes sure that what is checked below comes from the key press.
    form().TimerClearSpinEditSelection->stop();
    Editor.TimerCycles = 0;
    spin()->setFocus();
    QTest::keyClick(spin(), Qt::Key_Up);
    QVERIFY(form().TimerClearSpinEditSelection->isActive());
    QCOMPARE(form().TimerClearSpinEditSelection->interval(), 20);
    // The change sets 20 ticks; a slow redraw inside the change may already have let one run.
    const int cycles = Editor.TimerCycles;
    QVERIFY(cycles >= 18 && cycles <= 20);

    // The remaining ticks are run by hand: each one clears a selection, the last stops the timer.
    for (int tick = 1; tick <= cycles; ++tick) {
        spinText()->selectAll();
        QVERIFY(spinText()->hasSelectedText());
        // The slot is called directly and the loop runs no event processing, so the real timer
        // cannot fire in between and each pass counts exactly one tick.
        form().TimerClearSpinEditSelectionOnTimer();
        QVERIFY(!spinText()->hasSelectedText());
        // QCOMPARE wants both sides to have the same type, hence the conversion of the counter to
        // int.
        QCOMPARE(int(Editor.TimerCycles), cycles - tick);
        QCOMPARE(form().TimerClearSpinEditSelection->isActive(), tick < cycles);
    }
    // Clearing the selection must leave the text itself alone: 20 + 1 is still shown.
    QCOMPARE(spinText()->text(), QString("21"));
}

// ----- the fore factor ------------------------------------------------------------------------------

void TestMaxHarmonic::foreFactorSignNeedsTheCaretBeforeTheNumber_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QChar>("sign");
    QTest::addColumn<QString>("expected"); // empty: refused, the text stays

    // The formatted text has four blanks and then the number, so caret 4 is directly before the
    // first digit. In the refused rows below, 6 is behind the separator, 7 between 5 and 0, and 16
    // at the end.
    QTest::newRow("before the first digit") << QChar(u'.') << "    1.5000000000" << 4 << QChar(u'-')
                                            << "    -1.5000000000";
    QTest::newRow("plus before the first digit") << QChar(u'.') << "    1.5000000000" << 4 << QChar(u'+')
                                                 << "    +1.5000000000";
    QTest::newRow("German, before the first digit") << QChar(u',') << "    1,5000000000" << 4 << QChar(u'-')
                                                    << "    -1,5000000000";
    QTest::newRow("between two digits") << QChar(u'.') << "    1.5000000000" << 7 << QChar(u'-') << "";
    QTest::newRow("after the separator") << QChar(u',') << "    1,5000000000" << 6 << QChar(u'-') << "";
    QTest::newRow("after the last digit") << QChar(u'.') << "    1.5000000000" << 16 << QChar(u'-') << "";
    QTest::newRow("at the start, blanks follow") << QChar(u'.') << "    1.5000000000" << 0 << QChar(u'-') << "";
    QTest::newRow("among the blanks") << QChar(u'.') << "    1.5000000000" << 2 << QChar(u'-') << "";
    QTest::newRow("empty field") << QChar(u'.') << "" << 0 << QChar(u'-') << "-";
    QTest::newRow("at the start of an unpadded number") << QChar(u'.') << "25" << 0 << QChar(u'-') << "-25";
    // The caret is before the number but also before its minus sign, and a number takes just one
    // sign.
    QTest::newRow("a second sign") << QChar(u'.') << "   -1.5000000000" << 3 << QChar(u'+') << "";
}

void TestMaxHarmonic::foreFactorSignNeedsTheCaretBeforeTheNumber() {
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QChar, sign);
    QFETCH(QString, expected);

    // init() has already started the fixture with its default. This second start applies the row's
    // decimal separator.
    fixture.Start(separator);
    // The user-defined set is needed because the presets refuse typed characters in this field.
    showUserSet(0, 5);
    typeIntoForeFactor(text, cursor);
    QTest::keyClicks(form().EditForeFactor, QString(sign));
    // An empty expected text can serve as the mark for "refused", since an accepted sign always
    // leaves at least one character.
    const bool accepted = !expected.isEmpty();
    QCOMPARE(form().EditForeFactor->text(), accepted ? expected : text);
    QCOMPARE(fixture.Recorder.BeepCount(TBeepKind::Default), accepted ? 0 : 1);
    QCOMPARE(Coefficients.ForeFactor, 1.0);
}

void TestMaxHarmonic::foreFactorFiltersTypedCharacters_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    QTest::newRow("English: a comma becomes a point") << QChar(u'.') << "" << "0,25" << "0.25" << 0;
    QTest::newRow("German: a point becomes a comma") << QChar(u',') << "" << "0.25" << "0,25" << 0;
    // The comma is first turned into a point. The text already has one, so it is refused with one
    // beep, and the 3 that follows is accepted: "1.2" becomes "1.23".
    QTest::newRow("English: second separator refused") << QChar(u'.') << "" << "1.2,3" << "1.23" << 1;
    QTest::newRow("German: second separator refused") << QChar(u',') << "" << "1,2.3" << "1,23" << 1;
    QTest::newRow("separator already in the formatted text") << QChar(u'.') << "    1.0000000000" << "."
                                                             << "    1.0000000000" << 1;
    // Four characters are refused: a, blank, e, blank. The e of an exponent cannot be typed,
    // though a pasted number may contain one.
    QTest::newRow("letters and blanks refused") << QChar(u'.') << "" << "1a e 2" << "12" << 4;
    QTest::newRow("sign after a digit refused") << QChar(u',') << "" << "3-" << "3" << 1;
}

void TestMaxHarmonic::foreFactorFiltersTypedCharacters() {
    QFETCH(QChar, separator);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);

    fixture.Start(separator);
    showUserSet(0, 5);
    // The caret goes to the end of the start text, which for the formatted number is behind its
    // last digit.
    typeIntoForeFactor(start, int(start.size()));
    QTest::keyClicks(form().EditForeFactor, typed);
    QCOMPARE(form().EditForeFactor->text(), expected);
    QCOMPARE(fixture.Recorder.BeepCount(TBeepKind::Default), beeps);
    QCOMPARE(fixture.Recorder.BeepCount(TBeepKind::Error), 0);
    // Nothing counts before Enter.
    QCOMPARE(Coefficients.ForeFactor, 1.0);
}

void TestMaxHarmonic::foreFactorEnter_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted"); // put in through the clipboard (Shift+Insert) instead of typed
    QTest::addColumn<double>("expected"); // the fore factor afterwards; 1 is the one before
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("beeps");

    // The accepted number is shown again in the format %16.10f with the separator in use: 12
    // characters of number and 4 leading blanks for 0.5.
    QTest::newRow("typed, English") << QChar(u'.') << "0,5" << false << 0.5 << "    0.5000000000" << 0;
    QTest::newRow("typed, German") << QChar(u',') << "0.5" << false << 0.5 << "    0,5000000000" << 0;
    QTest::newRow("negative") << QChar(u',') << "-2,25" << false << -2.25 << "   -2,2500000000" << 0;
    QTest::newRow("pasted with exponent and blanks") << QChar(u'.') << "  2.5e1 " << true << 25.0 << "   25.0000000000"
                                                     << 0;
    QTest::newRow("pasted, German with exponent") << QChar(u',') << "-1,5E-1" << true << -0.15 << "   -0,1500000000"
                                                  << 0;
    QTest::newRow("minus zero is zero") << QChar(u'.') << "-0" << false << 0.0 << "    0.0000000000" << 0;
    // This number is far longer than 16 characters. The width is a minimum, so the text is not cut
    // and has no leading blanks.
    QTest::newRow("pasted, largest order of magnitude") << QChar(u'.') << "1e308" << true << 1e308
                                                        << QString::asprintf("%16.10f", 1e308) << 0;
    // From here on the input is not a number. Enter then beeps once, keeps the fore factor 1 and
    // puts its formatted text back into the field.
    QTest::newRow("empty") << QChar(u'.') << "" << false << 1.0 << "    1.0000000000" << 1;
    QTest::newRow("sign only") << QChar(u',') << "-" << false << 1.0 << "    1,0000000000" << 1;
    QTest::newRow("separator only") << QChar(u'.') << "." << false << 1.0 << "    1.0000000000" << 1;
    QTest::newRow("pasted garbage") << QChar(u'.') << "abc" << true << 1.0 << "    1.0000000000" << 1;
    QTest::newRow("pasted, too large for a double") << QChar(u'.') << "1e400" << true << 1.0 << "    1.0000000000" << 1;
    // A nonzero number below the range of a double is refused, not rounded to zero.
    QTest::newRow("pasted, too small for a double") << QChar(u',') << "1e-400" << true << 1.0 << "    1,0000000000"
                                                    << 1;
    QTest::newRow("pasted, exponent without digits") << QChar(u'.') << "2e" << true << 1.0 << "    1.0000000000" << 1;
    // The exchange of point and comma applies to typed characters only. Pasted text reaches the
    // field unchanged and must already have the right separator.
    QTest::newRow("pasted, German text with a point") << QChar(u',') << "1.5" << true << 1.0 << "    1,0000000000" << 1;
    QTest::newRow("pasted, English text with a comma") << QChar(u'.') << "1,5" << true << 1.0 << "    1.0000000000"
                                                       << 1;
    QTest::newRow("pasted, two numbers") << QChar(u'.') << "1 2" << true << 1.0 << "    1.0000000000" << 1;
}

void TestMaxHarmonic::foreFactorEnter() {
    QFETCH(QChar, separator);
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(double, expected);
    QFETCH(QString, expectedText);
    QFETCH(int, beeps);

    fixture.Start(separator);
    showUserSet(0, 5); // s(x) = c · sin x
    typeIntoForeFactor(QString(), 0);
    if (pasted) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(form().EditForeFactor, Qt::Key_Insert, Qt::ShiftModifier);
        // Shows that the paste has arrived and has not been filtered. The judging is left to
        // Enter.
        QCOMPARE(form().EditForeFactor->text(), input);
    } else {
        QTest::keyClicks(form().EditForeFactor, input);
    }
    QTest::keyClick(form().EditForeFactor, Qt::Key_Return);

    QCOMPARE(Coefficients.ForeFactor, expected);
    // −0.0 and 0.0 compare equal, so the comparison above cannot tell them apart. The sign bit
    // shows that the input "-0" was stored as plain zero.
    QVERIFY(!std::signbit(Coefficients.ForeFactor) || expected < 0);
    QCOMPARE(Coefficients.ForeFactorUser, expected);
    QCOMPARE(form().EditForeFactor->text(), expectedText);
    QCOMPARE(fixture.Recorder.BeepCount(TBeepKind::Default), beeps);
    // The series is recomputed with the new factor: s(π/2) = c.
    QCOMPARE(Samples.XFlt[250], std::numbers::pi / 2);
    // With a[0] = 0, b[1] = 1 and sin(π/2) = 1, the sample at index 250 is the fore factor itself,
    // for example −2.25 for the typed "-2,25".
    QVERIFY(Near(Samples.YFlt[250], expected));
}

void TestMaxHarmonic::foreFactorEscRestores() {
    fixture.Start(u',');
    showUserSet(0, 5);
    typeIntoForeFactor(QString(), 0);
    QTest::keyClicks(form().EditForeFactor, "3,5");
    QTest::keyClick(form().EditForeFactor, Qt::Key_Escape);
    // The text is formatted anew from the fore factor, so the blanks and the zeros are back
    // although the field had been emptied before typing.
    QCOMPARE(form().EditForeFactor->text(), QString("    1,0000000000"));
    QCOMPARE(Coefficients.ForeFactor, 1.0);
    QCOMPARE(fixture.Beeps(), 0);
    // Esc after several edits still gives the fore factor back, not an intermediate text.
    QTest::keyClicks(form().EditForeFactor, "2");
    QTest::keyClick(form().EditForeFactor, Qt::Key_Backspace);
    QTest::keyClick(form().EditForeFactor, Qt::Key_Escape);
    QCOMPARE(form().EditForeFactor->text(), QString("    1,0000000000"));
}

// Characters typed with AltGr (Ctrl+Alt) go through the same filter as every other character.
void TestMaxHarmonic::foreFactorJudgesAltGrCharacters() {
    fixture.Start(u',');
    showUserSet(0, 5);
    typeIntoForeFactor(QString(), 0);
    // '@' is refused with the one beep counted below, and '7' is accepted. Ctrl and Alt neither
    // let a character past the filter nor turn a digit into a shortcut.
    QTest::keyClick(form().EditForeFactor, '@', Qt::AltModifier | Qt::ControlModifier);
    QTest::keyClick(form().EditForeFactor, '7', Qt::AltModifier | Qt::ControlModifier);
    QCOMPARE(form().EditForeFactor->text(), QString("7"));
    QCOMPARE(fixture.Beeps(), 1);
}

void TestMaxHarmonic::presetsRefuseEveryKeyButCopy_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("beeps");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << Qt::Key_5 << none << 1;
    QTest::newRow("minus") << Qt::Key_Minus << none << 1;
    QTest::newRow("separator") << Qt::Key_Period << none << 1;
    QTest::newRow("Backspace") << Qt::Key_Backspace << none << 1;
    QTest::newRow("Enter") << Qt::Key_Return << none << 1;
    QTest::newRow("Esc") << Qt::Key_Escape << none << 1;
    QTest::newRow("Ctrl+V") << Qt::Key_V << ctrl << 1;
    QTest::newRow("Ctrl+X") << Qt::Key_X << ctrl << 1;
    QTest::newRow("Ctrl+A") << Qt::Key_A << ctrl << 1;
    // Delete leaves the text as it is and beeps once, like the other refused keys.
    QTest::newRow("Delete, swallowed by the window") << Qt::Key_Delete << none << 1;
    QTest::newRow("Ctrl+C copies") << Qt::Key_C << ctrl << 0;
    QTest::newRow("Left moves the caret") << Qt::Key_Left << none << 0;
}

void TestMaxHarmonic::presetsRefuseEveryKeyButCopy() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, beeps);

    // The square wave of a fresh start.
    QLineEdit *edit = form().EditForeFactor;
    const QString text = edit->text();
    const double foreFactor = Coefficients.ForeFactor;
    // A known clipboard makes both directions visible: a paste would bring "7" into the text, and
    // a copy or cut would replace "7" in the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    edit->setFocus();
    // With six characters selected, a key that got through would replace or delete them, so the
    // text comparison below would notice it.
    edit->setSelection(4, 6);
    const QString selected = edit->selectedText();
    QTest::keyClick(edit, key, modifiers);

    QCOMPARE(fixture.Recorder.BeepCount(TBeepKind::Default), beeps);
    QCOMPARE(fixture.Recorder.BeepCount(TBeepKind::Error), 0);
    QCOMPARE(edit->text(), text);
    QCOMPARE(Coefficients.ForeFactor, foreFactor);
    // Ctrl+C is the one row that may change the clipboard. For Ctrl+X the "7" has to stay, so
    // cutting must not even copy.
    QCOMPARE(QGuiApplication::clipboard()->text(), key == Qt::Key_C ? selected : QStringLiteral("7"));
}

QTEST_MAIN(TestMaxHarmonic)
#include "test_maxharmonic.moc"
