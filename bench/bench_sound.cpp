// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of saving the tone: a WAV file of 10 s at 44000 samples per second (440 Hz, 880044 bytes)
// written into a QBuffer, so that the disk's own sync time is left out.
#include "testsupport.h"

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
}
BENCHMARK(BM_WriteSoundFile10s44kHz)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
