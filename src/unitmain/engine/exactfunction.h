// SPDX-License-Identifier: GPL-3.0-or-later
// The exact function f of a coefficient set, where it is known: the presets' waveforms, and the function
// the user-defined set was made from (a formula or a drawing) while the set still comes from it. The
// evaluation draws f and measures the error against it; the analysis of the series' convergence needs
// its energy.
#pragma once

#include "unitmain/engine/state.h"

#include <QString>

#include <cstdint>
#include <memory>

// The period over which a function is given and which the graph's x window shows: [0, 2π), where every
// preset lives, or the textbooks' [−π, π), the window then centred on x = 0. The coefficients are the
// same either way; only where f is read and drawn differs.
enum class TPeriodInterval : std::uint8_t {
    ZeroToTwoPi,
    MinusPiToPi,
};

class TExactFunction {
public:
    virtual ~TExactFunction() = default;
    // f at count points x (radians; f has the period 2π, and x may lie anywhere).
    virtual void Evaluate(const double *x, double *f, int count) const = 0;
    // The mean of f² over one period, (1/2π) ∫ f² dx over [0, 2π).
    virtual double MeanSquare() const = 0;
    // The name the user-defined set takes while it comes from this function ("f(x) = ..."). The
    // presets are named by their sets and have none here.
    virtual QString Name(TLanguage /*language*/) const { return {}; }
    // The period f was given over.
    virtual TPeriodInterval Interval() const { return TPeriodInterval::ZeroToTwoPi; }
};

// x reduced to one period, [0, 2π); a value that is not finite gives 0.
double InPeriod(double x);
// x reduced to the period [−π, π); a value that is not finite gives 0.
double InCentredPeriod(double x);

// The function the user-defined set was made from, or null when f is unknown: typed coefficients, a
// loaded coefficient file, the reset set. Part of the program state.
extern std::shared_ptr<const TExactFunction> UserExactFunction;

// The exact function of a set: the preset's waveform, the user's function when it is known, else null.
const TExactFunction *ExactFunction(TFourierCoefficientSet set);
