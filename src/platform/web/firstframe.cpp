// SPDX-License-Identifier: GPL-3.0-or-later
// After the first frame, in a web page: at once (firstframe.h says why).
#include "platform/firstframe.h"

namespace Platform {

void RunAfterFirstFrame(std::function<void()> work) { work(); }

} // namespace Platform
