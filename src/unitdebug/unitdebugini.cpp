// The debug window's sections of the settings file, [FormDebug] and [DebugLogFile]: the window's
// geometry, the folder and the filter index of its log file.
#include "unitdebug.h"

#include "state.h"
#include "unitinifiles.h"

namespace UnitDebug {
namespace {
// ReadIniFile and WriteIniFile below both take the section names from here, so a value is looked
// up where it was stored. A renamed section would leave the values already in a user's file
// unread.
constexpr QStringView SectionFormDebug = u"FormDebug";
constexpr QStringView SectionDebugLogFile = u"DebugLogFile";
} // namespace

// The last argument of each read is its fallback: position 0, 0, the minimum size and filter index
// 1. The log folder falls back to Files.IniFilePath, so that must be set before this runs.
void ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini);
    FormDebugLeft = ini.ReadInteger(SectionFormDebug, u"FormDebugLeft", 0);
    FormDebugTop = ini.ReadInteger(SectionFormDebug, u"FormDebugTop", 0);
    FormDebugWidth = ini.ReadInteger(SectionFormDebug, u"FormDebugWidth", FormDebugMinWidth);
    FormDebugHeight = ini.ReadInteger(SectionFormDebug, u"FormDebugHeight", FormDebugMinHeight);
    DebugLogFilePath = ini.ReadString(SectionDebugLogFile, u"DebugLogFilePath", Files.IniFilePath);
    DebugLogFileFilterIndex = ini.ReadInteger(SectionDebugLogFile, u"DebugLogFileFilterIndex", 1);
}

// The lambda sets just these six keys, and the outcome goes back to the caller to report.
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) {
    return UpdateIniFile(IniFileSpec, [](TIniFile &ini) {
        ini.WriteInteger(SectionFormDebug, u"FormDebugLeft", FormDebugLeft);
        ini.WriteInteger(SectionFormDebug, u"FormDebugTop", FormDebugTop);
        ini.WriteInteger(SectionFormDebug, u"FormDebugWidth", FormDebugWidth);
        ini.WriteInteger(SectionFormDebug, u"FormDebugHeight", FormDebugHeight);
        ini.WriteString(SectionDebugLogFile, u"DebugLogFilePath", DebugLogFilePath);
        ini.WriteInteger(SectionDebugLogFile, u"DebugLogFileFilterIndex", DebugLogFileFilterIndex);
    });
}

} // namespace UnitDebug
