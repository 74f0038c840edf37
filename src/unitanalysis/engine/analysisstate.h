// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis module's state without its window: the smoothing of the partial sum, the error curve
// of the graph menu, what the spectrum shows, the place and size of the window
// "Spectrum and convergence", and the module's sections of the settings file. The window
// (window/unitanalysis.h), the main window's graph menu and the tests use it.
#pragma once

#include "unitmain/engine/state.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QString>

// How the coefficients of s(x) are weighted; none is the plain partial sum of the design.
enum TSmoothing : int {
    SmoothingNone = 0,
    SmoothingFejer = 1,        // 1 − k/(N+1)
    SmoothingLanczos = 2,      // σ = sinc(k/(N+1))
    SmoothingRaisedCosine = 3, // ½(1 + cos(πk/(N+1)))
};
constexpr int SmoothingCount = 4;

// What the spectrum shows: the amplitude of each harmonic, or its phase.
enum TSpectrumView : int { SpectrumViewAmplitude = 0, SpectrumViewPhase = 1 };

// The error curve's colour, $00BBGGRR: a blue that none of the graph's default colours is; and its width,
// one pixel as the curve was first drawn. The settings dialog offers both beside the designed curves'.
constexpr TColor DefaultErrorCurveColor = 0xE06000;
constexpr int DefaultErrorCurveWidth = 1;

struct TAnalysisSettings {
    TSmoothing Smoothing = SmoothingNone;
    bool ShowErrorCurveFlag = false;
    TColor ErrorCurveColor = DefaultErrorCurveColor;
    int ErrorCurveWidth = DefaultErrorCurveWidth;
    TSpectrumView SpectrumView = SpectrumViewAmplitude;
    bool SpectrumDecibelFlag = false;
};
extern TAnalysisSettings Analysis;

// The window's place and size, and the file its pictures were last saved to.
constexpr int FormAnalysisMinWidth = 480;
constexpr int FormAnalysisMinHeight = 420;
constexpr int DefaultFormAnalysisWidth = 720;
constexpr int DefaultFormAnalysisHeight = 640;
extern int FormAnalysisLeft;
extern int FormAnalysisTop;
// Whether the place above is one the window had: false until it was first shown (or read from the
// settings file); the window then opens beside the main window, and no place is written.
extern bool FormAnalysisPlaceKnown;
extern int FormAnalysisWidth;
extern int FormAnalysisHeight;
extern TFileLocation AnalysisGraphFile;

// Every variable of the module at its start value, its results and caches forgotten; for tests and
// fresh starts.
void ResetAnalysisModuleState();

namespace UnitAnalysis {
// The sections [Analysis], [FormAnalysis] and [AnalysisGraphFile], registered by the module's start: read
// at the main window's start and written when the main window closes, with its own sections and after
// them. A value outside its range takes its default (smoothing, spectrum view) or is held to it (the
// window's size).
void ReadIniFileKeys(const TIniFile &ini);
void WriteIniFileKeys(TIniFile &ini);
} // namespace UnitAnalysis
