// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's help button, which F1 runs too.
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/help.h"

// Starts the viewer on the current language's help page and returns at once.
void TFormMain::SpeedButtonHelpOnClick() { StartHelpCommand(); }
