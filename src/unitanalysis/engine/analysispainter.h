// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the window "Spectrum and convergence", painted into images from AnalysisResults as
// the main graph is painted into its bitmap: the spectrum (amplitude, in dB, or phase, one bar or dot
// per harmonic), the error E(n) against n on log–log axes with its fitted slope, and s(x) with f(x)
// around the largest value of s (the overshoot). A window only shows them; copying and saving take
// them as last painted. They use the graph's colours and its label font. Each is laid out first
// (analysislayout.h) and then drawn.
#pragma once

#include <QImage>
#include <QSize>

extern QImage SpectrumBitmap;
extern QImage ConvergenceBitmap;
extern QImage OvershootBitmap;

void DrawSpectrum(QSize size);
void DrawConvergence(QSize size);
void DrawOvershoot(QSize size);

// The harmonic whose bar (or dot) stands at column x of the spectrum as last painted (its layout); −1
// left or right of the harmonics or before the first painting.
int SpectrumHarmonicAt(int x);
// The column at the middle of harmonic k's bar in the spectrum as last painted; −1 when k is not shown.
int SpectrumColumnOf(int k);

// Forgets the pictures and their layouts; part of ResetAnalysisModuleState.
void ResetAnalysisPainter();
