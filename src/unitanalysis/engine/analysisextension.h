// SPDX-License-Identifier: GPL-3.0-or-later
// Where the analysis module meets the main module's computation: the smoothing weights it puts into
// the partial sum, the error curve over the graph and the graph's note on the smoothing, all through its extension of the series (unitmain/engine/seriesextension.h), which the
// module's start registers; and the commands that change them.
#pragma once

#include "unitanalysis/engine/analysisstate.h"
#include "unitmain/engine/seriesextension.h"

// The start step of the module's computation: registers its extension of the series and its sections of
// the settings file. Without it the main module computes and draws exactly as designed.
void InitializeAnalysisModule();
// The module's extension of the series, registered or not.
TSeriesExtension &AnalysisSeriesExtension();

// The smoothing weights w[0..n] of the smoothing in force, or null for none; kept until the smoothing
// or n changes.
const double *CurrentSmoothingWeights(int n);
// Forgets the kept weights and values; part of ResetAnalysisModuleState.
void ForgetSeriesExtensionCaches();

// f is known for the current set: a preset, or the user's function while the set comes from it.
bool ExactFunctionKnown();

// e(x) = f(x) − s(x) at the 1001 sample points, or null when f is unknown. For a preset f is the graph's
// own FFlt (valid once the set's f has been computed); for the user's function it is evaluated.
const TSampleValues *ErrorValues();

// The commands. Each changes its setting and recomputes what depends on it: a new smoothing recomputes
// the harmonics, the sum (and with it the tone at zoom step 1), the approximation error and the graph;
// the error curve repaints the graph. (The residual tone is the hearing module's: what the speaker
// plays.)
void SetSmoothing(TSmoothing smoothing);
void SetShowErrorCurve(bool show);
