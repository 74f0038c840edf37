// SPDX-License-Identifier: GPL-3.0-or-later
// Sampling and evaluation of the series on the grid of 1001 points: the x values, the cosine and sine
// tables, the exact function (of the presets, and of a user-defined set made from a function), the
// partial sum, the single harmonic curves and the root-mean-square approximation error. Numbers only;
// the graph painter draws them.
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
