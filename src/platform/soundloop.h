// SPDX-License-Identifier: GPL-3.0-or-later
// The endless loop that the sound plugin's players hand to their outputs: the data of one period of an
// in-memory WAV image again and again, gliding to a new period and to a new volume when asked. It knows
// nothing of threads: a player that renders on another thread guards it with its own lock.
#pragma once

#include "platform/wavimageformat.h"

#include <QByteArray>

#include <vector>

namespace Platform {

// A glide to another loop, and a change of the volume, take this long: no click, and no delay to speak of.
constexpr int SoundLoopGlideMilliseconds = 8;

// Every rendering continues where the last one ended and wraps around at the end of the period, so the
// loop has neither gaps nor a seam of its own. A new period takes over within a short crossfade, at the
// same place of its period; the volume glides to its new value.
class TSoundLoop {
public:
    // The data part of a WAV image in that image's format, at the given volume (0 to 1).
    TSoundLoop(const QByteArray &period, const TWavImageFormat &format, double volume);

    // Whether a period in this format can take over from the one that plays.
    bool Plays(const TWavImageFormat &format) const;
    // The new period takes over from the next frame rendered on.
    void Replace(const QByteArray &period);
    void SetVolume(double volume);

    int FrameBytes() const { return Format.Channels * (Format.BitsPerSample / 8); }
    // The next frames of the loop, in the image's format.
    void Render(char *data, qint64 frames);

private:
    TWavImageFormat Format;
    std::vector<float> Current;
    std::vector<float> Next;
    qint64 Position = 0;
    qint64 NextPosition = 0;
    int Fade = 0;
    double Gain;
    double TargetGain;
    int GlideFrames;

    std::vector<float> Decode(const QByteArray &period) const;
    void Encode(double v, char *out) const;
};

} // namespace Platform
