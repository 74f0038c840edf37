// SPDX-License-Identifier: GPL-3.0-or-later
// The beeps on Linux: both kinds ring the desktop's bell.
#include "platform/ui.h"

#include <QApplication>

namespace Platform {

bool SystemBeep(TBeepKind) {
    QApplication::beep();
    return true;
}

} // namespace Platform
