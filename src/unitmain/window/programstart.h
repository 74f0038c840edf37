// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start before its first window, shared by main and the tests that check what the start
// does: the desktop identity, the start-up guard, the modules' start steps and the look of every window.
#pragma once

// Runs right after the application object exists. False when the start-up guard refused the user's
// language: it has shown its message, and the program ends with UnitRunUtils::UnwantedUserLanguageExitCode
// before any window exists.
bool StartModules();
