// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the coefficient file and the values export: loading a saved coefficient file up to the
// repainted 1600 × 900 graph, writing a coefficient file into memory, and the function-values export
// into memory (the disk's sync left out of the last two). Also the reader's two steps on their own.
#include "unitmain/engine/coefficientfile.h"
#include "unitmain/engine/exportfiles.h"
#include "guibenchmarkmain.h"
#include "testsupport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A user-defined set with every coefficient different and non-zero, shown at N = 999 on a 1600 × 900
// graph with every element.
void ShowFullUserSet() {
    TestSupport::StartFresh();
    Editor.OtherDecimalSeparator = ',';
    Geometry.PictureWidth = 1600;
    Geometry.PictureHeight = 900;
    QList<TestSupport::TCoefficientEntry> entries;
    for (int i = 0; i <= NMax; ++i) {
        entries << TestSupport::TCoefficientEntry{1, i, 1.0 / (i + 3)};
        if (i > 0)
            entries << TestSupport::TCoefficientEntry{2, i, -0.5 / (i + 1)};
    }
    TestSupport::ShowUserSet(entries, NMax, 1.25);
}

void BM_LoadCoefficientFileToRepaintedGraph(benchmark::State &state) {
    ShowFullUserSet();
    QTemporaryDir dir;
    TFileLocation &file = Files.FourierCoefficientSetFile;
    file.Spec = dir.filePath(QStringLiteral("set.csv"));
    file.Name = QStringLiteral("set");
    file.Ext = QStringLiteral(".csv");
    if (!SaveFileContents(file.Spec, FourierCoefficientSetFileBytes()))
        state.SkipWithError("cannot write the file");
    for (auto _ : state) {
        const TFileOutcome outcome = ReadFourierCoefficientSetFile(file.Spec);
        AssignFourierCoefficients(FourierCoefficientSetUserFunction);
        RecalculateAndDrawGraph(TRecalculation::Series);
        benchmark::DoNotOptimize(outcome.DefaultBeeps);
        benchmark::DoNotOptimize(GraphBitmap.constBits());
    }
    if (!Coefficients.FourierCoefficientSetFileLoaded)
        state.SkipWithError("the file was not loaded");
}
BENCHMARK(BM_LoadCoefficientFileToRepaintedGraph)->Unit(benchmark::kMillisecond);

void BM_ReadCoefficientFileTexts(benchmark::State &state) {
    ShowFullUserSet();
    const QByteArray bytes = FourierCoefficientSetFileBytes();
    for (auto _ : state) {
        const TFourierCoefficientSetFileTexts texts = ReadFourierCoefficientSetTexts(QByteArrayView(bytes), ';');
        benchmark::DoNotOptimize(texts.Accepted);
    }
}
BENCHMARK(BM_ReadCoefficientFileTexts)->Unit(benchmark::kMicrosecond);

void BM_TakeCoefficientFileTexts(benchmark::State &state) {
    ShowFullUserSet();
    const TFourierCoefficientSetFileTexts texts =
        ReadFourierCoefficientSetTexts(QByteArrayView(FourierCoefficientSetFileBytes()), ';');
    for (auto _ : state)
        benchmark::DoNotOptimize(TakeFourierCoefficientSetTexts(texts));
}
BENCHMARK(BM_TakeCoefficientFileTexts)->Unit(benchmark::kMicrosecond);

void BM_WriteCoefficientFileIntoMemory(benchmark::State &state) {
    ShowFullUserSet();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(WriteFourierCoefficientSet(buffer));
    }
}
BENCHMARK(BM_WriteCoefficientFileIntoMemory)->Unit(benchmark::kMillisecond);

void BM_ExportFunctionValuesIntoMemory(benchmark::State &state) {
    ShowFullUserSet();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(WriteFunctionValues(buffer));
    }
}
BENCHMARK(BM_ExportFunctionValuesIntoMemory)->Unit(benchmark::kMillisecond);

} // namespace

SINUFLEX_GUI_BENCHMARK_MAIN()
