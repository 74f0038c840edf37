// SPDX-License-Identifier: GPL-3.0-or-later
// The graph menu's items for a function from a formula or a drawing, and the formula kept in the
// settings at start: the main window's side of the function module.
#include "unitmain/window/mainwindow.h"

#include "unitfunction/window/drawmode.h"
#include "unitfunction/engine/functionsettings.h"
#include "unitmain/engine/state.h"
#include "unitfunction/window/unitfunction.h"
#include "unitfunction/engine/userfunction.h"

void TFormMain::PopupMenuItemFunctionFromFormulaOnClick() {
    TFormFunction dialog(*this);
    dialog.exec();
}

void TFormMain::PopupMenuItemDrawFunctionOnClick() {
    if (View.XZoomFactorIndex != 1 || ImageGraph->findChild<TFunctionDrawMode *>())
        return;
    new TFunctionDrawMode(*this); // a child of the graph image; it ends itself
}

void TFormMain::LoadLastFunctionFormula() {
    const QString kept = UnitFunction::ReadIniFile(Files.IniFileSpec);
    if (kept.isEmpty())
        return;
    // Kept with the decimal point, shown in the user's notation. A formula that no longer reads (the
    // file edited by hand) is left out; the set stays as the coefficient file made it.
    const TFormulaNotation notation = UserFormulaNotation();
    const auto made = MakeFormulaFunction(FormulaInNotation(kept, TFormulaNotation::DecimalPoint, notation), notation);
    if (const auto *function = std::get_if<TUserFunction>(&made))
        MakeUserDefinedSet(*function);
}
