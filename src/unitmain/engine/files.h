// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's sections of the settings file, and those the modules above the main module keep
// beside them: read together when the main window starts, written together when it closes.
#pragma once

#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QString>

// The sections a module keeps in the settings file beside the main window's: its reader and its writer on
// the file in memory. A module registers them at its start; they are read and written after the main
// window's own, in the order of registration (each once, however often registered), so that a new file
// holds the designed sections first.
struct TSettingsSections {
    void (*ReadKeys)(const TIniFile &ini) = nullptr;
    void (*WriteKeys)(TIniFile &ini) = nullptr;
};
void RegisterSettingsSections(const TSettingsSections &sections);

// Reads the main window's sections of the settings file into the program state, and every registered
// module's, from one reading of the file; a missing or unreadable file, section or key gives the key's
// default. Every number the program can only use within a range is held to it here (language,
// separator, window size and state, coefficient set, highest harmonic, number of harmonic curves, line
// widths, zoom step, sound table indices); the play time keeps its low 16 bits.
// The result says whether the file was read; why not goes into error when one is given.
TIniFileLoadStatus ReadIniFile(const QString &IniFileSpec, QString *error = nullptr);
// Writes the main window's sections and every registered module's into the settings file in one
// replace, keeping everything else in it: a write stopped at any moment leaves the file as it was or
// with all of them.
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec);
// The same, leaving the file as it is when nothing in it would change.
TIniFileWriteResult WriteIniFileWhenChanged(const QString &IniFileSpec);

// The main window's own keys on a settings file in memory.
void ReadIniFileKeys(const TIniFile &ini);
void WriteIniFileKeys(TIniFile &ini);
// The main window's keys and every registered module's, in their order, as the two above use them.
void ReadAllIniFileKeys(const TIniFile &ini);
void WriteAllIniFileKeys(TIniFile &ini);
