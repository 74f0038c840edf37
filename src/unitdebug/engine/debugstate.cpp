// The debug window's state and its sections of the settings file, [FormDebug] and [DebugLogFile]: the
// window's geometry, the folder and the filter index of its log file.
#include "debugstate.h"

#include "state.h"
#include "unitinifiles.h"

#include <algorithm>

int FormDebugLeft = 0;
int FormDebugTop = 0;
int FormDebugWidth = FormDebugMinWidth;
int FormDebugHeight = FormDebugMinHeight;
int DebugLogFileFilterIndex = 1;
QString DebugLogFilePath;
QString DebugLogFileSpec;
QString DebugLogFileDrive;
QString DebugLogFileDirectory;
QString DebugLogFileName;
QString DebugLogFileExt;

void ResetDebugModuleState() {
    FormDebugLeft = 0;
    FormDebugTop = 0;
    FormDebugWidth = FormDebugMinWidth;
    FormDebugHeight = FormDebugMinHeight;
    DebugLogFileFilterIndex = 1;
    DebugLogFilePath.clear();
    DebugLogFileSpec.clear();
    DebugLogFileDrive.clear();
    DebugLogFileDirectory.clear();
    DebugLogFileName.clear();
    DebugLogFileExt.clear();
}

namespace UnitDebug {
namespace {
constexpr QStringView SectionFormDebug = u"FormDebug";
constexpr QStringView SectionDebugLogFile = u"DebugLogFile";
} // namespace

void ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini);
    FormDebugLeft = ini.ReadInteger(SectionFormDebug, u"FormDebugLeft", 0);
    FormDebugTop = ini.ReadInteger(SectionFormDebug, u"FormDebugTop", 0);
    // A size edited by hand is held to what the window can be: its minimum up to the largest window the
    // program makes.
    FormDebugWidth = std::clamp(ini.ReadInteger(SectionFormDebug, u"FormDebugWidth", FormDebugMinWidth),
                                FormDebugMinWidth, MaxFormMainSize);
    FormDebugHeight = std::clamp(ini.ReadInteger(SectionFormDebug, u"FormDebugHeight", FormDebugMinHeight),
                                 FormDebugMinHeight, MaxFormMainSize);
    DebugLogFilePath = ini.ReadString(SectionDebugLogFile, u"DebugLogFilePath", Files.IniFilePath);
    DebugLogFileFilterIndex = ini.ReadInteger(SectionDebugLogFile, u"DebugLogFileFilterIndex", 1);
}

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
