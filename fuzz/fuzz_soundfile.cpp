// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the sound file readers: any bytes, decoded by the platform layer's WAV reader and
// by libsndfile (Linux's), then taken as a sound is taken: its period found and, when there is one, the
// series of one period and of all that fit. Whatever is decoded must be finite samples from −1 to 1 at a
// positive rate, and every coefficient finite.
#include "platform/sndfiledecoder.h"
#include "platform/soundinput.h"
#include "unithearing/engine/soundanalysis.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const Platform::TDecodedSound &decoded, long long maxFrames) {
    if (decoded.Status != Platform::TSoundDecodeStatus::Decoded)
        return;
    const Platform::TMonoSound &sound = decoded.Sound;
    if (sound.SampleRate <= 0 || sound.Channels <= 0 || (long long)sound.Samples.size() > maxFrames)
        std::abort();
    for (float v : sound.Samples)
        if (!std::isfinite(v) || v < -1 || v > 1)
            std::abort();
    // The program takes sounds of 8 to 192 kHz only.
    if (sound.SampleRate < 8000 || sound.SampleRate > 192000)
        return;
    const TPeriodEstimate estimate = FindPeriod(sound.Samples, sound.SampleRate);
    if (estimate.Result != TPeriodResult::Found)
        return;
    if (!std::isfinite(estimate.Period) || estimate.Period <= 0)
        std::abort();
    TSoundSeries series;
    for (int periods : {1, MaxPeriodsAveraged(estimate.Excerpt, estimate.Period)}) {
        if (!SeriesOfPeriods(sound.Samples, estimate.Excerpt, estimate.Period, periods, series))
            continue;
        for (int k = 0; k <= series.Harmonics; ++k)
            if (!std::isfinite(series.A[std::size_t(k)]) || !std::isfinite(series.B[std::size_t(k)]))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A limit from the input's length, so that cutting a sound short is fuzzed too.
    const long long maxFrames = 1 + (long long)(size % 7) * 20000;
    Platform::TWavFileDecoder wav;
    Check(wav.Decode(bytes, maxFrames), maxFrames);
    Platform::TSndfileDecoder sndfile;
    Check(sndfile.Decode(bytes, maxFrames), maxFrames);
    return 0;
}
