// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts of the pictures of the window "Spectrum and convergence": where each picture puts its
// title, axes, labels, grid rows, bars, curves and texts, computed from AnalysisResults before anything is
// drawn. Positions are integer pixels of the picture, origin top left, y growing downward; the scales,
// tick values and texts are plain numbers and strings a test can compare. The painter
// (analysispainter.h) only draws them, and a click on the spectrum is read through its layout.
#pragma once

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// The colours of the pictures by their roles, which take the graph's colours of the settings (the error
// curve's for a smoothed E(N)).
enum class TPlotColour : std::uint8_t { Axes, Grid, Series, Plain, Highlight, Function, ErrorCurve };

// A text with its cell's top-left corner.
struct TPlotText {
    int Left = 0;
    int Top = 0;
    QString Text;
    TPlotColour Colour = TPlotColour::Axes;
};

// A label of an axis: its tick at Position (the row of a y label, the column of an x label) and its text.
struct TPlotLabel {
    int Position = 0;
    TPlotText Text;
};

// The plot area: columns L to R (exclusive), rows T to B; the x axis runs along row B, the y axis along
// column L.
struct TPlotArea {
    int L = 0;
    int T = 0;
    int R = 0;
    int B = 0;
    int Width() const { return R - L; }
    int Height() const { return B - T; }
};

// What every picture has: its title, and the plot area with its axes, labels and dotted grid rows, or a
// message in place of a plot. Nothing is laid out (Shown false) in a picture too small for a plot or
// without the font database of a GUI application: such a picture gets its background only.
struct TPlotLayout {
    bool Shown = false;
    TPlotText Title;
    bool Axes = false;
    TPlotArea Area;
    std::vector<TPlotLabel> YLabels;
    std::vector<TPlotLabel> XLabels;
    TPlotText AxisName; // right of the x axis' end; empty for none
    std::vector<int> GridRows; // dotted, every other pixel from L + 1 to R
    // In the middle of the picture, wrapped within Rect; empty for none.
    QString Message;
    QRect MessageRect;
};

// A filled rectangle of the spectrum: a bar from its amplitude's row down to the axis, or a phase's dot.
struct TPlotBox {
    QRect Rect;
    TPlotColour Colour = TPlotColour::Series;
};

// The spectrum: one bar (or, in the phase view, one dot) per harmonic k = 0..N, the plain amplitudes
// behind the smoothed ones, the selected harmonic last with a mark above it.
struct TSpectrumLayout {
    TPlotLayout Plot;
    // The vertical scale: values from Bottom (the axis) to Top (the plot's top row); amplitudes, decibels
    // (20·log10 of the amplitude) or phases.
    bool Phase = false;
    bool Decibel = false;
    double Top = 1;
    double Bottom = 0;
    // Which harmonic each column of the plot shows: with room (Wide) one bar per harmonic, else in every
    // column the harmonic of the largest amplitude among those that share it. Valid once harmonics are
    // laid out.
    bool Valid = false;
    int N = -1;
    bool Wide = false;
    std::vector<int> ColumnHarmonic;
    // In the order they are drawn: bars are filled column by column, dots as rectangles.
    std::vector<TPlotBox> Bars;
    std::vector<TPlotBox> Dots;
    // The selected harmonic's mark, a triangle pointing down at its bar; empty for none.
    QPolygon Mark;
};

// E(n) against n on log–log axes: the decades as grid rows and labels, the curve (one point per column at
// most), the fitted line over its range, E(N) of the plain sum (a square) and of the smoothed one (a
// circle), and the numbers, right-aligned at the plot's top right.
struct TConvergenceLayout {
    TPlotLayout Plot;
    // The decades of E from 10^YLow at the axis to 10^YHigh at the top; n from 1 at the y axis to
    // 10^XMax at the right end.
    int YLow = 0;
    int YHigh = 0;
    double XMax = 0;
    QPolygon Curve;
    QPolygon FittedLine; // empty for none
    QRect PlainMark;     // null for none
    QPoint SmoothedMark;
    bool Smoothed = false;
    std::vector<TPlotText> Numbers;
};

// s(x) and f(x) around the largest value of s, with f's largest value dotted across and the peak's level
// dashed, its place ticked and its excess written above it.
struct TOvershootLayout {
    TPlotLayout Plot;
    // The values from Low at the axis to High at the top.
    double Low = 0;
    double High = 0;
    QPolygon Function;
    QPolygon Series;
    bool Peak = false;
    QLine PeakLevel;
    QLine PeakTick;
    TPlotText PeakText;
};

// The fonts of the pictures: the graph's label font at a 14-pixel cell times the graph text size, regular
// and bold (the titles). The margins of the plot area grow with them.
const QFont &AnalysisLabelFont();
const QFont &AnalysisTitleFont();

// The layouts of pictures as they are (their size and their paint device's fonts), from AnalysisResults
// and the settings; each kept as the last one until the next.
const TSpectrumLayout &LayOutSpectrum(const QImage &picture);
const TConvergenceLayout &LayOutConvergence(const QImage &picture);
const TOvershootLayout &LayOutOvershoot(const QImage &picture);
const TSpectrumLayout &LastSpectrumLayout();

// The harmonic whose bar (or dot) stands at column x of the spectrum; −1 left or right of the harmonics
// or when none are laid out.
int SpectrumHarmonicAt(const TSpectrumLayout &layout, int x);
// The column at the middle of harmonic k's bar; −1 when k is not shown.
int SpectrumColumnOf(const TSpectrumLayout &layout, int k);

// Forgets the layouts; part of ResetAnalysisPainter.
void ResetAnalysisLayouts();
