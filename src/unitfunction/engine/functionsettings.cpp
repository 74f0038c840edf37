// SPDX-License-Identifier: GPL-3.0-or-later
// The [FunctionFormula] section.
#include "unitfunction/engine/functionsettings.h"

#include "unitfunction/engine/userfunction.h"

namespace UnitFunction {
namespace {
constexpr QStringView SectionFunctionFormula = u"FunctionFormula";
constexpr QStringView KeyFormula = u"Formula";
} // namespace

QString ReadFormulaKey(const TIniFile &ini) { return ini.ReadString(SectionFunctionFormula, KeyFormula, QString()); }

void WriteFormulaKey(TIniFile &ini, const QString &formula) {
    // A program that never made a set from a formula leaves the file as its other modules write it.
    if (formula.isEmpty() && !ini.SectionExists(SectionFunctionFormula))
        return;
    ini.WriteString(SectionFunctionFormula, KeyFormula, formula);
}

QString ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini);
    return ReadFormulaKey(ini);
}

TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) {
    const QString formula = UserDefinedSetFormula();
    return UpdateIniFile(IniFileSpec, [&formula](TIniFile &ini) { WriteFormulaKey(ini, formula); });
}

} // namespace UnitFunction
