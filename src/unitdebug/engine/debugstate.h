// The debug window's state without the window: its place and size, the folder and filter index of its
// log file, and its sections of the settings file. The window (window/unitdebug.h) and the settings
// tests use it.
#pragma once

#include "unitinifiles.h"

#include <QString>

extern int FormDebugLeft;
extern int FormDebugTop;
extern int FormDebugWidth;
extern int FormDebugHeight;
extern int DebugLogFileFilterIndex;
extern QString DebugLogFilePath;
extern QString DebugLogFileSpec;
extern QString DebugLogFileDrive;
extern QString DebugLogFileDirectory;
extern QString DebugLogFileName;
extern QString DebugLogFileExt;

// The window's designed client size, which is also its minimum.
constexpr int FormDebugMinWidth = 360;
constexpr int FormDebugMinHeight = 100;

// Puts the module's variables back to their start values; for tests.
void ResetDebugModuleState();

namespace UnitDebug {
// The window's sections of the settings file: the geometry, the log folder and the filter index.
void ReadIniFile(const QString &IniFileSpec);
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec);
} // namespace UnitDebug
