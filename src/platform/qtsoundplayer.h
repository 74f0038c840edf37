// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player of a desktop without a player of its own, inside the sound plugin: plays the data
// part of an in-memory WAV image in an endless loop through Qt Multimedia's QAudioSink on the default
// audio output, glides to a new loop and changes its volume without a restart; and the recorder over
// QAudioSource on the default audio input. The program reaches them only through the plugin
// (soundplugin.h, pluginsoundplayer.h); a browser links them in.
#pragma once

#include "platform/soundplugin.h"
#include "platform/soundinput.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QAudioSink;
class QAudioSource;
class QIODevice;
class QTimer;

namespace Platform {

class TLoopDevice;

class TQtSoundPlayer final : public TSoundOutputPlayer {
public:
    TQtSoundPlayer() = default;
    ~TQtSoundPlayer() override;
    TQtSoundPlayer(const TQtSoundPlayer &) = delete;
    TQtSoundPlayer &operator=(const TQtSoundPlayer &) = delete;

    // Starts the loop on a new sink (a sink reused with stop and start falls silent after a few
    // restarts on PulseAudio). Without an audio output, or with an image it cannot play, nothing plays.
    void PlayLooped(const QByteArray &wavImage) override;
    void Stop() override;
    void ReplaceLooped(const QByteArray &wavImage) override;
    void SetVolume(double volume) override;

    bool IsPlaying() const override;
    int StartCount() const override { return Starts; }

private:
    QPointer<QAudioSink> Sink;
    // The loop the sink pulls, owned by the sink, and the format it plays.
    QPointer<TLoopDevice> Loop;
    int Starts = 0;
    double Volume = 1;
};

// Records from the default audio input in its preferred format, mixed to mono.
class TQtSoundRecorder final : public TSoundRecorder {
public:
    TQtSoundRecorder() = default;
    ~TQtSoundRecorder() override;
    TQtSoundRecorder(const TQtSoundRecorder &) = delete;
    TQtSoundRecorder &operator=(const TQtSoundRecorder &) = delete;

    void Start(int milliseconds) override;
    void Stop() override;
    void Cancel() override;
    bool IsRecording() const override { return Source != nullptr; }

private:
    QAudioSource *Source = nullptr;
    QTimer *Timer = nullptr;
    QIODevice *Input = nullptr;
    TMonoSound Sound;
    long long MaxFrames = 0;
    void Pull();
    void Finish();
    void Fail(const QString &why);
    void Close();
};

// The plugin's root object, which Qt's plugin loader makes once per process.
class TQtSoundPlayerPlugin final : public QObject, public TSoundPlayerPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SINUFLEX_SOUND_PLAYER_PLUGIN_IID)
    Q_INTERFACES(Platform::TSoundPlayerPlugin)

public:
    std::unique_ptr<TSoundOutputPlayer> CreateSoundPlayer() override;
    bool HasAudioOutput() const override;
    std::unique_ptr<TSoundRecorder> CreateSoundRecorder() override;
    std::unique_ptr<TSoundFileDecoder> CreateSoundFileDecoder() override;
};

} // namespace Platform

namespace Platform {
// The sound plugin's player, as its home plays sound (pluginsoundoutput.cpp): on Linux over libpulse
// with a short buffer, elsewhere TQtSoundPlayer.
std::unique_ptr<TSoundOutputPlayer> CreatePluginSoundOutputPlayer();
// The sound plugin's decoder of sound files, as its home has one (plugindecoder.cpp).
std::unique_ptr<TSoundFileDecoder> CreatePluginSoundFileDecoder();
} // namespace Platform
