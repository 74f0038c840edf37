// SPDX-License-Identifier: GPL-3.0-or-later
// The beeps on a desktop without sounds of its own for them: both kinds ring the desktop's bell.
#include "platform/ui.h"

#include <QApplication>

namespace Platform {

bool SystemBeep(TBeepKind) {
    QApplication::beep();
    return true;
}

} // namespace Platform
