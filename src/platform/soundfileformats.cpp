// SPDX-License-Identifier: GPL-3.0-or-later
// The sound files a home without libsndfile opens: WAV, read by the platform layer's own reader.
#include "platform/soundinput.h"

namespace Platform {

QString SoundFileFormatNames() { return QStringLiteral("WAV"); }
QString SoundFilePatterns() { return QStringLiteral("*.wav"); }

} // namespace Platform
