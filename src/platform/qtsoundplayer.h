// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player of a Linux desktop, inside the sound plugin: plays the data part of an in-memory WAV
// image in an endless loop through Qt Multimedia's QAudioSink on the default audio output. The program
// reaches it only through the plugin (soundplugin.h, pluginsoundplayer.h).
#pragma once

#include "platform/soundplugin.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QAudioSink;

namespace Platform {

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

    bool IsPlaying() const override;
    int StartCount() const override { return Starts; }

private:
    QPointer<QAudioSink> Sink;
    int Starts = 0;
};

// The plugin's root object, which Qt's plugin loader makes once per process.
class TQtSoundPlayerPlugin final : public QObject, public TSoundPlayerPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SINUFLEX_SOUND_PLAYER_PLUGIN_IID)
    Q_INTERFACES(Platform::TSoundPlayerPlugin)

public:
    std::unique_ptr<TSoundOutputPlayer> CreateSoundPlayer() override;
    bool HasAudioOutput() const override;
};

} // namespace Platform
