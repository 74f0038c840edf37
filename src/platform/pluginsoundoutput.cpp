// SPDX-License-Identifier: GPL-3.0-or-later
// The sound plugin's player where the home has none of its own: the one over Qt Multimedia's QAudioSink.
#include "platform/qtsoundplayer.h"

namespace Platform {

std::unique_ptr<TSoundOutputPlayer> CreatePluginSoundOutputPlayer() { return std::make_unique<TQtSoundPlayer>(); }

} // namespace Platform
