// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's files: its settings, and the coefficient-set file loaded at start.
#pragma once

#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QString>

// Reads the main window's sections of the settings file into the program state; a missing or
// unreadable file, section or key gives the key's default. Every number the program can only use
// within a range is held to it here (language, separator, window size and state, coefficient set,
// highest harmonic, number of harmonic curves, line widths, zoom step, sound table indices); the play
// time keeps its low 16 bits.
void ReadIniFile(const QString &IniFileSpec);
// Writes the main window's sections into the settings file, keeping everything else in it.
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec);

// The two halves of the above on a settings file in memory.
void ReadIniFileKeys(const TIniFile &ini);
void WriteIniFileKeys(TIniFile &ini);
