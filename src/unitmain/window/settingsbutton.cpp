// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's settings button: it runs what the settings dialog's module attached, which opens the
// dialog and applies what it staged on OK.
#include "unitmain/window/mainwindow.h"

#include "unitmain/window/attachments.h"

void TFormMain::SpeedButtonSettingsOnClick() {
    if (const TSettingsCommand command = AttachedSettingsCommand())
        command(*this);
}
