// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder of sound files where libsndfile is at hand (the Linux desktop's sound plugin): WAV through
// the platform layer's own reader, FLAC and Ogg through libsndfile; the tests and the fuzzer use it
// directly.
#pragma once

#include "platform/soundinput.h"

namespace Platform {

class TSndfileDecoder final : public TSoundFileDecoder {
public:
    TDecodedSound Decode(const QByteArray &bytes, long long maxFrames) override;
};

} // namespace Platform
