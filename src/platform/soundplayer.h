// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player of the platform layer: plays an in-memory WAV image in an endless loop and stops on
// request. The program reaches it only through SoundPlayer(); tests install a recording player.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include <memory>

namespace Platform {

class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Plays the data part of the WAV image in a loop, in the image's own format, until Stop. The player
    // keeps its own copy, so the caller may rebuild the image afterwards.
    virtual void PlayLooped(const QByteArray &wavImage) = 0;
    virtual void Stop() = 0;

    // Called on the event loop, never inside PlayLooped or Stop, when a loop that was asked for does not
    // sound: the output could not be opened (no sound server, no device, no player) or it was lost
    // while playing (the sound server ended). The loop is then over; why says what happened. A later
    // PlayLooped tries again.
    std::function<void(const QString &why)> OnPlaybackFailed;

protected:
    // Calls OnPlaybackFailed from the event loop, unless the player is gone by then. Inline: the sound
    // plugin's players call it too.
    void ReportPlaybackFailed(const QString &why) {
        QTimer::singleShot(0, [this, alive = std::weak_ptr<int>(Alive), why] {
            if (alive.lock() && OnPlaybackFailed)
                OnPlaybackFailed(why);
        });
    }

private:
    // Lives as long as the player: a report still on its way afterwards is dropped.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

// The player the program plays through, as its home plays sound: on a desktop the sound plugin beside
// the program, loaded on the first tone; in a browser the player over Qt Multimedia linked into the
// program, whose first tone starts the browser's audio.
std::unique_ptr<TSoundPlayer> CreateProgramSoundPlayer();

// The installed player, or null while none is installed (then nothing plays).
TSoundPlayer *SoundPlayer();
void SetSoundPlayer(TSoundPlayer *player);

} // namespace Platform
