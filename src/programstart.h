// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start before its first window, shared by main and the tests and tools that start as the
// program does: the desktop identity, the start-up guard, the modules' start steps in their order and the
// look of every window.
#pragma once

// Runs right after the application object exists. False when the start-up guard refused the user's
// language: it has shown its message, and the program ends with UnitRunUtils::UnwantedUserLanguageExitCode
// before any window exists.
bool StartModules();

// The start steps of the modules after the language module, in their order: the debug window's, the
// settings dialog's, the main module's, then those of the modules that stand on it (analysis, function),
// first of their computations, then of their windows; each attaches itself to the main module and its
// window. Part of StartModules; the tests' and tools' windows start so too. A module attaches itself once
// however often this runs.
void InitializeModules();
