// The main window's files: its settings, and the coefficient-set file loaded at start.
#pragma once

#include <QString>

// Reads the main window's settings from the settings file. Until the settings file is supported,
// every setting takes its default, as on a first start.
void ReadIniFile(const QString &IniFileSpec);
