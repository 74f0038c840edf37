// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the graph painter: one full repaint of a 1600 × 900 graph with every element shown, for
// the square wave with its ten harmonic curves, and for the hardest curve the painter meets, a single
// harmonic b[500] that swings over the full height between neighbouring samples, with every pen 5 wide;
// each also for screens of device pixel ratio 1.25, 1.5 and 2, where the logical picture and the screen
// picture (2000 × 1125, 2400 × 1350, 3200 × 1800) are painted.
#include "guibenchmarkmain.h"
#include "testsupport.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int BenchPictureWidth = 1600;
constexpr int BenchPictureHeight = 900;

// A fresh start with every element of the graph shown, on a 1600 × 900 bitmap.
void StartFresh(int xZoomFactorIndex) {
    TestSupport::StartFresh();
    View.XZoomFactorIndex = xZoomFactorIndex;
    Geometry.PictureWidth = BenchPictureWidth;
    Geometry.PictureHeight = BenchPictureHeight;
}

void SelectCell(int col, int row) {
    Editor.HarmonicsCol = col;
    Editor.HarmonicsRow = row;
    Editor.HarmonicsColRowValid = true;
}

// Square wave, N = 19: the exact function, ten harmonic curves (b[3] highlighted), the partial sum,
// axes, labels and the approximation error, with the default pens.
// The argument is the device pixel ratio of the screen in percent.
void BM_DrawGraphSquareWaveN19(benchmark::State &state) {
    StartFresh(1);
    Geometry.PictureDevicePixelRatio = static_cast<double>(state.range(0)) / 100;
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 19);
    SelectCell(2, 4);
    DrawGraph();
    for (auto _ : state) {
        DrawGraph();
        benchmark::DoNotOptimize(GraphBitmap.constBits());
    }
}
BENCHMARK(BM_DrawGraphSquareWaveN19)
    ->ArgName("ratio%")
    ->Arg(100)->Arg(125)->Arg(150)->Arg(200)
    ->Unit(benchmark::kMillisecond);

// The same, but every repaint on another background colour, so that nothing of the picture before can be
// kept and the whole picture is filled: the cost of a first paint, or of one after a resize or a change
// of the background colour.
void BM_DrawGraphSquareWaveN19NewBackground(benchmark::State &state) {
    StartFresh(1);
    Geometry.PictureDevicePixelRatio = static_cast<double>(state.range(0)) / 100;
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 19);
    SelectCell(2, 4);
    DrawGraph();
    for (auto _ : state) {
        Settings.BackgroundColor ^= 0x000001;
        DrawGraph();
        benchmark::DoNotOptimize(GraphBitmap.constBits());
    }
}
BENCHMARK(BM_DrawGraphSquareWaveN19NewBackground)
    ->ArgName("ratio%")
    ->Arg(100)->Arg(125)->Arg(150)->Arg(200)
    ->Unit(benchmark::kMillisecond);

// User-defined set with only b[500] = 1 at zoom step 2, where sin(500·x) takes the values 0, 1, 0, −1 at
// neighbouring samples: the partial sum and the (highlighted) harmonic curve each cover the whole graph
// area with 1000 full-height strokes. Every pen is 5 pixels wide. (At zoom step 1 the samples of
// sin(500·x) all fall on its zeros and the curve is flat.)
// The arguments are the zoom step (step 1 is the flat case, for comparison) and the device pixel ratio
// in percent.
void BM_DrawGraphUserB500Width5(benchmark::State &state) {
    StartFresh(static_cast<int>(state.range(0)));
    Geometry.PictureDevicePixelRatio = static_cast<double>(state.range(1)) / 100;
    auto &s = Settings;
    s.AxesWidth = s.FunctionWidth = s.FourierSeriesWidth = s.HarmonicsWidth = s.HighlightedHarmonicWidth = 5;
    Coefficients.AUser.fill(0);
    Coefficients.BUser.fill(0);
    Coefficients.BUser[500] = 1;
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, NMax);
    SelectCell(2, 501);
    DrawGraph();
    for (auto _ : state) {
        DrawGraph();
        benchmark::DoNotOptimize(GraphBitmap.constBits());
    }
}
BENCHMARK(BM_DrawGraphUserB500Width5)
    ->ArgNames({"zoom", "ratio%"})
    ->ArgsProduct({{2, 1}, {100, 125, 150, 200}})
    ->Unit(benchmark::kMillisecond);

} // namespace

SINUFLEX_GUI_BENCHMARK_MAIN()
