// Sampling and evaluation of the series on the grid of 1001 points: the x values, the cosine and sine
// tables, the exact function of the presets, the partial sum, the single harmonic curves and the
// root-mean-square approximation error. Numbers only; the graph painter draws them.
#pragma once

void CalculateXValues();
void CalculateCosAndSinValues();
// Starts filling the cosine and sine tables for the full period (zoom step 1, where a start mostly is) on
// a helper thread, so that the main window's creation builds its controls meanwhile. The next
// CalculateCosAndSinValues takes them when its x values are the same to the last bit, and otherwise
// stops the helper and fills the tables itself. The computations of this unit wait for the helper;
// nothing else may touch the tables in between.
void CalculateCosAndSinValuesAhead();
void CalculateFunction();
void CalculateFourierSeries();
void CalculateHarmonics();
int GetHarmonicsGraphCount();
int GetPotentialHarmonicsGraphCount();
void CalculateApproximationError();
