// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's sound: the plugin beside the program, loaded when the first tone, recording or sound file
// is asked for, so that a start loads neither Qt Multimedia nor the sound server's client.
#include "platform/pluginsoundplayer.h"

namespace Platform {

std::unique_ptr<TSoundPlayer> CreateProgramSoundPlayer() { return std::make_unique<TPluginSoundPlayer>(); }
std::unique_ptr<TSoundRecorder> CreateProgramSoundRecorder() { return std::make_unique<TPluginSoundRecorder>(); }
std::unique_ptr<TSoundFileDecoder> CreateProgramSoundFileDecoder() {
    return std::make_unique<TPluginSoundFileDecoder>();
}

} // namespace Platform
