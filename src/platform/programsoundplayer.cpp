// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's sound: the plugin beside the program, loaded when the first tone is asked for, so that a
// start loads neither Qt Multimedia nor the sound server's client.
#include "platform/pluginsoundplayer.h"

namespace Platform {

std::unique_ptr<TSoundPlayer> CreateProgramSoundPlayer() { return std::make_unique<TPluginSoundPlayer>(); }

} // namespace Platform
