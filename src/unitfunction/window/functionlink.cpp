// SPDX-License-Identifier: GPL-3.0-or-later
// The page's address read at start, and the link to what is shown; what cannot be shown goes to the
// program's diagnostics (the debug log).
#include "unitfunction/window/functionlink.h"

#include "platform/page.h"
#include "platform/ui.h"
#include "unitfunction/engine/formulaparser.h"
#include "unitfunction/engine/userfunction.h"
#include "unitfunction/window/functionpreview.h"
#include "unitfunction/engine/pagelink.h"
#include "unitmain/engine/mainnotices.h"
#include "unitmain/engine/state.h"
#include "unitmain/window/attachments.h"
#include "unitmain/window/mainwindow.h"

#include <QAction>
#include <QSpinBox>

#include <variant>

namespace {

// A link names a preset, or the formula the user-defined set comes from.
bool WhatIsShownHasALink() {
    // A preset passes at once; the user-defined set passes only with a formula, so one that is
    // drawn or read from a coefficient file has no link.
    return Coefficients.FourierCoefficientSet != FourierCoefficientSetUserFunction || !UserDefinedSetFormula().isEmpty();
}

// Fills either the formula with its period or the set, not both. The formula is in decimal point
// notation, the one ShowWhatThePageNames reads it in.
TPageLink LinkToWhatIsShown() {
    TPageLink link;
    if (Coefficients.FourierCoefficientSet == FourierCoefficientSetUserFunction) {
        link.Formula = UserDefinedSetFormula();
        link.Interval = UserDefinedSetInterval();
    } else
        link.Set = Coefficients.FourierCoefficientSet;
    link.MaxHarmonic = Coefficients.N;
    link.XZoomFactorIndex = View.XZoomFactorIndex;
    return link;
}

void PopupMenuItemCopyLinkOnClick(TFormMain &) {
    const QUrl address = PageLinkAddress(QUrl(Platform::PageAddress()), LinkToWhatIsShown());
    Platform::SetClipboardText(address.toString(QUrl::FullyEncoded), TellClipboardRefused);
}

} // namespace

void InitializeFunctionLinks() {
    // The static initialiser runs once, so repeated calls cannot attach the item twice.
    static const bool attached = [] {
        if (!Platform::PageAddress().isEmpty())
            AttachGraphMenuItem({&PopupMenuItemCopyLinkCaption, nullptr, WhatIsShownHasALink, {},
                                 [](TFormMain &form, QAction &) { PopupMenuItemCopyLinkOnClick(form); }});
        return true;
    }();
    (void)attached;
}

// The order matters: the function comes first because assigning a set starts its harmonics afresh
// and the field's minimum depends on the set. Harmonic and zoom step then apply to what is shown.
// A part that is refused is reported and the rest still takes effect.
void ShowWhatThePageNames(TFormMain &form) {
    const QString address = Platform::PageAddress();
    if (address.isEmpty())
        return;
    const TPageLinkReading reading = ReadPageLink(QUrl(address));
    for (const QString &line : reading.Ignored)
        Announce(&TMainListener::DiagnosticLine, line);
    const TPageLink &link = reading.Link;
    // A formula takes precedence over a set; if it is refused, the set is not tried and the
    // function shown before stays.
    if (link.Formula) {
        const auto made = MakeFormulaFunction(*link.Formula, TFormulaNotation::DecimalPoint,
                                              link.Interval.value_or(TPeriodInterval::ZeroToTwoPi));
        if (const auto *function = std::get_if<TUserFunction>(&made))
            ShowUserFunction(form, *function);
        else
            Announce(&TMainListener::DiagnosticLine,
                     QStringLiteral("Link: formula=%1 ignored (%2)")
                         .arg(link.Formula->left(80), FormulaErrorText(std::get<TFormulaError>(made), English)));
    } else if (link.Set) {
        form.ShowFourierCoefficientSet(*link.Set);
    }
    if (link.MaxHarmonic) {
        QSpinBox &field = *form.SpinEditMaxHarmonic;
        // Only a value that is too low is refused. QSpinBox holds one that is too high to its
        // maximum: with a maximum of 1000, n = 5000 becomes 1000.
        if (*link.MaxHarmonic < field.minimum())
            Announce(&TMainListener::DiagnosticLine,
                     QStringLiteral("Link: n=%1 ignored (the lowest highest harmonic of this set is %2)")
                         .arg(*link.MaxHarmonic)
                         .arg(field.minimum()));
        else
            field.setValue(*link.MaxHarmonic);
    }
    // Triggering the menu's own action takes the same path as a choice by the user, so whatever is
    // connected to it follows.
    if (link.XZoomFactorIndex)
        form.PopupMenuItemXzoomFactor[*link.XZoomFactorIndex]->trigger();
}
