// SPDX-License-Identifier: GPL-3.0-or-later
// The debug window's state without the window: its place and size, its log file with the dialog's
// filter index, the log file's writer, and its sections of the settings file. The window
// (window/unitdebug.h) and the tests use it.
#pragma once

#include "unitmain/engine/fileoutcome.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QString>
#include <QStringList>

// The window's designed client size, which is also its minimum.
constexpr int FormDebugMinWidth = 360;
constexpr int FormDebugMinHeight = 100;

// The debug window's variables with their start values. The log file is a file family like the main
// window's: DebugLogFileSpec, its parts DebugLogFilePath, ...Drive, ...Directory, ...Name, ...Ext, and
// DebugLogFileFilterIndex.
struct TDebugWindowState {
    int FormDebugLeft = 0;
    int FormDebugTop = 0;
    int FormDebugWidth = FormDebugMinWidth;
    int FormDebugHeight = FormDebugMinHeight;
    TFileLocation DebugLogFile{{}, {}, {}, {}, {}, {}, 1};
};
extern TDebugWindowState DebugWindow;

// The log's lines as a text file, each ended by CR LF, in UTF-8. A file that cannot be written gives
// the error beep and a message naming it and the reason; an existing file then stays as it was.
TFileOutcome WriteDebugLogFile(const QString &DebugLogFileSpec, const QStringList &lines);

namespace UnitDebug {
// The window's sections of the settings file: the geometry, the log folder and the filter index.
void ReadIniFile(const QString &IniFileSpec);
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec);
} // namespace UnitDebug
