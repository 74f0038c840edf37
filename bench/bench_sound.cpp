// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of saving the tone: each run builds the tone anew from the coefficients of the square wave at
// N = 999 (the partial sum at the sample points, one period of it as a 16-bit WAV image) and from it the
// WAV file of 10 s at 44000 samples per second (440 Hz, 880044 bytes), written into a fresh QBuffer, so
// that the disk's own sync time is left out.
#include "testsupport.h"

#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/sound.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

void BM_WriteSoundFile10s44kHz(benchmark::State &state) {
    TestSupport::StartFresh();
    Settings.SampleRateIndex = 3;
    Settings.FrequencyIndex = 1;
    Settings.SampleRate = SampleRates[3];
    Settings.SoundFrequency = SoundFrequencies[3][1];
    Settings.SoundFilePlayTime = 10;
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, NMax);
    qint64 size = 0;
    for (auto _ : state) {
        MemWavFile.clear();
        CalculateFourierSeries(); // at zoom step 1 it builds the tone
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (WriteSoundFile(buffer, MemWavFile) != TSoundFileResult::Written) {
            state.SkipWithError("the sound file was not written");
            break;
        }
        size = buffer.size();
        benchmark::DoNotOptimize(buffer.data().constData());
    }
    state.counters["bytes"] = double(size);
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteSoundFile10s44kHz)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
