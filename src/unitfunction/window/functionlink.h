// SPDX-License-Identifier: GPL-3.0-or-later
// Links to the functions the program shows, in a web page only (a desktop program has no address): at
// start the main window shows what the page's address names, and the graph menu's "Copy link to this
// function" puts the address of what is shown on the clipboard. Whatever of an address cannot be shown
// is named in the debug log; the page starts all the same.
#pragma once

class TFormMain;

// The graph menu's item, where the page has an address; part of the module's windows' start step.
void InitializeFunctionLinks();

// Shows what the page's address names: the preset or the formula, the highest harmonic, the zoom step.
void ShowWhatThePageNames(TFormMain &form);
