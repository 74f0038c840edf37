// SPDX-License-Identifier: GPL-3.0-or-later
// The tone of the partial sum: one period of s(x) as a 16-bit mono WAV image in memory, played in a loop
// by the platform's sound player.
#pragma once

#include "unitmain/engine/fileoutcome.h"
#include "unitmain/engine/state.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

// The current WAV image (header and one period of data); empty until the first build.
extern QByteArray MemWavFile;

// Rebuilds MemWavFile from YFlt and restarts a playing tone with the new image.
void CalculateSoundData();
// The WAV image of one period of the tone made of these values at the sample points 0..999, at the
// frequency and sample rate of the settings, as CalculateSoundData makes MemWavFile of YFlt.
void ToneImageOfValues(const TSampleValues &values, QByteArray &image);

// The play button went down or up: start or stop the looping tone.
void SwitchSound(bool down);
// What the speaker is to play has changed (not MemWavFile): a playing tone glides into it.
void RenewPlayingSound();

// What became of a sound file.
enum class TSoundFileResult {
    Written,
    NoImage,     // no tone has been built yet: nothing is written
    TooLarge,    // the play time would overflow the 32-bit RIFF size fields: nothing is written
    WriteFailed, // the file could not be created, written or committed; an old file is left as it was
};

// The size of the data of a sound file: SoundFilePlayTime × SoundFrequency repetitions of the image's
// data block. Zero for an image without data.
std::uint64_t SoundFileDataSize(const QByteArray &MemWavFile);
// The longest play time, in whole seconds, whose file still fits the RIFF size fields.
std::uint64_t MaxSoundFilePlayTime(const QByteArray &MemWavFile);

// Writes the WAV file of SoundFilePlayTime seconds: the image's header with the sizes of the whole
// file, then the data block of the image SoundFilePlayTime × SoundFrequency times in a row. The image
// itself is never changed.
TSoundFileResult WriteSoundFile(QIODevice &device, const QByteArray &MemWavFile);
// The same into a file; the file is replaced only when every byte has been written. Why it was not goes
// into errorText when one is given.
TSoundFileResult WriteSoundFile(const QString &SoundFileSpec, const QByteArray &MemWavFile,
                                QString *errorText = nullptr);

// The sound file type of an extension: ".wav" compared ignoring case.
TSoundFileType SoundFileTypeOfExtension(const QString &extension);

// The save button's writer: the sound file of MemWavFile, and what the window then says. A missing
// tone and a play time too long for the format give the error beep with a message that says what to
// do; a file that could not be written gives the error beep alone.
TFileOutcome SaveSoundFile(const QString &SoundFileSpec);
