// SPDX-License-Identifier: GPL-3.0-or-later
// The beeps on Windows: the sounds the user has chosen for errors and for the default beep.
#include "platform/ui.h"

#include <windows.h>

namespace Platform {

bool SystemBeep(TBeepKind kind) { return ::MessageBeep(kind == TBeepKind::Error ? MB_ICONERROR : MB_OK); }

} // namespace Platform
