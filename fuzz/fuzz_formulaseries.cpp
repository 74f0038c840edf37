// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the series of a typed formula: whatever the formula, its sampling (the jumps,
// kinks and jumps of the curvature it looks for and takes out) ends in a function refused with a message
// or in a series whose coefficients are finite and whose tail energies are finite, never negative and
// never growing with n, and in finite integrals over a window of the graph; never a crash or a hang.
// The first byte chooses the notation, whether the rest is UTF-8 or single bytes (formulainput.h), and
// the window.
#include "formulainput.h"
#include "unitfunction/engine/userfunction.h"

#include <cmath>
#include <numbers>
#include <variant>

using FuzzFormula::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto [notation, text, choice] = FuzzFormula::Read(data, size);
    constexpr double ZoomFactors[] = {1, 2, 5, 10, 20, 50, 100};
    const double window = 2 * std::numbers::pi / ZoomFactors[choice % 7];

    const auto made = MakeFormulaFunction(text, notation);
    if (std::holds_alternative<TFormulaError>(made))
        return 0;
    const TUserFunction &function = std::get<TUserFunction>(made);
    const TFunctionSeries &series = function.Function->Series();
    for (int k = 0; k <= NMax; ++k) {
        Check(std::isfinite(series.A[k]) && std::isfinite(series.B[k]));
        Check(std::isfinite(series.TailEnergy[k]) && series.TailEnergy[k] >= 0);
        if (k > 0)
            Check(series.TailEnergy[k] <= series.TailEnergy[k - 1]);
    }
    Check(series.B[0] == 0);
    Check(std::isfinite(series.MeanSquare) && series.MeanSquare >= 0);
    Check(series.Resolution >= 0 && std::isfinite(series.MaxAbs));
    TWindowIntegrals integrals;
    function.Function->WindowIntegrals(0, window, integrals);
    Check(std::isfinite(integrals.Square) && integrals.Square >= 0);
    for (int k = 0; k <= NMax; ++k)
        Check(std::isfinite(integrals.Cos[k]) && std::isfinite(integrals.Sin[k]));
    return 0;
}
