// SPDX-License-Identifier: GPL-3.0-or-later
// Sampling and evaluation of the series on the grid of 1001 points: the x values, the cosine and sine
// tables, the exact function (of the presets, and of a user-defined set made from a function), the
// partial sum, the single harmonic curves and the root-mean-square approximation error. Numbers only;
// the graph painter draws them.
//
// The approximation error is the root-mean-square of f − s over [0, L], taken exactly, not from the
// samples (Simpson's rule on them reads 0.037517 for the square wave at N = 999, the error being
// 0.020132, as soon as the oscillations fall between the samples): with f's integrals over the window
// (TExactFunction::WindowIntegrals) and ∫ s² from the coefficients of s², which a transform of s gives,
// L·E² = ∫ f² − 2 ∫ f·s + ∫ s². Over the whole period it is f's series' error (exactfunction.h).
#pragma once

#include "unitmain/engine/state.h"

void CalculateXValues();
// The x values changed: every row of the cosine and sine tables is filled anew when next needed.
void CalculateCosAndSinValues();
// cos(k·x_j) and sin(k·x_j) for all samples j, for the current x values: the row of the table once it
// has been read before, else computed in passing. Valid until the next call for the same table.
const TSampleValues &CosineRow(int k);
const TSampleValues &SineRow(int k);
void CalculateFunction();
void CalculateFourierSeries();
void CalculateHarmonics();
int GetHarmonicsGraphCount();
int GetPotentialHarmonicsGraphCount();
void CalculateApproximationError();
// Plans the transforms the approximation error takes, ahead of the first error (see
// PlanFourierTransforms); safe on any thread.
void PlanApproximationError();

// The interval [Start, Start + Length] over which the approximation error is taken: Length =
// Points·XInterval, a quarter period (half for the sawtooth) at zoom factors 1 and 2 for the presets,
// whose symmetry makes the error there the error over the whole period, and the whole visible window
// otherwise, which starts at XStart. WholePeriod: the error so taken is the one over the whole period.
struct TErrorInterval {
    int Points = NumFunctionValues;
    double Start = 0;
    double Length = 0;
    bool WholePeriod = false;
};
TErrorInterval ApproximationErrorInterval();
