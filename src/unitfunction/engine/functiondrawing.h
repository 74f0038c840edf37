// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing behind the drawing mode: one value per column of the period (1000 columns, column j at
// x = 2πj/1000), each either drawn or not yet. Strokes set the columns they pass; the columns never
// drawn are joined by straight lines to their drawn neighbours, across the period's end.
#pragma once

#include "unitfunction/engine/functionsampling.h"

#include <array>

class TFunctionDrawing {
public:
    static constexpr int ColumnCount = DrawnFunctionColumnCount;

    // A piece of a stroke from (column1, value1) to (column2, value2); columns are real numbers (the
    // pointer lies between columns) and are held to 0 .. ColumnCount − 1. Every column the piece
    // passes takes the value on the straight line between its ends; a piece within one column sets
    // the nearest one. Drawing again over a stretch replaces it.
    void DrawSegment(double column1, double value1, double column2, double value2);

    bool IsEmpty() const { return DrawnCount == 0; }
    bool IsDrawn(int column) const { return Drawn[column]; }
    double Value(int column) const { return Values[column]; }

    // Every column's value: the drawn ones as drawn, each run of undrawn ones on the straight line
    // from the last drawn column before it to the next one after it, going round the period's end;
    // with one drawn column only, its value everywhere; all zero when nothing is drawn.
    TDrawnValues Completed() const;

private:
    std::array<double, ColumnCount> Values{};
    std::array<bool, ColumnCount> Drawn{};
    int DrawnCount = 0;
    void Set(int column, double value);
};
