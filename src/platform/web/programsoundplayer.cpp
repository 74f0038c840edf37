// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's sound: the player and the recorder over Qt Multimedia, linked into the program (a page
// loads no plugins), playing through Web Audio and recording through the browser's microphone, which
// asks the user first; sound files through the platform layer's WAV reader. Browsers start a page's
// audio only after a user's gesture; the first tone is asked for by a press of the speaker button, and
// the first recording by a press of the dialog's button, which are such gestures.
#include "platform/qtsoundplayer.h"

namespace Platform {

std::unique_ptr<TSoundPlayer> CreateProgramSoundPlayer() { return std::make_unique<TQtSoundPlayer>(); }
std::unique_ptr<TSoundRecorder> CreateProgramSoundRecorder() { return std::make_unique<TQtSoundRecorder>(); }
std::unique_ptr<TSoundFileDecoder> CreateProgramSoundFileDecoder() { return std::make_unique<TWavFileDecoder>(); }

} // namespace Platform
