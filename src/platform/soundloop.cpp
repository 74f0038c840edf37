// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/soundloop.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// Plays one period of PCM endlessly: the bytes are decoded to floats once, and Render mixes,
// scales and encodes them back into the same format frame by frame. A non-empty Next marks a
// crossfade under way; Replace fills it, and Render moves it into Current when the glide ends.
// SetVolume only sets a target that Render approaches. Current must hold at least one whole frame
// before Render runs, because positions wrap by its frame count.
TSoundLoop::TSoundLoop(const QByteArray &period, const TWavImageFormat &format, double volume)
    : Format(format), Current(Decode(period)), Gain(std::clamp(volume, 0.0, 1.0)), TargetGain(Gain),
      GlideFrames(std::max(1, format.SampleRate * SoundLoopGlideMilliseconds / 1000)) {}

bool TSoundLoop::Plays(const TWavImageFormat &format) const {
    return format.SampleRate == Format.SampleRate && format.Channels == Format.Channels &&
           format.BitsPerSample == Format.BitsPerSample;
}

void TSoundLoop::Replace(const QByteArray &period) {
    if (Fade < GlideFrames && !Next.empty()) {
        // A glide still under way ends where it is going.
        Position = NextPosition;
        Current = std::move(Next);
    }
    Next = Decode(period);
    // Without a whole frame in the new period, Current simply plays on.
    if (Next.empty())
        return;
    const qint64 frames = qint64(Current.size()) / Format.Channels;
    // Halfway stays halfway: frame 50 of 100 becomes frame 100 of 200.
    const qint64 nextFrames = qint64(Next.size()) / Format.Channels;
    // The same place of the new period, so that two loops of one tone glide at the same phase.
    NextPosition = frames > 0 ? qint64(double(Position) * double(nextFrames) / double(frames)) % nextFrames : 0;
    Fade = 0;
}

void TSoundLoop::SetVolume(double volume) { TargetGain = std::clamp(volume, 0.0, 1.0); }

void TSoundLoop::Render(char *data, qint64 frames) {
    const int channels = Format.Channels;
    const int bytesPerSample = Format.BitsPerSample / 8;
    const qint64 frameBytes = FrameBytes();
    // A change from 0 to 1 takes GlideFrames frames, a smaller one proportionally fewer: at 44100
    // Hz that is 352 frames, and 176 from 0.5 to 1.
    const double gainStep = 1.0 / GlideFrames;
    for (qint64 i = 0; i < frames; ++i) {
        if (Gain != TargetGain)
            Gain = Gain < TargetGain ? std::min(TargetGain, Gain + gainStep) : std::max(TargetGain, Gain - gainStep);
        const bool fading = !Next.empty();
        // Counting from Fade + 1 makes the last frame of the glide reach t = 1, purely the new
        // period, so the switch to Current is not heard.
        const double t = fading ? double(Fade + 1) / GlideFrames : 0;
        for (int c = 0; c < channels; ++c) {
            double v = Current[std::size_t(Position * channels + c)];
            if (fading)
                v = (1 - t) * v + t * Next[std::size_t(NextPosition * channels + c)];
            Encode(v * Gain, data + i * frameBytes + c * bytesPerSample);
        }
        Position = (Position + 1) % (qint64(Current.size()) / channels);
        if (fading) {
            NextPosition = (NextPosition + 1) % (qint64(Next.size()) / channels);
            if (++Fade >= GlideFrames) {
                Current = std::move(Next);
                // A moved-from vector is not guaranteed to be empty, and emptiness is what ends
                // the fade.
                Next.clear();
                Position = NextPosition;
            }
        }
    }
}

// The samples of whole frames as numbers from −1 to 1.
std::vector<float> TSoundLoop::Decode(const QByteArray &period) const {
    const int bytesPerSample = Format.BitsPerSample / 8;
    const qsizetype frameBytes = qsizetype(Format.Channels) * bytesPerSample;
    // The division drops a trailing partial frame: 10 bytes of 16-bit stereo give 2 frames, 4
    // samples.
    const qsizetype count = period.size() / frameBytes * Format.Channels;
    std::vector<float> samples(static_cast<std::size_t>(count));
    const auto *bytes = reinterpret_cast<const uchar *>(period.constData());
    for (qsizetype i = 0; i < count; ++i) {
        const uchar *p = bytes + i * bytesPerSample;
        samples[std::size_t(i)] = bytesPerSample == 2 ? float(qint16(quint16(p[0] | p[1] << 8))) / 32768.0f
                                                      : (float(p[0]) - 128.0f) / 128.0f;
    }
    return samples;
}

void TSoundLoop::Encode(double v, char *out) const {
    if (Format.BitsPerSample == 16) {
        // A v of 1.0 gives 32768, one more than qint16 holds; without the clamp it would wrap to
        // −32768.
        const auto sample = qint16(std::clamp(std::lround(v * 32768.0), -32768L, 32767L));
        out[0] = char(quint16(sample) & 0xFF);
        out[1] = char(quint16(sample) >> 8);
    } else {
        out[0] = char(std::clamp(std::lround(v * 128.0) + 128, 0L, 255L));
    }
}

} // namespace Platform
