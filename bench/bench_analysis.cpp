// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the window "Spectrum and convergence": the whole error curve E(n) for N = 999 with its
// slope and share, everything the window computes for N = 999, and what a user feels with the window
// open beside the real main window (offscreen, graph 1600 × 900): one Up key on the highest-harmonic
// field to both windows repainted, and switching the smoothing; and the same keystroke with the module
// started but its window never opened, to compare with bench_keystroke. Each step is timed on its own;
// the median of a run is reported as median_ms (wall clock) and median_cpu_ms (the thread's processor
// time, which a machine shared with other work disturbs less).
#include "unitanalysis/engine/analysisextension.h"
#include "benchwindow.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitanalysis/engine/convergence.h"
#include "unitmain/window/mainwindow.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "testsupport.h"
#include "unitanalysis/window/unitanalysis.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QSpinBox>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace BenchWindow;

Platform::TUiRecorder Recorder;

// E(n) for n = 0..999 from f's series, its fitted slope over 500..999 and the energy share.
void BM_ErrorCurveN999(benchmark::State &state) {
    TestSupport::StartFresh();
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, NMax);
    const auto &c = Coefficients;
    const TFunctionSeries &series = ExactFunction(c.FourierCoefficientSet)->Series();
    const double meanSquare = series.MeanSquare;
    std::array<double, NMax + 1> e{};
    for (auto _ : state) {
        CalculateRmsErrors(series, c.A, c.B, c.ForeFactor, NMax, e.data());
        const TSlopeFit fit = FitErrorSlope(e.data(), NMax, series.Resolution);
        const double share = 1 - e[NMax] * e[NMax] / meanSquare;
        benchmark::DoNotOptimize(fit);
        benchmark::DoNotOptimize(share);
    }
}
BENCHMARK(BM_ErrorCurveN999)->Unit(benchmark::kMicrosecond);

// Everything the window computes after a change: spectrum, E(n), slope, share and the overshoot on
// its fine grid (16384 points at N = 999), plain and with Fejér's weights.
void BM_AnalysisResultsN999(benchmark::State &state) {
    TestSupport::StartFresh();
    InitializeAnalysisModule();
    Analysis.Smoothing = TSmoothing(state.range(0));
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, NMax);
    for (auto _ : state) {
        ForgetAnalysisResults();
        benchmark::DoNotOptimize(UpdateAnalysisResults());
    }
    Analysis.Smoothing = SmoothingNone;
}
BENCHMARK(BM_AnalysisResultsN999)->Arg(SmoothingNone)->Arg(SmoothingFejer)->Unit(benchmark::kMicrosecond);

// The real main window of a fresh start, grown until its graph is 1600 × 900, with the analysis
// window open beside it at its default size when asked.
std::unique_ptr<TFormMain> StartWindows(bool openAnalysis) {
    auto form = BenchWindow::StartWindow(Recorder);
    if (openAnalysis) {
        ShowAnalysisWindow(*form);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(form.get());
    }
    form->SpinEditMaxHarmonic->setFocus();
    QCoreApplication::processEvents();
    return form;
}

bool Ready(benchmark::State &state, bool openAnalysis) {
    if (Geometry.PictureWidth != GraphWidth || Geometry.PictureHeight != GraphHeight) {
        state.SkipWithError("the graph could not be brought to 1600 x 900");
        return false;
    }
    if (openAnalysis && (!FormAnalysis || !FormAnalysis->isVisible())) {
        state.SkipWithError("the analysis window is not shown");
        return false;
    }
    return true;
}

// Square wave at 499: Up asks for 500, which becomes 501; both windows repaint. The window must have
// followed: its results are for N = 501 afterwards.
void TimeUpKeys(benchmark::State &state, TFormMain &form, bool windowOpen) {
    QSpinBox *spin = form.SpinEditMaxHarmonic;
    spin->setValue(499);
    TStepTimes times;
    for (auto _ : state) {
        times.Time(state, [&] {
            PressKey(spin, Qt::Key_Up);
            QCoreApplication::processEvents();
        });
        if (Coefficients.N != 501 || (windowOpen && AnalysisResults.N != 501)) {
            state.SkipWithError("the keystroke did not reach both windows");
            break;
        }
        PressKey(spin, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    times.Report(state);
}

void BM_KeystrokeBothWindowsSquareWaveN500(benchmark::State &state) {
    auto form = StartWindows(true);
    form->SpeedButtonSquareWave->click();
    if (state.range(0) != SmoothingNone)
        FormAnalysis->ComboBoxSmoothing->setCurrentIndex(int(state.range(0)));
    if (!Ready(state, true))
        return;
    TimeUpKeys(state, *form, true);
}
BENCHMARK(BM_KeystrokeBothWindowsSquareWaveN500)
    ->Arg(SmoothingNone)
    ->Arg(SmoothingFejer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The module started as the program starts it, its window never opened: the keystroke of
// bench_keystroke's BM_KeystrokeSquareWaveN500, which must cost what it cost before the module existed.
void BM_KeystrokeWindowClosedSquareWaveN500(benchmark::State &state) {
    auto form = StartWindows(false);
    form->SpeedButtonSquareWave->click();
    if (!Ready(state, false))
        return;
    TimeUpKeys(state, *form, false);
    if (AnalysisResults.Valid)
        state.SkipWithError("the closed window computed something");
}
BENCHMARK(BM_KeystrokeWindowClosedSquareWaveN500)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Choosing a smoothing in the window's list at N = 999: the harmonics, the sum, the tone, the error
// and both windows anew. Alternates between none and Fejér; each switch is timed.
void BM_SwitchSmoothingN999(benchmark::State &state) {
    auto form = StartWindows(true);
    form->SpeedButtonSquareWave->click();
    if (!Ready(state, true))
        return;
    QComboBox *list = FormAnalysis->ComboBoxSmoothing;
    TStepTimes times;
    int next = SmoothingFejer;
    for (auto _ : state) {
        times.Time(state, [&] {
            list->setCurrentIndex(next);
            QCoreApplication::processEvents();
        });
        if (Analysis.Smoothing != next || AnalysisResults.Spectrum.Smoothed != (next != SmoothingNone)) {
            state.SkipWithError("the smoothing did not reach both windows");
            break;
        }
        next = next == SmoothingNone ? SmoothingFejer : SmoothingNone;
    }
    times.Report(state);
}
BENCHMARK(BM_SwitchSmoothingN999)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return BenchWindow::RunBenchmarks(argc, argv, [] { InitializeMainModule(); }); }
