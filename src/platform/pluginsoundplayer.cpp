// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player that loads the sound plugin on first use.
#include "platform/pluginsoundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace Platform {

QString SoundPluginFileSpec(const QString &folder) {
    const QString place = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(place).filePath(QStringLiteral(SINUFLEX_SOUND_PLUGIN_FILE));
}

// The file exactly as named, never one found on a library search path. The loader reads the file only
// when the plugin is loaded.
TPluginSoundPlayer::TPluginSoundPlayer(const QString &pluginFileSpec)
    : FileSpec(QFileInfo(pluginFileSpec).absoluteFilePath()) {}

// The player goes first: the sinks it still holds belong to the plugin's code. The plugin itself stays
// loaded, because sinks it deletes later may still be on their way.
TPluginSoundPlayer::~TPluginSoundPlayer() { LoadedPlayer.reset(); }

bool TPluginSoundPlayer::Load() {
    if (Tried)
        return LoadedPlayer != nullptr;
    Tried = true;
    Loader.setFileName(FileSpec);
    QObject *root = Loader.instance();
    LoadedPlugin = qobject_cast<TSoundPlayerPlugin *>(root);
    if (LoadedPlugin)
        LoadedPlayer = LoadedPlugin->CreateSoundPlayer();
    if (LoadedPlayer)
        LoadedPlayer->OnPlaybackFailed = [this](const QString &why) {
            if (OnPlaybackFailed)
                OnPlaybackFailed(why);
        };
    if (!LoadedPlayer) {
        Error = root ? QStringLiteral("%1 is no sound plugin of this version (%2)")
                           .arg(FileSpec, QStringLiteral(SINUFLEX_SOUND_PLAYER_PLUGIN_IID))
                     : Loader.errorString();
        LoadedPlugin = nullptr;
        // Only for whoever reads the program's output: for the user the tone just stays silent.
        qWarning("Sinuflex plays no sound: %s", qPrintable(Error));
    }
    return LoadedPlayer != nullptr;
}

void TPluginSoundPlayer::PlayLooped(const QByteArray &wavImage) {
    if (Load())
        LoadedPlayer->PlayLooped(wavImage);
    else
        ReportPlaybackFailed(QStringLiteral("no sound player: ") + Error);
}

void TPluginSoundPlayer::Stop() {
    if (LoadedPlayer)
        LoadedPlayer->Stop();
}

} // namespace Platform
