// The tone of the partial sum: one period of s(x) turned into a looping WAV image.
#include "sound.h"

#include "platform/soundplayer.h"
#include "state.h"
#include "unitwavfiles.h"

#include <algorithm>

QByteArray MemWavFile;

namespace {
// Reused by every rebuild, so that recomputing the tone allocates nothing once it has run.
TWavFileSamples WavFileSamples;

void StartPlayback() {
    if (auto *player = Platform::SoundPlayer())
        player->PlayLooped(MemWavFile);
}

void StopPlayback() {
    if (auto *player = Platform::SoundPlayer())
        player->Stop();
}
} // namespace

void CalculateSoundData() {
    // The tables give 25 to 200 samples a period; the bounds only keep odd settings inside the grid.
    const std::uint32_t frequency = std::max<std::uint32_t>(Settings.SoundFrequency, 1);
    const std::uint32_t numSamples = std::clamp<std::uint32_t>(Settings.SampleRate / frequency, 1, NumFunctionValues);
    const std::uint32_t numFunctionValuesPerSample = NumFunctionValues / numSamples;

    // Each sample is the sum of its stretch of grid values; the normalisation removes the scale.
    // The grid point 1000 (x = 2π) is the start of the next period and is never used.
    WavFileSamples.resize(numSamples);
    for (std::uint32_t j = 0; j < numSamples; ++j) {
        double sum = 0;
        const std::uint32_t first = j * numFunctionValuesPerSample;
        for (std::uint32_t i = first; i < first + numFunctionValuesPerSample; ++i)
            sum += Samples.YFlt[i];
        WavFileSamples[j] = {sum, 0, 0, 0};
    }

    if (View.SoundOn)
        StopPlayback();
    SamplesToMemWavFile(WavFileSamples, numSamples, Mono, Settings.SampleRate, 16, MemWavFile);
    if (View.SoundOn)
        StartPlayback();
}

void SwitchSound(bool down) {
    View.SoundOn = down;
    if (View.SoundOn)
        StartPlayback();
    else
        StopPlayback();
}
