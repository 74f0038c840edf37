// SPDX-License-Identifier: GPL-3.0-or-later
// The function module's section of the settings file, after the designed ones:
//   [FunctionFormula]
//   Formula=x < pi ? 1 : -1
// the formula the user-defined set comes from, with the decimal point whatever the locale, so that a
// start under another locale reads it the same. Nothing else of the module is kept: a drawing lives
// until the set changes, and a set that last came from a coefficient file comes back from that file.
#pragma once

#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QString>

namespace UnitFunction {

// The kept formula, empty when there is none.
QString ReadFormulaKey(const TIniFile &ini);
// Keeps formula; an empty one empties the key, and a file without the section gets none.
void WriteFormulaKey(TIniFile &ini, const QString &formula);

QString ReadIniFile(const QString &IniFileSpec);
// Writes the formula the user-defined set comes from now (UserDefinedSetFormula).
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec);

} // namespace UnitFunction
