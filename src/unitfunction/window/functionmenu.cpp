// SPDX-License-Identifier: GPL-3.0-or-later
// The function module on the main window: its two items of the graph menu, a function from a formula and
// one drawn with the mouse, which the module's start attaches.
#include "unitfunction/window/unitfunction.h"
#include "unitfunction/window/functionlink.h"

#include "unitfunction/engine/functionsettings.h"
#include "unitfunction/engine/functiontexts.h"
#include "unitfunction/window/drawmode.h"
#include "unitmain/engine/state.h"
#include "unitmain/window/attachments.h"
#include "unitmain/window/mainwindow.h"

namespace {
int FunctionFromFormulaItem = -1;
int DrawFunctionItem = -1;
} // namespace

void PopupMenuItemFunctionFromFormulaOnClick(TFormMain &form) {
    TFormFunction dialog(form);
    dialog.exec();
}

// Drawing needs the graph of one whole period, as the tone does.
void PopupMenuItemDrawFunctionOnClick(TFormMain &form) {
    if (View.XZoomFactorIndex != 1 || form.ImageGraph->findChild<TFunctionDrawMode *>())
        return;
    new TFunctionDrawMode(form); // a child of the graph image; it ends itself
}

QAction *PopupMenuItemFunctionFromFormula(const TFormMain &form) {
    return form.AttachedGraphMenuItem(FunctionFromFormulaItem);
}

QAction *PopupMenuItemDrawFunction(const TFormMain &form) { return form.AttachedGraphMenuItem(DrawFunctionItem); }

void InitializeFunctionWindows() {
    static const bool attached = [] {
        FunctionFromFormulaItem = AttachGraphMenuItem(
            {&PopupMenuItemFunctionFromFormulaCaption, nullptr, nullptr, {},
             [](TFormMain &form, QAction &) { PopupMenuItemFunctionFromFormulaOnClick(form); }});
        DrawFunctionItem = AttachGraphMenuItem({&PopupMenuItemDrawFunctionCaption, nullptr,
                                                [] { return View.XZoomFactorIndex == 1; }, {},
                                                [](TFormMain &form, QAction &) { PopupMenuItemDrawFunctionOnClick(form); }});
        InitializeFunctionLinks();
        return true;
    }();
    (void)attached;
}
