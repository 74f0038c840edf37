// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's help button (and F1, which runs it) and its way to the debug log window
// (Ctrl+Alt+D).
#include "mainwindow.h"

#include "help.h"
#include "platform/ui.h"
#include "state.h"
#include "texts.h"
#include "unitdebug.h"

// Starts the viewer on the current language's help page and returns at once; a viewer that is missing,
// cannot start or fails is told with the page's name, later, when it is known.
void TFormMain::SpeedButtonHelpOnClick() {
    StartHelpCommand([](const QString &message) {
        Platform::ShowMessageBox(message, MessageBoxCaptionError[Language], QMessageBox::Warning);
    });
}

void TFormMain::ShowDebugWindow() { ShowFormDebug(); }
