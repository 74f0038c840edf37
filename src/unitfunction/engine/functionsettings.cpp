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

// The formula of the settings file and its period: the ones read at the main window's start, until the
// start has made the set from them, and the ones to be written when it closes.
QString KeptFormula;
QString KeptInterval;
[[maybe_unused]] const bool KeptFormulaResetRegistered = RegisterResetStep([] {
    KeptFormula.clear();
    KeptInterval.clear();
});

constexpr QStringView ZeroToTwoPiText = u"[0, 2pi)";
constexpr QStringView MinusPiToPiText = u"[-pi, pi)";

TPeriodInterval KeptPeriodInterval() {
    return KeptInterval.trimmed().compare(MinusPiToPiText, Qt::CaseInsensitive) == 0 ? TPeriodInterval::MinusPiToPi
                                                                                      : TPeriodInterval::ZeroToTwoPi;
}

// The module's keys, as a table, on the kept formula and period. A program that never made a set from a
// formula leaves the file as its other modules write it; the period is written with a formula only.
std::span<const TIniKey> FunctionKeys() {
    static const TIniKey keys[] = {
        {SectionFunctionFormula, u"Formula", TIniStringKey{&KeptFormula, {}, true}},
        {SectionFunctionFormula, u"Interval", TIniStringKey{&KeptInterval, {}, true}},
    };
    return keys;
}
} // namespace

void ReadIniFileKeys(const TIniFile &ini) { ReadIniKeys(ini, FunctionKeys()); }

void WriteIniFileKeys(TIniFile &ini) {
    KeptFormula = UserDefinedSetFormula();
    KeptInterval.clear();
    if (!KeptFormula.isEmpty())
        KeptInterval = (UserDefinedSetInterval() == TPeriodInterval::MinusPiToPi ? MinusPiToPiText : ZeroToTwoPiText)
                           .toString();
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
        const auto made = MakeFormulaFunction(FormulaInNotation(KeptFormula, TFormulaNotation::DecimalPoint, notation),
                                              notation, KeptPeriodInterval());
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
