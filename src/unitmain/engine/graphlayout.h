// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the graph: where DrawGraph puts everything, computed from the program state before
// anything is drawn. Positions are integer pixels of the (logical) graph bitmap, origin top left, y
// growing downward; every number is one a test can compare and a screen reader could be given. The
// painter (graphpainter.cpp) only draws what the layout says, into the logical picture and the device one.
#pragma once

#include "unitmain/engine/state.h"

#include <QFont>
#include <QLine>
#include <QPoint>
#include <QString>

#include <array>

// The top-left corner of the graph area as designed, at the graph text size of 100 %: the window's
// left end (and the y axis) at column 30, its top row at row 30.
constexpr int DesignedGraphLeft = 30;
constexpr int DesignedGraphTop = 30;

// A text of the graph: its cell's top-left corner, its width, and its font with the font's ascent and
// cell height.
struct TGraphText {
    bool Shown = false;
    QString Text;
    const QFont *Font = nullptr;
    int Left = 0;
    int Top = 0;
    int Advance = 0;
    int Ascent = 0;
    int Height = 0;
};

// The texts of the graph, in the order they are drawn.
enum TGraphTextSlot : int {
    GraphTextMinusOne, // the y labels: "–1" (or the label level), "0", "+1"
    GraphTextZero,
    GraphTextPlusOne,
    GraphTextXLabel0, // XAxisLabel[0] under the window's left end, in a window centred on 0
    GraphTextXLabel1, // XAxisLabel[1..4] under the x ticks
    GraphTextXLabel2,
    GraphTextXLabel3,
    GraphTextXLabel4,
    GraphTextApproximationError,
    GraphTextNote, // what the extensions of the series write beside the error (the smoothing)
    GraphTextNameX,
    GraphTextNameY,
    GraphTextCount,
};

struct TGraphLayout {
    // The graph text size (Settings.GraphTextSize) as a factor: 1 as designed, up to 3. Every text of
    // the graph, the distances of the texts from the lines they label and the margins around the graph
    // area grow with it; the lines, ticks and arrowheads keep their widths.
    double TextScale = 1;
    // The geometry of the picture and its graph area. GraphLeft and GraphTop are 30 as designed, times
    // the text scale; GraphLeft grows further where y labels wider than "+1" need the room.
    int PictureWidth = 0;
    int PictureHeight = 0;
    int GraphLeft = 0;
    int GraphTop = 0;
    int GraphRight = 0;
    int GraphBottom = 0;
    int GraphWidth = 0;
    int GraphHeight = 0;
    int QuarterGraphWidth = 0;
    int HalfGraphWidth = 0;
    int HalfGraphHeight = 0;
    int GraphCenterX = 0;
    int GraphCenterY = 0; // the row of the x axis (y = 0)
    std::array<int, 5> XTickPos{}; // [1..4]
    // The column of the y axis, x = 0: GraphLeft, or GraphCenterX in a window centred on 0.
    int YAxisLeft = 0;
    // Below 71 × 61 pixels the graph area is empty and the picture gets its background only.
    bool HasGraphArea = false;

    // The vertical scale: pixels per unit of y, and the pixel height of 1.
    float YScaleFactor = 0;
    int YTickDistance = 0;
    // The level of the grid lines, the y ticks and their labels, and its distance from the axis: ±1 and
    // YTickDistance unless a large sum brings ±1 too close to the axis.
    double LabelLevel = 1;
    int LabelLevelDistance = 0;
    // The grid lines' rows (−level, +level), from GraphLeft + 1 to GraphRight.
    std::array<int, 2> GridRows{};

    // The exact function: drawn or not, through its samples (FunctionCornerCount 0) or as the exact
    // corner polyline of the triangle, sawtooth and square wave.
    bool FunctionDrawn = false;
    int FunctionCornerCount = 0;
    std::array<int, 6> FunctionCornerX{};
    std::array<int, 6> FunctionCornerY{};
    // The harmonic curves in the order they are drawn (YHarmonicsFlt indices), the highlighted one last;
    // it takes the highlight pen when HighlightPen is set, else the harmonics' pen.
    bool HarmonicsDrawn = false;
    int HarmonicCount = 0;
    std::array<int, MaxHarmonicsGraphSlots> HarmonicOrder{};
    int HighlightedHarmonic = 0; // 0: none
    bool HighlightPen = false;
    // The constant term c·a[0] as a line from XInt[0] to XInt[1000], in the highlight pen while its cell
    // is selected.
    bool ConstantDrawn = false;
    int ConstantRow = 0;
    bool ConstantSelected = false;
    bool SeriesDrawn = false;

    // The axes with flat ends, AxesWidth wide, their arrowheads, and the ticks (the y ticks one pixel
    // wide, the x ticks AxesWidth).
    int AxesWidth = 0;
    QLine XAxis;
    QLine YAxis;
    std::array<QPoint, 3> XArrow{};
    std::array<QPoint, 3> YArrow{};
    std::array<QLine, 2> YTicks{};
    std::array<QLine, 4> XTicks{};
    // In a window centred on 0, a tick at the window's left end too, under XAxisLabel[0].
    bool LeftEndTickShown = false;
    QLine LeftEndTick;

    // The texts; none without the font database of a GUI application.
    std::array<TGraphText, GraphTextCount> Texts{};

    // The row of value v.
    int Row(double v) const;
};

// Lays out the graph of PictureWidth × PictureHeight pixels from the program state: the geometry,
// XInt[0..1000], the vertical scale (which widens YMin/YMax over the harmonics whenever they are shown),
// the elements to draw and their places, the texts with their fonts. Kept as LastGraphLayout.
const TGraphLayout &ComputeGraphLayout();
// The layout of the graph as last painted; all zero before the first painting.
const TGraphLayout &LastGraphLayout();

// Forgets the layout and the label fonts; part of ResetGraphPainter.
void ResetGraphLayout();

// What the graph as last painted shows, in words, for a screen reader: the set or the function, the
// highest harmonic, the highlighted term, the approximation error as the graph writes it, the note on a
// smoothing and an x window other than the whole period from 0 ("Square wave, highest harmonic 9, b[3]
// highlighted, approximation error 0.140712"). Made from the program state and the layout, not from
// pixels.
QString GraphDescription(TLanguage language);
