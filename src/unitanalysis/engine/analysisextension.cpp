// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis module's extension of the series, and the commands that change what it asks for.
#include "unitanalysis/engine/analysisextension.h"

#include "unitanalysis/engine/analysistexts.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/files.h"
#include "unitmain/engine/graph.h"
#include "unitanalysis/engine/smoothing.h"

namespace {

struct TAnalysisSeriesExtension final : TSeriesExtension {
    // The kept weights and the smoothing and n they are for.
    TSmoothing WeightsSmoothing = SmoothingNone;
    int WeightsN = -2;
    std::array<double, NMax + 1> Weights{};
    // f and f − s at the sample points, for the error curve.
    TSampleValues FunctionValues{};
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

    const TSampleValues *ExtraCurve(TColor &color, int &width) override {
        if (!Analysis.ShowErrorCurveFlag)
            return nullptr;
        color = Analysis.ErrorCurveColor;
        width = Analysis.ErrorCurveWidth;
        return ErrorValues();
    }

    QString GraphNote(TLanguage language) override {
        if (Analysis.Smoothing == SmoothingNone)
            return {};
        return GraphSmoothingNote[Analysis.Smoothing][language];
    }
};

TAnalysisSeriesExtension &Extension() {
    static TAnalysisSeriesExtension extension;
    return extension;
}

} // namespace

void InitializeAnalysisModule() {
    AddSeriesExtension(&Extension());
    RegisterSettingsSections({UnitAnalysis::ReadIniFileKeys, UnitAnalysis::WriteIniFileKeys});
}

TSeriesExtension &AnalysisSeriesExtension() { return Extension(); }

const double *CurrentSmoothingWeights(int n) { return Extension().PartialSumWeights(n); }

void ForgetSeriesExtensionCaches() {
    Extension().WeightsSmoothing = SmoothingNone;
    Extension().WeightsN = -2;
}

bool ExactFunctionKnown() { return ExactFunction(Coefficients.FourierCoefficientSet) != nullptr; }

const TSampleValues *ErrorValues() {
    const TExactFunction *f = ExactFunction(Coefficients.FourierCoefficientSet);
    if (!f)
        return nullptr;
    TAnalysisSeriesExtension &extension = Extension();
    // The presets' f on the grid is the graph's own, with the design's values at the jumps and at the
    // window's right end.
    if (Coefficients.FourierCoefficientSet != FourierCoefficientSetUserFunction)
        extension.FunctionValues = Samples.FFlt;
    else
        f->Evaluate(Samples.XFlt.data(), extension.FunctionValues.data(), NumSamplePoints);
    for (int j = 0; j < NumSamplePoints; ++j)
        extension.Error[j] = extension.FunctionValues[j] - Samples.YFlt[j];
    return &extension.Error;
}

void SetSmoothing(TSmoothing smoothing) {
    Analysis.Smoothing = smoothing;
    RecalculateAndDrawGraph(TRecalculation::SeriesAndError);
}

void SetShowErrorCurve(bool show) {
    Analysis.ShowErrorCurveFlag = show;
    DrawGraph();
}
