// SPDX-License-Identifier: GPL-3.0-or-later
// Sound that comes into the program: a recording from the default audio input (the microphone), and a
// sound file decoded into samples. Both give one channel of samples (several channels mixed to mono)
// at the sound's own sample rate. The program reaches them only through SoundRecorder() and
// SoundFileDecoder(); on a desktop both live in the sound plugin beside the program and are loaded on
// first use, in a browser they are linked in. Tests install their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// Samples of one channel, from −1 to 1, and how many channels were mixed into it.
struct TMonoSound {
    std::vector<float> Samples;
    int SampleRate = 0;
    int Channels = 0;
};

// Mixes interleaved frames of several channels into one channel (their mean) and appends it.
void AppendMixedToMono(const float *frames, long long frameCount, int channels, std::vector<float> &mono);

// ----- recording ----------------------------------------------------------------------------------

class TSoundRecorder {
public:
    virtual ~TSoundRecorder() = default;
    // Starts to record from the default audio input for at most the given time. Every answer comes on
    // the event loop, never inside Start: OnLevel now and then while it records, then either OnFinished
    // (the time is over, or Stop) or OnFailed (no input, access refused, the input lost).
    virtual void Start(int milliseconds) = 0;
    // Ends the recording early: what was recorded so far is finished as at the end of the time.
    virtual void Stop() = 0;
    // Ends it without an answer: nothing more is reported.
    virtual void Cancel() = 0;
    virtual bool IsRecording() const = 0;

    // The loudest sample of the last piece recorded, 0 to 1.
    std::function<void(double level)> OnLevel;
    std::function<void(const TMonoSound &sound)> OnFinished;
    // why names what happened, in the system's words.
    std::function<void(const QString &why)> OnFailed;
};

// The installed recorder, or null when there is none (then nothing records, and the program says so).
TSoundRecorder *SoundRecorder();
void SetSoundRecorder(TSoundRecorder *recorder);
// The recorder the program records through, as its home records sound: the sound plugin's on a
// desktop (loaded on the first recording), Qt Multimedia's linked in in a browser.
std::unique_ptr<TSoundRecorder> CreateProgramSoundRecorder();

// ----- sound files --------------------------------------------------------------------------------

enum class TSoundDecodeStatus {
    Decoded,
    NotSoundFile, // no sound file of a format the decoder knows, or one it cannot read
    NoDecoder,    // no decoder could be loaded
};

struct TDecodedSound {
    TSoundDecodeStatus Status = TSoundDecodeStatus::NotSoundFile;
    QString Error; // why it is no sound, in the decoder's words
    TMonoSound Sound;
    // The frames the file holds by its own account (more than were decoded when it was cut); −1 when
    // it does not say.
    long long FileFrames = -1;
    QString Format; // "WAV", "FLAC", "OGG" ...
};

class TSoundFileDecoder {
public:
    virtual ~TSoundFileDecoder() = default;
    // Decodes the sound at the start of these bytes (a whole file, or the start of one that was cut),
    // at most maxFrames frames of it; a stream cut short gives the frames before the cut.
    virtual TDecodedSound Decode(const QByteArray &bytes, long long maxFrames) = 0;
};

// The formats the program's decoder reads in this home, for messages ("WAV, FLAC, OGG") and for the
// open dialog's filter ("*.wav *.flac *.ogg *.oga").
QString SoundFileFormatNames();
QString SoundFilePatterns();

// The installed decoder, or null when there is none.
TSoundFileDecoder *SoundFileDecoder();
void SetSoundFileDecoder(TSoundFileDecoder *decoder);
// The decoder the program reads sound files with: on a Linux desktop libsndfile inside the sound
// plugin (loaded on the first file), elsewhere the WAV reader of the platform layer.
std::unique_ptr<TSoundFileDecoder> CreateProgramSoundFileDecoder();

// The platform layer's own reader of WAV files (PCM of 8 to 32 bits, 32- and 64-bit floats, also in
// the extensible format): the homes without libsndfile decode with it.
class TWavFileDecoder final : public TSoundFileDecoder {
public:
    TDecodedSound Decode(const QByteArray &bytes, long long maxFrames) override;
};

} // namespace Platform
