// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player that loads the sound plugin on first use.
#include "platform/pluginsoundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtGlobal>

namespace Platform {

namespace {
// The plugin's root object from the file, or null with why.
TSoundPlayerPlugin *LoadSoundPlugin(QPluginLoader &loader, const QString &spec, QString &error) {
    loader.setFileName(spec);
    QObject *root = loader.instance();
    auto *plugin = qobject_cast<TSoundPlayerPlugin *>(root);
    if (!plugin)
        error = root ? QStringLiteral("%1 is no sound plugin of this version (%2)")
                           .arg(spec, QStringLiteral(SINUFLEX_SOUND_PLAYER_PLUGIN_IID))
                     : loader.errorString();
    return plugin;
}
} // namespace

QString SoundPluginFileSpec(const QString &folder) {
    const QString place = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(place).filePath(QStringLiteral(SINUFLEX_SOUND_PLUGIN_FILE));
}

// The file exactly as named, never one found on a library search path. The loader reads the file only
// when the plugin is loaded.
TPluginSoundPlayer::TPluginSoundPlayer(const QString &pluginFileSpec)
    : Spec(QFileInfo(pluginFileSpec).absoluteFilePath()) {}

// The player goes first: the sinks it still holds belong to the plugin's code. The plugin itself stays
// loaded, because sinks it deletes later may still be on their way.
TPluginSoundPlayer::~TPluginSoundPlayer() { LoadedPlayer.reset(); }

bool TPluginSoundPlayer::Load() {
    if (Tried)
        return LoadedPlayer != nullptr;
    Tried = true;
    LoadedPlugin = LoadSoundPlugin(Loader, Spec, Error);
    if (LoadedPlugin)
        LoadedPlayer = LoadedPlugin->CreateSoundPlayer();
    if (LoadedPlayer)
        LoadedPlayer->OnPlaybackFailed = [this](const QString &why) {
            if (OnPlaybackFailed)
                OnPlaybackFailed(why);
        };
    if (!LoadedPlayer) {
        LoadedPlugin = nullptr;
        // Only for whoever reads the program's output: for the user the tone just stays silent.
        qWarning("Sinuflex plays no sound: %s", qPrintable(Error));
    }
    return LoadedPlayer != nullptr;
}

void TPluginSoundPlayer::PlayLooped(const QByteArray &wavImage) { Play(wavImage, false); }

void TPluginSoundPlayer::ReplaceLooped(const QByteArray &wavImage) { Play(wavImage, true); }

void TPluginSoundPlayer::Play(const QByteArray &wavImage, bool glide) {
    if (!Load()) {
        ReportPlaybackFailed(QStringLiteral("no sound player: ") + Error);
        return;
    }
    LoadedPlayer->SetVolume(Volume);
    if (glide)
        LoadedPlayer->ReplaceLooped(wavImage);
    else
        LoadedPlayer->PlayLooped(wavImage);
}

// Kept for the player that a first tone loads.
void TPluginSoundPlayer::SetVolume(double volume) {
    Volume = volume;
    if (LoadedPlayer)
        LoadedPlayer->SetVolume(volume);
}

void TPluginSoundPlayer::Stop() {
    if (LoadedPlayer)
        LoadedPlayer->Stop();
}

// ----- the recorder and the decoder ---------------------------------------------------------------

TPluginSoundRecorder::TPluginSoundRecorder(const QString &pluginFileSpec)
    : Spec(QFileInfo(pluginFileSpec).absoluteFilePath()) {}

TPluginSoundRecorder::~TPluginSoundRecorder() { Loaded.reset(); }

void TPluginSoundRecorder::Start(int milliseconds) {
    if (!Tried) {
        Tried = true;
        if (TSoundPlayerPlugin *plugin = LoadSoundPlugin(Loader, Spec, Error))
            Loaded = plugin->CreateSoundRecorder();
        if (Loaded) {
            Loaded->OnLevel = [this](double level) {
                if (OnLevel)
                    OnLevel(level);
            };
            Loaded->OnFinished = [this](const TMonoSound &sound) {
                if (OnFinished)
                    OnFinished(sound);
            };
            Loaded->OnFailed = [this](const QString &why) {
                if (OnFailed)
                    OnFailed(why);
            };
        }
    }
    if (Loaded) {
        Loaded->Start(milliseconds);
        return;
    }
    // As the plugin's recorder answers: on the event loop.
    QTimer::singleShot(0, [this, why = QStringLiteral("no sound recorder: ") + Error] {
        if (OnFailed)
            OnFailed(why);
    });
}

void TPluginSoundRecorder::Stop() {
    if (Loaded)
        Loaded->Stop();
}

void TPluginSoundRecorder::Cancel() {
    if (Loaded)
        Loaded->Cancel();
}

bool TPluginSoundRecorder::IsRecording() const { return Loaded && Loaded->IsRecording(); }

TPluginSoundFileDecoder::TPluginSoundFileDecoder(const QString &pluginFileSpec)
    : Spec(QFileInfo(pluginFileSpec).absoluteFilePath()) {}

TPluginSoundFileDecoder::~TPluginSoundFileDecoder() { Loaded.reset(); }

TDecodedSound TPluginSoundFileDecoder::Decode(const QByteArray &bytes, long long maxFrames) {
    if (!Tried) {
        Tried = true;
        if (TSoundPlayerPlugin *plugin = LoadSoundPlugin(Loader, Spec, Error))
            Loaded = plugin->CreateSoundFileDecoder();
    }
    if (Loaded)
        return Loaded->Decode(bytes, maxFrames);
    TDecodedSound none;
    none.Status = TSoundDecodeStatus::NoDecoder;
    none.Error = Error;
    return none;
}

} // namespace Platform
