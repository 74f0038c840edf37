// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's help button, which F1 runs too.
#include "unitmain/window/mainwindow.h"

#include "platform/ui.h"
#include "unitmain/engine/help.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"

// Starts the viewer on the current language's help page and returns at once; a viewer that is missing,
// cannot start or fails is told with the page's name, later, when it is known.
void TFormMain::SpeedButtonHelpOnClick() {
    StartHelpCommand([](const QString &message) {
        Platform::ShowMessageBox(message, MessageBoxCaptionError[Language], QMessageBox::Warning);
    });
}
