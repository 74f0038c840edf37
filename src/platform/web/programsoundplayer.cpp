// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's sound: the player over Qt Multimedia, linked into the program (a page loads no plugins),
// playing through Web Audio. Browsers start a page's audio only after a user's gesture; the first tone
// is asked for by a press of the speaker button, which is one.
#include "platform/qtsoundplayer.h"

namespace Platform {

std::unique_ptr<TSoundPlayer> CreateProgramSoundPlayer() { return std::make_unique<TQtSoundPlayer>(); }

} // namespace Platform
