// SPDX-License-Identifier: GPL-3.0-or-later
// The function module's section of the settings file, after the designed ones:
//   [FunctionFormula]
//   Formula=x < pi ? 1 : -1
//   Interval=[0, 2pi)
// the formula the user-defined set comes from, with the decimal point whatever the locale, so that a
// start under another locale reads it the same, and the period it is read on, "[0, 2pi)" or
// "[-pi, pi)" (anything else, or none, is [0, 2π)). Nothing else of the module is kept: a drawing lives
// until the set changes, and a set that last came from a coefficient file comes back from that file.
// The module's start step registers the section with the main window's and brings the kept formula back
// at start.
#pragma once

#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QString>

// The start step of the module's computation: its section is read and written with the main window's
// settings, and at start the user-defined set comes from the kept formula, right after the saved
// coefficient file (a formula that no longer reads, the file edited by hand, is left out).
void InitializeFunctionModule();

namespace UnitFunction {

// The section as the main window reads and writes it: the formula read is kept for the start, the one
// written is the one the user-defined set comes from now (UserDefinedSetFormula). An empty one empties
// the key, and a file without the section gets none.
void ReadIniFileKeys(const TIniFile &ini);
void WriteIniFileKeys(TIniFile &ini);

} // namespace UnitFunction
