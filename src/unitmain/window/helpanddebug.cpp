// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's help button (and F1, which runs it) and its way to the debug log window
// (Ctrl+Alt+D).
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/help.h"
#include "unitdebug/window/unitdebug.h"

// Starts the viewer on the current language's help page and returns at once.
void TFormMain::SpeedButtonHelpOnClick() { StartHelpCommand(); }

void TFormMain::ShowDebugWindow() { ShowFormDebug(); }
