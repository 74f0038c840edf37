// SPDX-License-Identifier: GPL-3.0-or-later
// The graph: the x window with its zoom steps and axis labels, and the painter that draws the whole
// picture into the graph bitmap from the sampled curves.
#pragma once

#include "unitmain/engine/state.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>

// The graph bitmap, PictureWidth × PictureHeight pixels as last painted; the main window shows it,
// copying and saving take it as it is.
extern QImage GraphBitmap;
// The same graph for a screen with Geometry.PictureDevicePixelRatio > 1: that many times the pixels
// each way, the same layout in logical pixels, carrying the ratio; null at ratio 1. Only the screen
// shows it.
extern QImage GraphDeviceBitmap;

// Applies XZoomFactorIndex: zoom factor, x range, sample spacing and axis labels, then recomputes every
// curve on the new window, repaints, and allows the sound button only at the full period. The window
// starts at 0, or is centred on 0 while the current set's f was given on [−π, π).
void ChangeXZoomFactorIndex();
// Whether the x window as computed is centred on 0 (Samples.XStart < 0).
bool XWindowCentred();

// The graph text size as a factor, 1 to 3, and a designed distance or size in pixels at it (exactly the
// designed one at 100 %): the graph's and the analysis pictures' texts and the room around them.
double GraphTextScale();
int ScaledByGraphText(int designed);

// A colour of the program's $00BBGGRR form as Qt paints it (the system colour clWindow as white).
QColor QColorOf(TColor color);

// A font of the family whose full character cell (line height) is at most cellHeight pixels.
QFont FontWithCellHeight(const QString &family, int cellHeight, bool bold);

// Forgets everything the painter keeps between calls: the bitmap, its pens and fonts, its working
// storage. Part of ResetProgramState.
void ResetGraphPainter();

// Repaints GraphBitmap (resized to PictureWidth × PictureHeight when needed) from the program state, and
// GraphDeviceBitmap for a screen of higher pixel density.
void DrawGraph();

// The part of the picture on the screen (GraphDeviceBitmap when there is one, else GraphBitmap) that the
// last DrawGraph may have changed, in logical pixels: where the paint before it had painted over the
// background and where it painted now, or all of it when the picture was made or laid anew. A window
// showing the picture needs to show that part again.
const QRegion &GraphChangedArea();

// Where the last painted graph put its values, in bitmap pixels: the column of x = 0 (XInt[0]) and the
// width up to the window's right end (XInt[1000] − XInt[0]), the rows of the graph area's top and
// bottom and of y = 0, and the pixels per unit of y. The function module's drawing mode reads the
// pointer with it. All zero before the first paint.
struct TGraphPlacement {
    int Left = 0;
    int Width = 0;
    int Top = 0;
    int Bottom = 0;
    int CenterY = 0;
    double YScaleFactor = 0;
};
TGraphPlacement LastGraphPlacement();

// What a change asks to be recomputed besides the harmonic curves and the partial sum.
enum class TRecalculation {
    Series,                 // coefficients or the fore factor of the user-defined set changed
    SeriesAndError,         // the highest harmonic changed: for a preset also the approximation error
    SeriesFunctionAndError, // the set changed: for a preset also f(x) and the approximation error
};

// The chain every change of the series ends in: count the harmonic curves, compute them and the
// partial sum (which at zoom step 1 rebuilds the tone), for a preset f(x) and the error as asked,
// and repaint the graph.
void RecalculateAndDrawGraph(TRecalculation what);
