// The sound player of a Linux desktop: plays the data part of an in-memory WAV image in an endless loop
// through Qt Multimedia's QAudioSink on the default audio output. main installs it; the tests install
// it for the end-to-end check through a real sound server.
#pragma once

#include "soundplayer.h"

#include <QByteArray>
#include <QPointer>

class QAudioSink;

namespace Platform {

// The format of a PCM WAV image as the player needs it; Valid is false for anything it cannot play.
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

class TQtSoundPlayer final : public TSoundPlayer {
public:
    TQtSoundPlayer() = default;
    ~TQtSoundPlayer() override;
    TQtSoundPlayer(const TQtSoundPlayer &) = delete;
    TQtSoundPlayer &operator=(const TQtSoundPlayer &) = delete;

    // Starts the loop on a new sink (a sink reused with stop and start falls silent after a few
    // restarts on PulseAudio). Without an audio output, or with an image it cannot play, nothing plays.
    void PlayLooped(const QByteArray &wavImage) override;
    void Stop() override;

    // True while a sink is started (for the tests).
    bool IsPlaying() const;
    // How many sinks were started so far (for the tests).
    int StartCount() const { return Starts; }

private:
    QPointer<QAudioSink> Sink;
    int Starts = 0;
};

} // namespace Platform
