// SPDX-License-Identifier: GPL-3.0-or-later
// A Linux desktop's fonts: fontconfig maps the program's font names itself, and reads its configuration
// on a thread of its own while the toolkit connects to the display.
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace Platform {

void InstallProgramFonts() {}

// fontconfig initialises its default configuration once for the whole process, safely from any thread:
// the toolkit's first font finds it ready (or, arriving early, waits for it).
struct TFontPreparation::TWork {
    std::thread Thread{[] { FcInit(); }};
    ~TWork() { Thread.join(); }
};

TFontPreparation::TFontPreparation() : Work(std::make_unique<TWork>()) {}
TFontPreparation::~TFontPreparation() = default;

} // namespace Platform
