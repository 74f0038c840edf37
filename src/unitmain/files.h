// The main window's files: its settings, and the coefficient-set file loaded at start.
#pragma once

#include "unitinifiles.h"

#include <QString>

// Reads the main window's sections of the settings file into the program state; a missing or
// unreadable file, section or key gives the key's default. Values the program cannot use are held to
// their ranges here (language, highest harmonic, coefficient set, sound table indices, zoom step,
// number of harmonic curves).
void ReadIniFile(const QString &IniFileSpec);
// Writes the main window's sections into the settings file, keeping everything else in it.
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec);

// The two halves of the above on a settings file in memory.
void ReadIniFileKeys(const TIniFile &ini);
void WriteIniFileKeys(TIniFile &ini);
