// SPDX-License-Identifier: GPL-3.0-or-later
// Previews of a function as the user-defined set, and the way back.
#include "unitfunction/window/functionpreview.h"

#include "unitmain/engine/graph.h"
#include "unitmain/window/mainwindow.h"

#include <QSpinBox>

void ShowUserFunction(TFormMain &form, const TUserFunction &function) {
    MakeUserDefinedSet(function);
    form.ShowFourierCoefficientSet(FourierCoefficientSetUserFunction);
}

TUserSetSnapshot::TUserSetSnapshot()
    : Model(Coefficients), Function(UserExactFunction), Name(FourierCoefficientSetName[FourierCoefficientSetUserFunction]) {}

void TUserSetSnapshot::Restore(TFormMain &form) const {
    Coefficients = Model;
    UserExactFunction = Function;
    FourierCoefficientSetName[FourierCoefficientSetUserFunction] = Name;
    form.ShowFourierCoefficientSet(Model.FourierCoefficientSet);
    if (form.SpinEditMaxHarmonic->value() != Model.N)
        form.SpinEditMaxHarmonic->setValue(Model.N);
    // Assigning a set starts its grid and harmonics afresh; the harmonics the graph showed before
    // come back with the highest harmonic they were drawn for.
    Coefficients.LastMaxHarmonic = Model.LastMaxHarmonic;
    Coefficients.NextMaxHarmonic = Model.NextMaxHarmonic;
    DrawGraph();
}
