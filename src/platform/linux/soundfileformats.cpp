// SPDX-License-Identifier: GPL-3.0-or-later
// The sound files the Linux desktop opens: WAV, and FLAC and Ogg (Vorbis and Opus) through libsndfile.
#include "platform/soundinput.h"

namespace Platform {

QString SoundFileFormatNames() { return QStringLiteral("WAV, FLAC, OGG"); }
QString SoundFilePatterns() { return QStringLiteral("*.wav *.flac *.ogg *.oga *.opus"); }

} // namespace Platform
