// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the settings file at start-up and at closing, with a full settings file (every key of
// the main window, the dialog's and the debug window's sections, one unknown section): reading it from
// disk and applying it to the program state, the same from bytes in memory, and composing the file
// with the main window's keys into bytes in memory.
#include "unitmain/engine/files.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray FullIniFile() {
    QFile file(QStringLiteral(SINUFLEX_FIXTURES "/inifiles/full.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What start-up does: load the file, read every key into the program state.
void BM_ReadAndApplyIniFile(benchmark::State &state) {
    ResetProgramState();
    QTemporaryDir dir;
    const QString spec = dir.filePath(QStringLiteral("sinuflex.ini"));
    QFile file(spec);
    const QByteArray bytes = FullIniFile();
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("full.ini fixture not found");
        return;
    }
    file.close();
    for (auto _ : state) {
        ReadIniFile(spec);
        benchmark::DoNotOptimize(Settings.BackgroundColor);
    }
}
BENCHMARK(BM_ReadAndApplyIniFile)->Unit(benchmark::kMicrosecond);

void BM_ReadAndApplyIniFileFromMemory(benchmark::State &state) {
    ResetProgramState();
    const QByteArray bytes = FullIniFile();
    for (auto _ : state) {
        ReadIniFileKeys(TIniFile(bytes));
        benchmark::DoNotOptimize(Settings.BackgroundColor);
    }
}
BENCHMARK(BM_ReadAndApplyIniFileFromMemory)->Unit(benchmark::kMicrosecond);

// What closing does before the file is written: the loaded file with the main window's keys set, as
// bytes.
void BM_ComposeIniFileInMemory(benchmark::State &state) {
    ResetProgramState();
    const QByteArray bytes = FullIniFile();
    ReadIniFileKeys(TIniFile(bytes));
    for (auto _ : state) {
        TIniFile ini(bytes);
        WriteIniFileKeys(ini);
        benchmark::DoNotOptimize(ini.ToBytes());
    }
}
BENCHMARK(BM_ComposeIniFileInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
