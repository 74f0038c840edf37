// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player of the platform layer: plays an in-memory WAV image in an endless loop and stops on
// request. The program reaches it only through SoundPlayer(); tests install a recording player.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace Platform {

class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Plays the data part of the WAV image in a loop, in the image's own format, until Stop. The player
    // keeps its own copy, so the caller may rebuild the image afterwards.
    virtual void PlayLooped(const QByteArray &wavImage) = 0;
    virtual void Stop() = 0;
    // Glides from the loop that plays to the loop of this image without restarting the output: a short
    // crossfade at once, heard as soon as the output's buffer has played (about 25 ms through the Linux
    // player, about 100 ms through Qt Multimedia), without a click.
    // When nothing plays, or the image's format differs from the playing one, it plays as PlayLooped.
    virtual void ReplaceLooped(const QByteArray &wavImage) { PlayLooped(wavImage); }
    // The loudness of what plays now and later, a factor from 0 (silent) to 1 (the image as it is); a
    // change glides over a few milliseconds. Players that cannot change it ignore it.
    virtual void SetVolume(double volume) { (void)volume; }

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
