// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis module's side of the series seam, and the commands that change what it asks for.
#include "unitanalysis/engine/analysisseam.h"

#include "unitanalysis/engine/analysistexts.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/seriesseam.h"
#include "unitanalysis/engine/smoothing.h"
#include "unitmain/engine/sound.h"

namespace {

struct TAnalysisSeriesSeam final : TSeriesSeam {
    // The kept weights and the smoothing and n they are for.
    TSmoothing WeightsSmoothing = SmoothingNone;
    int WeightsN = -2;
    std::array<double, NMax + 1> Weights{};
    // f and f − s at the sample points: the residual for the tone (0..999 used), the error for the
    // curve.
    TSampleValues FunctionValues{};
    TSampleValues Residual{};
    TSampleValues Error{};

    const double *PartialSumWeights(int n) override {
        if (Analysis.Smoothing == SmoothingNone || n < 0)
            return nullptr;
        n = std::min(n, NMax);
        if (WeightsSmoothing != Analysis.Smoothing || WeightsN != n) {
            SmoothingWeights(Analysis.Smoothing, n, Weights.data());
            WeightsSmoothing = Analysis.Smoothing;
            WeightsN = n;
        }
        return Weights.data();
    }

    // The tone is made only at zoom step 1, where the sample points are one whole period. f is
    // evaluated here rather than taken from FFlt: when the set changes, the sum (and the tone) is
    // computed before the new set's f.
    const TSampleValues &ToneValues() override {
        const TExactFunction *f = ExactFunction(Coefficients.FourierCoefficientSet);
        if (!Analysis.PlayResidualFlag || !f)
            return Samples.YFlt;
        f->Evaluate(Samples.XFlt.data(), FunctionValues.data(), NumSamplePoints);
        for (int j = 0; j < NumSamplePoints; ++j)
            Residual[j] = FunctionValues[j] - Samples.YFlt[j];
        return Residual;
    }

    const TSampleValues *ExtraCurve(TColor &color) override {
        if (!Analysis.ShowErrorCurveFlag)
            return nullptr;
        color = Analysis.ErrorCurveColor;
        return ErrorValues();
    }

    QString GraphNote(TLanguage language) override {
        if (Analysis.Smoothing == SmoothingNone)
            return {};
        return GraphSmoothingNote[Analysis.Smoothing][language];
    }
};

TAnalysisSeriesSeam &Seam() {
    static TAnalysisSeriesSeam seam;
    return seam;
}

} // namespace

void InitializeAnalysisModule() { SeriesSeam = &Seam(); }

const double *CurrentSmoothingWeights(int n) { return Seam().PartialSumWeights(n); }

void ForgetSeriesSeamCaches() {
    Seam().WeightsSmoothing = SmoothingNone;
    Seam().WeightsN = -2;
}

bool ExactFunctionKnown() { return ExactFunction(Coefficients.FourierCoefficientSet) != nullptr; }

const TSampleValues *ErrorValues() {
    const TExactFunction *f = ExactFunction(Coefficients.FourierCoefficientSet);
    if (!f)
        return nullptr;
    TAnalysisSeriesSeam &seam = Seam();
    // The presets' f on the grid is the graph's own, with the design's values at the jumps and at the
    // window's right end.
    if (Coefficients.FourierCoefficientSet != FourierCoefficientSetUserFunction)
        seam.FunctionValues = Samples.FFlt;
    else
        f->Evaluate(Samples.XFlt.data(), seam.FunctionValues.data(), NumSamplePoints);
    for (int j = 0; j < NumSamplePoints; ++j)
        seam.Error[j] = seam.FunctionValues[j] - Samples.YFlt[j];
    return &seam.Error;
}

void SetSmoothing(TSmoothing smoothing) {
    Analysis.Smoothing = smoothing;
    RecalculateAndDrawGraph(TRecalculation::SeriesAndError);
}

void SetShowErrorCurve(bool show) {
    Analysis.ShowErrorCurveFlag = show;
    DrawGraph();
}

void SetPlayResidual(bool play) {
    Analysis.PlayResidualFlag = play;
    if (View.XZoomFactorIndex == 1)
        CalculateSoundData();
    else
        MemWavFile.clear();
}
