// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound plugin (libsinuflex-sound.so beside the program) offers the program: players and a
// recorder over Qt Multimedia, and the decoder of sound files. The program does not link Qt Multimedia: TPluginSoundPlayer loads the plugin when a tone
// is first asked for, so a start loads neither Qt Multimedia nor the sound server's client and codecs.
#pragma once

#include "platform/soundinput.h"
#include "platform/soundplayer.h"

#include <QtPlugin>

#include <memory>

namespace Platform {

// The plugin's player: a sound player that also tells what its output does. Its OnPlaybackFailed
// reports an output that could not be opened or was lost (since version 2 of the interface); it glides
// to a new loop and changes its volume without a restart (version 3).
class TSoundOutputPlayer : public TSoundPlayer {
public:
    // True while an output is started.
    virtual bool IsPlaying() const = 0;
    // How many outputs were started so far (every start opens a new one).
    virtual int StartCount() const = 0;
};

class TSoundPlayerPlugin {
public:
    virtual ~TSoundPlayerPlugin() = default;
    // A new player on the desktop's default audio output.
    virtual std::unique_ptr<TSoundOutputPlayer> CreateSoundPlayer() = 0;
    // Whether the desktop offers an audio output at all.
    virtual bool HasAudioOutput() const = 0;
    // A new recorder on the desktop's default audio input (version 3).
    virtual std::unique_ptr<TSoundRecorder> CreateSoundRecorder() = 0;
    // A new decoder of sound files (version 3).
    virtual std::unique_ptr<TSoundFileDecoder> CreateSoundFileDecoder() = 0;
};

} // namespace Platform

// The interface's name and version: a plugin built for another version of the interface is refused.
#define SINUFLEX_SOUND_PLAYER_PLUGIN_IID "org.brindlewick.Sinuflex.SoundPlayerPlugin/3"
Q_DECLARE_INTERFACE(Platform::TSoundPlayerPlugin, SINUFLEX_SOUND_PLAYER_PLUGIN_IID)
