// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player registry of the platform layer.
#include "platform/soundplayer.h"

namespace Platform {
namespace {
TSoundPlayer *InstalledSoundPlayer = nullptr;
}

TSoundPlayer *SoundPlayer() { return InstalledSoundPlayer; }
void SetSoundPlayer(TSoundPlayer *player) { InstalledSoundPlayer = player; }

} // namespace Platform
