// SPDX-License-Identifier: GPL-3.0-or-later
// The x window and its zoom steps.
#include "unitmain/engine/graph.h"

#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/mainnotices.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
struct TZoomStep {
    double Factor;
    std::array<const char *, 4> Labels;
};

// Labels are fixed texts in every language: "." as decimal point, "·" as multiplication sign.
const std::array<TZoomStep, 7> ZoomSteps{{
    {1, {"π/2", "π", "3π/2", "2π"}},
    {2, {"0.25·π", "0.50·π", "0.75·π", "1.00·π"}},
    {5, {"0.1·π", "0.2·π", "0.3·π", "0.4·π"}},
    {10, {"0.05·π", "0.10·π", "0.15·π", "0.20·π"}},
    {20, {"0.025·π", "0.050·π", "0.075·π", "0.100·π"}},
    {50, {"0.01·π", "0.02·π", "0.03·π", "0.04·π"}},
    {100, {"0.005·π", "0.010·π", "0.015·π", "0.020·π"}},
}};
// Where the x window starts: at 0 as designed, or centred on 0 when the current set's f was given on
// [−π, π).
double WantedXStart() {
    const TExactFunction *f = ExactFunction(Coefficients.FourierCoefficientSet);
    const bool centred = f && f->Interval() == TPeriodInterval::MinusPiToPi;
    return centred ? -Samples.XRange / 2 : 0;
}
} // namespace

bool XWindowCentred() { return Samples.XStart < 0; }

double GraphTextScale() { return std::clamp(Settings.GraphTextSize, MinGraphTextSize, MaxGraphTextSize) / 100.0; }

int ScaledByGraphText(int designed) { return static_cast<int>(std::lround(designed * GraphTextScale())); }

void ChangeXZoomFactorIndex() {
    // A step outside 1..7 can only come from a hand-edited settings file; it becomes step 1, the full
    // period, rather than leaving the x window undefined.
    if (View.XZoomFactorIndex < 1 || View.XZoomFactorIndex > int(ZoomSteps.size()))
        View.XZoomFactorIndex = 1;
    const TZoomStep &zoom = ZoomSteps[View.XZoomFactorIndex - 1];
    Samples.XZoomFactor = zoom.Factor;
    Samples.XRange = TwoPi / Samples.XZoomFactor;
    Samples.XInterval = Samples.XRange / NumFunctionValues;
    Samples.XStart = WantedXStart();

    // A window centred on 0 is labelled at its left end, its quarter points and its right end with the
    // step's own texts, "–π", "–π/2", "π/2", "π" at step 1, the en dash as the y labels' minus; the y axis
    // stands in the middle, where "0" is the y labels'.
    auto label = [&zoom](int k) { return QString::fromUtf8(zoom.Labels[std::size_t(k - 1)]); };
    if (XWindowCentred()) {
        Geometry.XAxisLabel = {QStringLiteral(u"\u2013") + label(2), QStringLiteral(u"\u2013") + label(1), QString(),
                               label(1), label(2)};
    } else {
        Geometry.XAxisLabel[0].clear();
        for (int k = 1; k <= 4; ++k)
            Geometry.XAxisLabel[k] = label(k);
    }

    CalculateXValues();
    CalculateCosAndSinValues();
    CalculateFunction();
    CalculateHarmonics();
    CalculateFourierSeries();
    CalculateApproximationError();

    DrawGraph();

    // The tone is one period of the sum: it plays only while the full period is shown.
    Announce(&TMainListener::XWindowChanged);
    if (View.XZoomFactorIndex != 1)
        SwitchSound(false);
}

void RecalculateAndDrawGraph(TRecalculation what) {
    Samples.HarmonicsGraphCount = GetHarmonicsGraphCount();
    // A set given on another period than the one shown moves the x window: every curve anew.
    if (WantedXStart() != Samples.XStart) {
        ChangeXZoomFactorIndex();
        return;
    }
    CalculateHarmonics();
    // A user-defined set with f known: f first, whose values the series' y range takes in, and the
    // error after every change, since the coefficients themselves can be edited.
    const bool userFunction =
        Coefficients.FourierCoefficientSet == FourierCoefficientSetUserFunction && UserExactFunction;
    if (userFunction)
        CalculateFunction();
    CalculateFourierSeries();
    if (Coefficients.FourierCoefficientSet != FourierCoefficientSetUserFunction) {
        if (what == TRecalculation::SeriesFunctionAndError)
            CalculateFunction();
        if (what != TRecalculation::Series)
            CalculateApproximationError();
    } else if (userFunction) {
        CalculateApproximationError();
    }
    DrawGraph();
}
