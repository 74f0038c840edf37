// SPDX-License-Identifier: GPL-3.0-or-later
// The [FunctionFormula] section, and the formula it keeps made the user-defined set at start.
#include "unitfunction/engine/functionsettings.h"

#include "unitfunction/engine/userfunction.h"
#include "unitmain/engine/files.h"
#include "unitmain/engine/mainnotices.h"

namespace UnitFunction {
namespace {
constexpr QStringView SectionFunctionFormula = u"FunctionFormula";
constexpr QStringView KeyFormula = u"Formula";

// The formula read at the main window's start, until the start has made the set from it.
QString KeptFormula;
[[maybe_unused]] const bool KeptFormulaResetRegistered = RegisterResetStep([] { KeptFormula.clear(); });
} // namespace

QString ReadFormulaKey(const TIniFile &ini) { return ini.ReadString(SectionFunctionFormula, KeyFormula, QString()); }

void WriteFormulaKey(TIniFile &ini, const QString &formula) {
    // A program that never made a set from a formula leaves the file as its other modules write it.
    if (formula.isEmpty() && !ini.SectionExists(SectionFunctionFormula))
        return;
    ini.WriteString(SectionFunctionFormula, KeyFormula, formula);
}

void ReadIniFileKeys(const TIniFile &ini) { KeptFormula = ReadFormulaKey(ini); }

void WriteIniFileKeys(TIniFile &ini) { WriteFormulaKey(ini, UserDefinedSetFormula()); }

namespace {
struct TKeptFormulaListener final : TMainListener {
    // Kept with the decimal point, shown in the user's notation. A formula that no longer reads is left
    // out; the set stays as the coefficient file made it.
    void UserDefinedSetLoaded() override {
        if (KeptFormula.isEmpty())
            return;
        const TFormulaNotation notation = UserFormulaNotation();
        const auto made =
            MakeFormulaFunction(FormulaInNotation(KeptFormula, TFormulaNotation::DecimalPoint, notation), notation);
        if (const auto *function = std::get_if<TUserFunction>(&made))
            MakeUserDefinedSet(*function);
    }
};
} // namespace

} // namespace UnitFunction

void InitializeFunctionModule() {
    RegisterSettingsSections({UnitFunction::ReadIniFileKeys, UnitFunction::WriteIniFileKeys});
    static UnitFunction::TKeptFormulaListener listener;
    AddMainListener(&listener);
}
