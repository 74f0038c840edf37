// SPDX-License-Identifier: GPL-3.0-or-later
// The program's sound player: the real player lives in the sound plugin beside the program, which brings
// Qt Multimedia and the sound server's client with it. It is loaded when a tone is first asked for, once;
// a plugin that is missing or cannot be loaded leaves the player silent, as a desktop without an audio
// output does: nothing plays and nothing breaks, and every loop asked for is reported as failed.
#pragma once

#include "platform/soundplugin.h"

#include <QPluginLoader>
#include <QString>

#include <memory>

namespace Platform {

// The plugin's file in the given folder; without one, in the program's own folder.
QString SoundPluginFileSpec(const QString &folder = QString());

class TPluginSoundPlayer final : public TSoundPlayer {
public:
    explicit TPluginSoundPlayer(const QString &pluginFileSpec = SoundPluginFileSpec());
    ~TPluginSoundPlayer() override;
    TPluginSoundPlayer(const TPluginSoundPlayer &) = delete;
    TPluginSoundPlayer &operator=(const TPluginSoundPlayer &) = delete;

    // The first call loads the plugin.
    void PlayLooped(const QByteArray &wavImage) override;
    // Before the plugin is loaded there is nothing to stop, and nothing is loaded for it.
    void Stop() override;
    void ReplaceLooped(const QByteArray &wavImage) override;
    void SetVolume(double volume) override;

    // Loads the plugin and makes its player unless that was tried before; true when a player exists.
    bool Load();
    bool LoadTried() const { return Tried; }
    // The plugin and its player once loaded, else null; why loading failed, else empty.
    TSoundPlayerPlugin *Plugin() const { return LoadedPlugin; }
    TSoundOutputPlayer *Player() const { return LoadedPlayer.get(); }
    QString LoadError() const { return Error; }

private:
    QString Spec;
    QPluginLoader Loader;
    bool Tried = false;
    TSoundPlayerPlugin *LoadedPlugin = nullptr;
    std::unique_ptr<TSoundOutputPlayer> LoadedPlayer;
    QString Error;
    double Volume = 1;
    // Loads the plugin and starts the loop, or glides to it.
    void Play(const QByteArray &wavImage, bool glide);
};

// The recorder and the decoder of the sound plugin, loaded on first use as the player loads it: a plugin
// that is missing or cannot be loaded records nothing (every recording fails, saying why) and decodes
// nothing (every file is refused, saying why).
class TPluginSoundRecorder final : public TSoundRecorder {
public:
    explicit TPluginSoundRecorder(const QString &pluginFileSpec = SoundPluginFileSpec());
    ~TPluginSoundRecorder() override;
    TPluginSoundRecorder(const TPluginSoundRecorder &) = delete;
    TPluginSoundRecorder &operator=(const TPluginSoundRecorder &) = delete;

    void Start(int milliseconds) override;
    void Stop() override;
    void Cancel() override;
    bool IsRecording() const override;

private:
    QString Spec;
    QPluginLoader Loader;
    bool Tried = false;
    std::unique_ptr<TSoundRecorder> Loaded;
    QString Error;
};

class TPluginSoundFileDecoder final : public TSoundFileDecoder {
public:
    explicit TPluginSoundFileDecoder(const QString &pluginFileSpec = SoundPluginFileSpec());
    ~TPluginSoundFileDecoder() override;
    TPluginSoundFileDecoder(const TPluginSoundFileDecoder &) = delete;
    TPluginSoundFileDecoder &operator=(const TPluginSoundFileDecoder &) = delete;

    TDecodedSound Decode(const QByteArray &bytes, long long maxFrames) override;

private:
    QString Spec;
    QPluginLoader Loader;
    bool Tried = false;
    std::unique_ptr<TSoundFileDecoder> Loaded;
    QString Error;
};

} // namespace Platform
