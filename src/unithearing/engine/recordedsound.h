// SPDX-License-Identifier: GPL-3.0-or-later
// A real sound as the user-defined set: a sound file read through the platform layer's bounded reader
// and decoder, or a recording, checked (sample rate, length, silence), its period found, and one period
// of it (or the average of several aligned periods) as the exact function f of the user-defined set,
// whose series is the set. The sound itself stays with f, so that the speaker can play it and the
// partial sum at its pitch.
#pragma once

#include "platform/soundinput.h"
#include "unithearing/engine/soundanalysis.h"
#include "unitmain/engine/exactfunction.h"

#include <memory>

// Sounds of these sample rates are taken; of a longer sound only its first seconds are read.
constexpr int MinSoundSampleRate = 8000;
constexpr int MaxSoundSampleRate = 192000;
constexpr int MaxSoundSeconds = 30;
// At most this much of a sound file is read: 30 s of up to 192 kHz stereo in 32-bit samples.
constexpr qint64 MaxSoundFileBytes = 64LL * 1024 * 1024;

// A sound ready to become the set: its samples (mixed to one channel, at most MaxSoundSeconds), where it
// came from, and its period.
struct TSoundInput {
    // The file's name with its extension; empty for a recording.
    QString FileName;
    Platform::TMonoSound Sound;
    QString Format;
    // Only the sound's start was read; the whole sound lasts this long (0 when unknown).
    bool Cut = false;
    double FileSeconds = 0;
    TPeriodEstimate Estimate;
};

enum class TSoundInputError {
    None,
    NotReadable,  // the file could not be read (missing, no regular file, no permission ...)
    NotSoundFile, // no sound file of a format the program opens
    NoDecoder,    // no decoder could be loaded
    SampleRate,   // outside 8 to 192 kHz
    Empty,        // no sound in it
    Silent,       // only silence: no period found
    NotPeriodic,  // no period found
};

struct TSoundInputResult {
    TSoundInputError Error = TSoundInputError::None;
    QString Why; // the system's or the decoder's words, for NotReadable and NotSoundFile
    TSoundInput Input;
};

// Reads, decodes and checks a sound file and finds its period.
TSoundInputResult ReadSoundInputFile(const QString &spec);
// Checks a recording and finds its period.
TSoundInputResult SoundInputOfRecording(const Platform::TMonoSound &sound);

// f made from a sound: one period of its band-limited series, kept on a fine grid of the period, with
// the sound it came from and the pitch it has there.
class TRecordedFunction final : public TExactFunction {
public:
    TRecordedFunction(const TSoundInput &input, const TSoundSeries &series, double period);
    void Evaluate(const double *x, double *f, int count) const override;
    // f's series is the series taken from the sound, exactly: it is all there is of f.
    const TFunctionSeries &Series() const override { return FSeries; }
    void WindowIntegrals(double start, double length, TWindowIntegrals &integrals) const override;
    // The file's name, or "recording".
    QString Name(TLanguage language) const override;

    // The sound's sample rate and its fundamental there (sample rate / period).
    int SampleRate() const { return Rate; }
    double Frequency() const { return FFrequency; }
    // The part of the sound that was analysed, for playing it as it is.
    const std::vector<float> &Excerpt() const { return FExcerpt; }

private:
    std::vector<double> Values; // f at FineCount points of the period
    TFunctionSeries FSeries;
    int Harmonics = 0;
    QString FileName;
    int Rate = 0;
    double FFrequency = 0;
    std::vector<float> FExcerpt;
};

// The user-defined set comes from the sound from now on: the series with fore factor 1, f known, its
// name in the title; no coefficient file is its origin any more. False when the period or the number of
// periods does not fit the sound. The window then makes the set current.
bool MakeUserDefinedSetFromSound(const TSoundInput &input, double period, int periods);

// The sound the current set comes from: the user-defined set while it comes from a sound, else null.
const TRecordedFunction *CurrentRecordedFunction();
