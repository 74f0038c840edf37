// SPDX-License-Identifier: GPL-3.0-or-later
// The header of an in-memory WAV image, read as the sound player needs it.
#include "platform/wavimageformat.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Platform {
namespace {

// Accepts only the plain layout with the data chunk's tag at byte 36, and copies its fields into a
// TWavImageFormat. Each failed check returns early with Valid still false, though some fields may
// be filled by then, so callers must test Valid first.
bool HasTag(const QByteArray &image, int offset, const char *tag) {
    return std::memcmp(image.constData() + offset, tag, 4) == 0;
}

} // namespace

TWavImageFormat ReadWavImageFormat(const QByteArray &wavImage) {
    TWavImageFormat format;
    constexpr int HeaderSize = 44;
    // The size test comes first, so the tag comparisons and the fixed-offset reads below stay
    // inside the image.
    if (wavImage.size() < HeaderSize || !HasTag(wavImage, 0, "RIFF") || !HasTag(wavImage, 8, "WAVE") ||
        !HasTag(wavImage, 12, "fmt ") || !HasTag(wavImage, 36, "data"))
        return format;
    const char *header = wavImage.constData();
    const auto audioFormat = qFromLittleEndian<quint16>(header + 20);
    format.Channels = qFromLittleEndian<quint16>(header + 22);
    // Capped while still unsigned, so that a huge rate cannot turn negative as an int.
    format.SampleRate = int(std::min<quint32>(qFromLittleEndian<quint32>(header + 24), 1000000));
    format.BitsPerSample = qFromLittleEndian<quint16>(header + 34);
    const quint32 dataSize = qFromLittleEndian<quint32>(header + 40);
    if (audioFormat != 1 || format.Channels < 1 || format.Channels > 8 || format.SampleRate <= 0 ||
        (format.BitsPerSample != 8 && format.BitsPerSample != 16))
        return format;
    const qsizetype frameSize = qsizetype(format.Channels) * (format.BitsPerSample / 8);
    // The header may promise more than the image holds: with 1000 promised, 102 present and 4-byte
    // frames, DataSize becomes 100.
    const qsizetype available = std::min<qsizetype>(qsizetype(dataSize), wavImage.size() - HeaderSize);
    format.DataOffset = HeaderSize;
    format.DataSize = available - available % frameSize;
    format.Valid = format.DataSize > 0;
    return format;
}

} // namespace Platform
