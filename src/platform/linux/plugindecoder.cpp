// SPDX-License-Identifier: GPL-3.0-or-later
// The sound plugin's decoder of sound files on Linux: WAV by the platform layer's reader, FLAC and Ogg by
// libsndfile, which the sound server's client loads anyway.
#include "platform/qtsoundplayer.h"
#include "platform/sndfiledecoder.h"

namespace Platform {

std::unique_ptr<TSoundFileDecoder> CreatePluginSoundFileDecoder() { return std::make_unique<TSndfileDecoder>(); }

} // namespace Platform
