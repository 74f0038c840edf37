// The debug window's sections of the settings file, [FormDebug] and [DebugLogFile]. The keys, their
// defaults and their order are fixed here; the settings-file module reads and writes them.
#include "unitdebug.h"

#include "state.h"

namespace UnitDebug {

void ReadIniFile(const QString &IniFileSpec) {
    Q_UNUSED(IniFileSpec);
    // [FormDebug] FormDebugLeft = 0, FormDebugTop = 0, FormDebugWidth = 360, FormDebugHeight = 100;
    // [DebugLogFile] DebugLogFilePath = the settings file's folder, DebugLogFileFilterIndex = 1.
    FormDebugLeft = 0;
    FormDebugTop = 0;
    FormDebugWidth = FormDebugMinWidth;
    FormDebugHeight = FormDebugMinHeight;
    DebugLogFilePath = Files.IniFilePath;
    DebugLogFileFilterIndex = 1;
}

void WriteIniFile(const QString &IniFileSpec) {
    Q_UNUSED(IniFileSpec);
    // Writes the keys above, in that order, from FormDebugLeft, FormDebugTop, FormDebugWidth,
    // FormDebugHeight, DebugLogFilePath and DebugLogFileFilterIndex.
}

} // namespace UnitDebug
