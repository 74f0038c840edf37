// SPDX-License-Identifier: GPL-3.0-or-later
// Fourier series of a function known only by its values: a typed formula, sampled so that its jumps
// and kinks cost no accuracy, and a drawn function, whose straight pieces have coefficients in closed
// form. Both give a[0..999], b[1..999] of f with fore factor 1, the energy of f's harmonics above each
// n and the mean of f² over a period.
#pragma once

#include "unitfunction/engine/formulaparser.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/state.h"

#include <array>
#include <functional>

// f at count points of one period [0, 2π) at once.
using TPeriodFunction = std::function<void(const double *x, double *f, int count)>;

// Sample points over one period. 16384 = 2^14 points put every sample x_j = j·2π/16384 on exact
// multiples of π/8192, so the usual jump places 0, π/2, π, 3π/2 are sample points.
constexpr int FunctionSampleCount = 16384;
// Values beyond this are refused: no function the program can show or play needs them, and their
// squares stay far from overflowing.
constexpr double MaxFunctionValue = 1e12;

// Samples f over one period and computes its series. False, with error (NotFinite or TooLarge at the
// first such sample), when f is not finite or too large somewhere on the sample grid. Safe to call from
// several threads; they take turns (the work arrays and the transform are shared).
bool CoefficientsOfSampledFunction(const TPeriodFunction &f, TFunctionSeries &result, TFormulaError &error);

// The window integrals of f over [start, start + length] (TExactFunction::WindowIntegrals), from the
// series of f cut off outside the window; false when the sampling fails.
bool WindowIntegralsOfSampledFunction(const TPeriodFunction &f, double start, double length,
                                      TWindowIntegrals &integrals);

// The drawn function: the periodic function that runs straight from values[j] at x_j = 2πj/1000 to
// values[j + 1] (and from the last back to the first), exactly.
constexpr int DrawnFunctionColumnCount = NumFunctionValues;
using TDrawnValues = std::array<double, DrawnFunctionColumnCount>;
void CoefficientsOfDrawnFunction(const TDrawnValues &values, TFunctionSeries &result);
