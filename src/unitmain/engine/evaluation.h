// SPDX-License-Identifier: GPL-3.0-or-later
// Sampling and evaluation of the series on the grid of 1001 points: the x values, the cosine and sine
// tables, the exact function (of the presets, and of a user-defined set made from a function), the
// partial sum, the single harmonic curves and the root-mean-square approximation error. Numbers only;
// the graph painter draws them.
#pragma once

void CalculateXValues();
// The x values changed: the tables are refilled for them, up to the highest harmonic in use.
void CalculateCosAndSinValues();
// Makes sure that the table rows 0 .. highestHarmonic hold the current x values.
void ProvideCosAndSinValues(int highestHarmonic);
void CalculateFunction();
void CalculateFourierSeries();
void CalculateHarmonics();
int GetHarmonicsGraphCount();
int GetPotentialHarmonicsGraphCount();
void CalculateApproximationError();
