// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient sets: the six presets in closed form and the user-defined set, made current by
// AssignFourierCoefficients; also the number text of every coefficient and of the fore factor.
#pragma once

#include "unitmain/engine/state.h"

#include <QString>

void AssignFourierCoefficients(TFourierCoefficientSet FourierCoefficientSet);
// A preset's coefficients a[0..999], b[0..999] (b[0] = 0) and fore factor, in closed form; all zero
// for the user-defined set.
void PresetCoefficients(TFourierCoefficientSet set, TCoefficients &a, TCoefficients &b, double &foreFactor);
void ResetFourierCoefficientSetUserFunction();

// The main window's title in a language: the program title, and while a coefficient file is loaded
// also the name of the set that is shown.
QString MainWindowTitle(TFourierCoefficientSet FourierCoefficientSet, TLanguage language = Language);

// Names the user-defined set in a language after the loaded coefficient file (name and extension), or
// gives it no name while none is loaded.
void UpdateUserFunctionName(TLanguage language);

// The label left of the fore-factor field for a set.
QString ForeFactorLabelText(TFourierCoefficientSet FourierCoefficientSet);

// "%16.10f" in the user's number format: 16 characters at least, ten decimals.
QString FormattedFloatStr(double FloatValue);
