// SPDX-License-Identifier: GPL-3.0-or-later
// The format of an in-memory PCM WAV image as the sound player needs it. Shared by the program and the
// sound plugin, which reads it before it opens an output.
#pragma once

#include <QByteArray>

namespace Platform {

// Valid is false for anything the player cannot play.
struct TWavImageFormat {
    bool Valid = false;
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    qsizetype DataOffset = 0;
    qsizetype DataSize = 0; // whole frames only
};

// Reads the 44-byte RIFF/WAVE header at the start of the image (PCM, 8 or 16 bits, 1 to 8 channels).
TWavImageFormat ReadWavImageFormat(const QByteArray &wavImage);

} // namespace Platform
