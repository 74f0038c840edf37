// SPDX-License-Identifier: GPL-3.0-or-later
// The sound plugin's decoder of sound files where the home has no libsndfile: the WAV reader of the
// platform layer.
#include "platform/qtsoundplayer.h"

namespace Platform {

std::unique_ptr<TSoundFileDecoder> CreatePluginSoundFileDecoder() { return std::make_unique<TWavFileDecoder>(); }

} // namespace Platform
