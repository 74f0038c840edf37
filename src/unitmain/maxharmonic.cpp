// The fore-factor field and the highest-harmonic field.
#include "mainwindow.h"

#include "evaluation.h"
#include "graph.h"
#include "state.h"

#include <QSpinBox>

// Steps the highest-harmonic field by one with the up and down arrow keys.
void TFormMain::EditForeFactorOnKeyPress(QChar &) {}

// QSpinBox::setValue holds the value to the field's range, so a step beyond either end changes
// nothing.
void TFormMain::SpinEditMaxHarmonicOnKeyDown(int &key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Up)
        SpinEditMaxHarmonic->setValue(SpinEditMaxHarmonic->value() + 1);
    else if (key == Qt::Key_Down)
        SpinEditMaxHarmonic->setValue(SpinEditMaxHarmonic->value() - 1);
}

void TFormMain::SpinEditMaxHarmonicOnChange() {}
void TFormMain::SelectValidCell() {}
void TFormMain::TimerClearSpinEditSelectionOnTimer() {}
