// SPDX-License-Identifier: GPL-3.0-or-later
// What another module may change in how the main module forms and uses the partial sum: factors that
// smooth its coefficients, the values the tone is made of, one more curve over the graph and a line of
// text beside the approximation error. The analysis module (src/unitanalysis) installs it at its start;
// without it, or while it asks for nothing, everything is exactly as designed.
#pragma once

#include "unitmain/engine/state.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QString>

class TSeriesSeam {
public:
    virtual ~TSeriesSeam() = default;

    // The factors w[0..n] by which a[k] and b[k] are multiplied in the partial sum up to harmonic n
    // (w[0] = 1); null for the plain sum. Valid until the next call.
    virtual const double *PartialSumWeights(int n) = 0;
    // The values one period of the tone is made of, at the sample points 0..999: YFlt, or what the
    // module puts in its place (the residual f(x) − s(x)).
    virtual const TSampleValues &ToneValues() = 0;
    // Values at the 1001 sample points drawn as one more one-pixel curve over the graph, in the colour
    // given; null when there is none.
    virtual const TSampleValues *ExtraCurve(TColor &color) = 0;
    // A line the graph writes beside its approximation error (the smoothing in force); empty for none.
    virtual QString GraphNote(TLanguage language) = 0;
};

extern TSeriesSeam *SeriesSeam;
