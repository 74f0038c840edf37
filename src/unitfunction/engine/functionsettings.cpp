// SPDX-License-Identifier: GPL-3.0-or-later
// The [FunctionFormula] section, and the formula it keeps made the user-defined set at start.
#include "unitfunction/engine/functionsettings.h"

#include "StdUnits/UnitIniFiles/inikeys.h"
#include "unitfunction/engine/userfunction.h"
#include "unitmain/engine/files.h"
#include "unitmain/engine/mainnotices.h"

#include <span>

namespace UnitFunction {
namespace {
constexpr QStringView SectionFunctionFormula = u"FunctionFormula";

// The formula of the settings file: the one read at the main window's start, until the start has made
// the set from it, and the one to be written when it closes.
QString KeptFormula;
[[maybe_unused]] const bool KeptFormulaResetRegistered = RegisterResetStep([] { KeptFormula.clear(); });

// The module's one key, as a table, on the kept formula. A program that never made a set from a formula
// leaves the file as its other modules write it.
std::span<const TIniKey> FunctionKeys() {
    static const TIniKey keys[] = {
        {SectionFunctionFormula, u"Formula", TIniStringKey{&KeptFormula, {}, true}},
    };
    return keys;
}
} // namespace

void ReadIniFileKeys(const TIniFile &ini) { ReadIniKeys(ini, FunctionKeys()); }

void WriteIniFileKeys(TIniFile &ini) {
    KeptFormula = UserDefinedSetFormula();
    WriteIniKeys(ini, FunctionKeys());
}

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
