// SPDX-License-Identifier: GPL-3.0-or-later
// What the function dialog and the drawing mode share: showing a function as the user-defined set in
// the main window while the user types or draws, and going back to everything as it was before.
#pragma once

#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "unitfunction/engine/userfunction.h"

#include <memory>

class TFormMain;

// The user-defined set becomes the function's, becomes current and is drawn with its f.
void ShowUserFunction(TFormMain &form, const TUserFunction &function);

// The coefficient model, the user-defined set's function and name as they were when taken; Restore
// brings them back and shows them as they were: the set, its coefficients and name, the window title,
// the highest harmonic and the graph.
class TUserSetSnapshot {
public:
    TUserSetSnapshot();
    void Restore(TFormMain &form) const;

private:
    TCoefficientModel Model;
    std::shared_ptr<const TExactFunction> Function;
    TMultilingualString Name;
};
