// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's fonts: the desktop maps the program's font names itself (fontconfig on Linux).
#include "platform/fonts.h"

namespace Platform {

void InstallProgramFonts() {}

void ReadFontConfiguration() {}

} // namespace Platform
