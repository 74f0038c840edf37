// SPDX-License-Identifier: GPL-3.0-or-later
// A Linux desktop's fonts: fontconfig maps the program's font names itself.
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

namespace Platform {

void InstallProgramFonts() {}

// fontconfig initialises its default configuration once for the whole process, safely from any thread:
// the toolkit's first font finds it ready (or, arriving early, waits for it).
void ReadFontConfiguration() { FcInit(); }

} // namespace Platform
