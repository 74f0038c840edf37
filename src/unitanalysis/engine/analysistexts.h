// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis module's texts in both languages: the graph menu's three items, the window
// "Spectrum and convergence" with its controls and pictures, and the graph's note on the smoothing.
#pragma once

#include "unitanalysis/engine/analysisstate.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

struct TAnalysisResults;

#include <QString>

#include <array>

// The graph menu's items after its third separator.
extern const TMultilingualString PopupMenuItemShowErrorCurveCaption;
extern const TMultilingualString PopupMenuItemSpectrumAndConvergenceCaption;

// The error curve's rows in the settings dialog, and the title of its colour dialog (German in both
// languages, as the designed curves').
extern const TMultilingualString ErrorCurveSettingCaption;
extern const char *const ColorDialogTitleErrorCurve;

// The window's title after the program's: " Sinuflex - Spectrum and convergence".
extern const TMultilingualString FormAnalysisCaption;

// The smoothings as the window's list names them, and as the graph names one in force.
extern const std::array<TMultilingualString, SmoothingCount> SmoothingName;
extern const std::array<TMultilingualString, SmoothingCount> GraphSmoothingNote;

// Controls: captions, hints and accessible names.
extern const TMultilingualString LabelSmoothingCaption;
extern const TMultilingualString ComboBoxSmoothingHint;
extern const TMultilingualString LabelSpectrumViewCaption;
extern const std::array<TMultilingualString, 2> SpectrumViewName; // amplitude, phase
extern const TMultilingualString ComboBoxSpectrumViewHint;
extern const TMultilingualString CheckBoxSpectrumDecibelCaption;
extern const TMultilingualString CheckBoxSpectrumDecibelHint;
extern const TMultilingualString ImageSpectrumName;
extern const TMultilingualString ImageSpectrumHint;
extern const TMultilingualString ImageConvergenceName;
extern const TMultilingualString ImageConvergenceHint;
extern const TMultilingualString ImageOvershootName;
extern const TMultilingualString ImageOvershootHint;

// A place x of the period as the graph names it: in [0, 2π), or in [−π, π) while its window is centred on
// 0 (a function given there).
double ShownX(double x);

// Titles and notes painted into the pictures.
extern const TMultilingualString SpectrumAmplitudeTitle;
extern const TMultilingualString SpectrumDecibelTitle;
extern const TMultilingualString SpectrumPhaseTitle;
extern const TMultilingualString ConvergenceTitle;
extern const TMultilingualString OvershootTitle;           // %1: where the peak lies
extern const TMultilingualString FunctionUnknownText;      // f is not known for the set
extern const TMultilingualString NoErrorLeftText;          // E(n) = 0 for every n ≥ 1
extern const TMultilingualString UnresolvedErrorsText;     // E(n) below the resolution for every n ≥ 1
extern const TMultilingualString SlopeText;                // %1: the slope
extern const TMultilingualString SmoothedErrorLegend;      // %1: the smoothing's name

// The lines under the pictures. %1 and the following are numbers already written out; an error is
// written with its relation, "= 0.020132", or "< 1.00·10⁻¹²" when it lies below the resolution.
extern const TMultilingualString LabelErrorText;         // %1 N, %2 E(N)
extern const TMultilingualString LabelSmoothedErrorText; // %1 N, %2 E(N) smoothed, %3 the smoothing, %4 E(N) plain
extern const TMultilingualString LabelBelowResolutionText; // added when an error lies below the resolution
// The graph's approximation error %1 over x = 0..%2: the same as over the whole period, or not.
extern const TMultilingualString LabelGraphErrorWholePeriodText;
extern const TMultilingualString LabelGraphErrorVisiblePartText;
extern const TMultilingualString LabelSlopeText;         // %1 slope, %2 from, %3 to, %4 share in percent
extern const TMultilingualString LabelShareText;         // %1 share in percent (no slope to fit)
extern const TMultilingualString LabelSlopeUnresolvedText; // %1 from, %2 to, %3 share: too few resolved
extern const TMultilingualString LabelOvershootText;     // %1 percent, %2 x
extern const TMultilingualString LabelNoOvershootText;
extern const TMultilingualString LabelFlatFunctionText;  // f is constant: no swing to measure against

// A number with the given decimals and the user's decimal separator (the number format read at start).
QString LocaleNumber(double value, int decimals);
// The same, unless that shows fewer than three significant digits: then m.mm·10ⁿ ("7.16·10⁻⁶"). 0 is
// written with the decimals.
QString SignificantNumber(double value, int decimals);
// 10 with a superscript exponent: "10⁻⁶".
QString PowerOfTen(int exponent);

// An error with its relation: "= 0.020132", or "< 1.00·10⁻¹²" (the resolution) when it is not resolved.
QString ErrorRelationText(const TAnalysisResults &r, double error);
// The lines under the pictures for the results as they are (f known): E(N), the graph's approximation
// error (as the graph shows it whenever f is known), the slope and share, the overshoot.
QString ErrorLine(const TAnalysisResults &r, TLanguage language);
QString GraphErrorLine(TLanguage language);
QString SlopeLine(const TAnalysisResults &r, TLanguage language);
QString OvershootLine(const TAnalysisResults &r, TLanguage language);
