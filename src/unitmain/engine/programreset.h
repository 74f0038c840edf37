// SPDX-License-Identifier: GPL-3.0-or-later
// The one call that gives the whole program its start values again, and the registry of the reset steps
// of the modules above the main module's computation. The tests and benchmarks begin each case with
// it; state.h includes it.
#pragma once

// Puts the whole program back to its start values, the one call the tests need for a fresh start:
// every variable of the main module (the derived constants are recomputed as well), the graph bitmap
// with the painter's kept pens, fonts and texts, the WAV image, the language module and the start-up
// guard, and every variable of the other modules in the program through their reset steps.
void ResetProgramState();

// A module above the main module's computation (the settings dialog's and the debug window's state,
// the windows' shared helpers) keeps variables of its own: it registers the step that gives them their
// start values, and ResetProgramState runs it after the main module's. A module registers with the
// initialiser of a namespace-scope constant in the file that defines those variables, so the step is
// in the program exactly when the variables are. Returns true.
using TResetStep = void (*)();
bool RegisterResetStep(TResetStep step);
