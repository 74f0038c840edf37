// SPDX-License-Identifier: GPL-3.0-or-later
// The fore-factor field and the highest-harmonic field of the main window: their key handling, the
// stepping of the highest harmonic by keys and wheel, and the recomputation when either changes.
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/numbertext.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/typedcharacter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr QChar CtrlC(3);
constexpr QChar EnterChar(13);
constexpr QChar EscChar(27);
// How long the highest-harmonic field stays unselected after a change, in ticks of its 20 ms timer.
constexpr std::uint16_t ClearSelectionTicks = 20;

// Hands the key presses of the two fields to their handlers before the fields act on them: refused
// characters never reach the fore-factor text, a replaced separator is typed as its replacement, and
// the stepping keys of the highest harmonic go through the program's own stepping instead of Qt's.
class TForeFactorAndMaxHarmonicKeys : public QObject {
public:
    explicit TForeFactorAndMaxHarmonicKeys(TFormMain *form) : QObject(form), Form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (watched == Form->EditForeFactor) {
            const QChar typed = TypedCharacter(keyEvent, false);
            if (typed.isNull())
                return false;
            QChar key = typed;
            Form->EditForeFactorOnKeyPress(key);
            if (key.isNull())
                return true;
            if (key != typed) {
                Form->EditForeFactor->insert(QString(key));
                return true;
            }
            return false;
        }
        int key = keyEvent->key();
        Form->SpinEditMaxHarmonicOnKeyDown(key, keyEvent->modifiers());
        return key == 0;
    }

private:
    TFormMain *Form;
};

QLineEdit *SpinEditText(QSpinBox *spinEdit) { return spinEdit->findChild<QLineEdit *>(); }

bool OnlyOddHarmonics(TFourierCoefficientSet set) {
    return set == FourierCoefficientSetTriangle || set == FourierCoefficientSetSquareWave;
}

bool IsOdd(int value) { return value % 2 != 0; }

} // namespace

void TFormMain::WireForeFactorAndMaxHarmonic() {
    auto *keys = new TForeFactorAndMaxHarmonicKeys(this);
    EditForeFactor->installEventFilter(keys);
    SpinEditMaxHarmonic->installEventFilter(keys);
    if (QLineEdit *text = SpinEditText(SpinEditMaxHarmonic))
        text->installEventFilter(keys);
    // A direct connection: setting the value inside the handler runs the handler again at once, which
    // the skipping of zero harmonics relies on.
    connect(SpinEditMaxHarmonic, &QSpinBox::valueChanged, this, &TFormMain::SpinEditMaxHarmonicOnChange,
            Qt::DirectConnection);
    connect(TimerClearSpinEditSelection, &QTimer::timeout, this, &TFormMain::TimerClearSpinEditSelectionOnTimer);
}

void TFormMain::CommitPendingEdits() {
    const auto &c = Coefficients;
    if (!c.FourierCoefficientSetIsUserDefined)
        return;
    const TStringGridCoefficients *g = StringGridCoefficients;
    const int col = g->Col();
    const int i = g->Row() - 1;
    if (i >= 0 && i <= c.N && (col == 1 || (col == 2 && i > 0)) &&
        g->Cells(col, i + 1) != FormattedFloatStr(col == 1 ? c.A[i] : c.B[i]))
        CommitStringGridCoefficientsCell();
    if (EditForeFactor->text() != FormattedFloatStr(c.ForeFactor)) {
        QChar enter = EnterChar;
        EditForeFactorOnKeyPress(enter);
    }
}

void TFormMain::EditForeFactorOnKeyPress(QChar &key) {
    auto refuse = [&key] {
        Platform::MessageBeep(Platform::TBeepKind::Default);
        key = QChar();
    };
    auto &c = Coefficients;
    // The presets' fore factors are fixed; their text may only be copied.
    if (c.FourierCoefficientSet != FourierCoefficientSetUserFunction) {
        if (key != CtrlC)
            refuse();
        return;
    }

    const QChar separator = MainWindow.MyFormatSettings.DecimalSeparator;
    key = WithLocaleDecimalSeparator(key, separator);
    if (!NumberFieldTakesCharacter(TNumberField::ForeFactor, key, separator)) {
        refuse();
        return;
    }
    const QString text = EditForeFactor->text();
    if (key == separator && text.contains(separator)) {
        refuse();
        return;
    }

    if (key == EnterChar) {
        // Only a finite number becomes the fore factor; anything else, including a number too large
        // for a double, gives the current one back.
        double value = 0;
        if (!NumberTextToDouble(text, separator, value)) {
            Platform::MessageBeep(Platform::TBeepKind::Default);
            EditForeFactor->setText(FormattedFloatStr(c.ForeFactor));
            return;
        }
        c.ForeFactor = value;
        c.ForeFactorUser = c.ForeFactor;
        EditForeFactor->setText(FormattedFloatStr(c.ForeFactor));
        RecalculateAndDrawGraph(TRecalculation::Series);
    } else if (key == EscChar) {
        EditForeFactor->setText(FormattedFloatStr(c.ForeFactor));
    } else if (key == u'+' || key == u'-') {
        // The number is right-aligned behind blanks: a sign fits only right in front of its first
        // non-blank character.
        if (!SignFitsForeFactorText(text, EditForeFactor->cursorPosition()))
            refuse();
    }
}

void TFormMain::SpinEditMaxHarmonicOnKeyDown(int &key, Qt::KeyboardModifiers shift) {
    // Keypad and mouse-button bits do not count; any other combination steps by one.
    const Qt::KeyboardModifiers modifiers =
        shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int step1 = 1;
    if (modifiers == Qt::ShiftModifier)
        step1 = 10;
    else if (modifiers == Qt::ControlModifier)
        step1 = 100;
    else if (modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        step1 = 1000;
    const int step2 = 10 * step1;

    const int value = SpinEditMaxHarmonic->value();
    switch (key) {
    case Qt::Key_Down: SpinEditMaxHarmonic->setValue(std::max(value - step1, -1)); break;
    case Qt::Key_Up: SpinEditMaxHarmonic->setValue(std::min(value + step1, NMax)); break;
    // Paging never reaches the empty sum; only single steps do.
    case Qt::Key_PageDown: SpinEditMaxHarmonic->setValue(std::max(value - step2, 0)); break;
    case Qt::Key_PageUp: SpinEditMaxHarmonic->setValue(std::min(value + step2, NMax)); break;
    default: return;
    }
    key = 0;
}

// Runs on every change of the field's value, also when it is set from inside this handler: the sets
// whose terms vanish at every other harmonic then pass over the zero terms by setting the next value,
// which runs this handler again before the outer call stops.
void TFormMain::SpinEditMaxHarmonicOnChange() {
    auto &c = Coefficients;
    Editor.TimerCycles = ClearSelectionTicks;
    if (!TimerClearSpinEditSelection->isActive())
        TimerClearSpinEditSelection->start();
    c.NextMaxHarmonic = SpinEditMaxHarmonic->value();

    // Cosine and sine have a single non-zero term at harmonic 1: above it only the grid changes.
    if (c.FourierCoefficientSet == FourierCoefficientSetCosine || c.FourierCoefficientSet == FourierCoefficientSetSine) {
        if ((c.LastMaxHarmonic >= 1 && c.NextMaxHarmonic > 1) || (c.LastMaxHarmonic <= 0 && c.NextMaxHarmonic < 0)) {
            DisplayFourierCoefficients(c.LastMaxHarmonic, c.NextMaxHarmonic);
            c.LastMaxHarmonic = c.NextMaxHarmonic;
            SelectValidCell();
            return;
        }
    }

    if (c.NextMaxHarmonic < c.LastMaxHarmonic) {
        if (c.FourierCoefficientSet == FourierCoefficientSetSineAbsolute) {
            if (IsOdd(c.NextMaxHarmonic) && c.NextMaxHarmonic > 0) {
                --c.NextMaxHarmonic;
                SelectValidCell();
                SpinEditMaxHarmonic->setValue(c.NextMaxHarmonic);
                return;
            }
        } else if (OnlyOddHarmonics(c.FourierCoefficientSet)) {
            if (!IsOdd(c.NextMaxHarmonic)) {
                --c.NextMaxHarmonic;
                SelectValidCell();
                SpinEditMaxHarmonic->setValue(c.NextMaxHarmonic);
                QCoreApplication::processEvents();
                // Below 0 the field's minimum holds the value at 0, and 0 is applied here.
                if (SpinEditMaxHarmonic->value() > 0)
                    return;
            }
        }
    }

    if (c.NextMaxHarmonic > c.LastMaxHarmonic) {
        if (c.FourierCoefficientSet == FourierCoefficientSetSineAbsolute) {
            if (IsOdd(c.NextMaxHarmonic)) {
                ++c.NextMaxHarmonic;
                SpinEditMaxHarmonic->setValue(c.NextMaxHarmonic);
                return;
            }
        } else if (OnlyOddHarmonics(c.FourierCoefficientSet)) {
            if (!IsOdd(c.NextMaxHarmonic)) {
                ++c.NextMaxHarmonic;
                SpinEditMaxHarmonic->setValue(c.NextMaxHarmonic);
                return;
            }
        }
    }

    c.N = SpinEditMaxHarmonic->value();
    DisplayFourierCoefficients(c.LastMaxHarmonic, c.N);
    c.LastMaxHarmonic = c.N;
    // During start-up only the count follows; the curves are computed once, after the coefficient
    // set is in place.
    if (!MainWindow.ApplicationInitialized) {
        Samples.HarmonicsGraphCount = GetHarmonicsGraphCount();
        return;
    }
    RecalculateAndDrawGraph(TRecalculation::SeriesAndError);
    QCoreApplication::processEvents();
}

// Keeps the grid's current cell among the cells that exist for NextMaxHarmonic.
void TFormMain::SelectValidCell() {
    TStringGridCoefficients *grid = StringGridCoefficients;
    const int next = Coefficients.NextMaxHarmonic;
    // Harmonic 0 has no sine term.
    if (next == 0)
        grid->SetCol(1);
    if (grid->Row() - 1 > next) {
        grid->EditorDone();
        // The empty sum has no row of its own; the grid always has a current cell, so the constant
        // term's cell, which every value from 0 up shows, takes its place.
        if (next < 0)
            grid->SetCol(1);
        grid->SetRow(std::max(next + 1, 1));
    }
}

void TFormMain::TimerClearSpinEditSelectionOnTimer() {
    if (QLineEdit *text = SpinEditText(SpinEditMaxHarmonic); text && text->hasSelectedText())
        text->deselect();
    if (Editor.TimerCycles > 0)
        --Editor.TimerCycles;
    if (Editor.TimerCycles == 0)
        TimerClearSpinEditSelection->stop();
}
