// SPDX-License-Identifier: GPL-3.0-or-later
// The look the whole program shares, set once at program start: the toolkit style with the hint timing.
// main() applies it right after the application object exists; the widget tests do the same.
#pragma once

// Hints come up 50 ms after the pointer rests on a control.
void SetProgramStyle();
