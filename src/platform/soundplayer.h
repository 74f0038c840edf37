// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player of the platform layer: plays an in-memory WAV image in an endless loop and stops on
// request. The program reaches it only through SoundPlayer(); tests install a recording player.
#pragma once

#include <QByteArray>

#include <memory>

namespace Platform {

class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Plays the data part of the WAV image in a loop, in the image's own format, until Stop. The player
    // keeps its own copy, so the caller may rebuild the image afterwards.
    virtual void PlayLooped(const QByteArray &wavImage) = 0;
    virtual void Stop() = 0;
};

// The player the program plays through, as its home plays sound: on a desktop the sound plugin beside
// the program, loaded on the first tone; in a browser the player over Qt Multimedia linked into the
// program, whose first tone starts the browser's audio.
std::unique_ptr<TSoundPlayer> CreateProgramSoundPlayer();

// The installed player, or null while none is installed (then nothing plays).
TSoundPlayer *SoundPlayer();
void SetSoundPlayer(TSoundPlayer *player);

} // namespace Platform
