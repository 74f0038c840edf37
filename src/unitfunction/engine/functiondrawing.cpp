// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing's columns.
#include "unitfunction/engine/functiondrawing.h"

#include <algorithm>
#include <cmath>

void TFunctionDrawing::Set(int column, double value) {
    if (!Drawn[column]) {
        Drawn[column] = true;
        ++DrawnCount;
    }
    Values[column] = value;
}

void TFunctionDrawing::DrawSegment(double column1, double value1, double column2, double value2) {
    if (!std::isfinite(column1) || !std::isfinite(column2) || !std::isfinite(value1) || !std::isfinite(value2))
        return;
    constexpr double Last = ColumnCount - 1;
    column1 = std::clamp(column1, 0.0, Last);
    column2 = std::clamp(column2, 0.0, Last);
    if (column1 > column2) {
        std::swap(column1, column2);
        std::swap(value1, value2);
    }
    const int first = static_cast<int>(std::ceil(column1));
    const int last = static_cast<int>(std::floor(column2));
    if (first > last) {
        // Within one column: the nearer column takes the value where the pointer is now.
        Set(static_cast<int>(std::lround(column2)), value2);
        return;
    }
    const double width = column2 - column1;
    for (int column = first; column <= last; ++column) {
        const double t = width > 0 ? (column - column1) / width : 1.0;
        Set(column, value1 + (value2 - value1) * t);
    }
}

TDrawnValues TFunctionDrawing::Completed() const {
    TDrawnValues values{};
    if (DrawnCount == 0)
        return values;
    constexpr int N = ColumnCount;
    int anyDrawn = 0;
    while (!Drawn[anyDrawn])
        ++anyDrawn;
    // Walk once round the period from a drawn column, filling each gap between two drawn columns.
    int previous = anyDrawn;
    values[previous] = Values[previous];
    for (int step = 1; step <= N; ++step) {
        const int column = (anyDrawn + step) % N;
        if (!Drawn[column])
            continue;
        const int gap = (column - previous + N) % N; // N when this is the only drawn column
        const double from = Values[previous];
        const double to = Values[column];
        for (int k = 1; k < (gap == 0 ? N : gap); ++k)
            values[(previous + k) % N] = from + (to - from) * k / (gap == 0 ? N : gap);
        values[column] = to;
        previous = column;
    }
    return values;
}
