// SPDX-License-Identifier: GPL-3.0-or-later
// The debug window's state, its log file's writer, and its sections of the settings file, [FormDebug]
// and [DebugLogFile]: the window's geometry, the folder and the filter index of its log file.
#include "unitdebug/engine/debugstate.h"

#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QIODevice>

#include <algorithm>

TDebugWindowState DebugWindow;

namespace {
[[maybe_unused]] const bool DebugWindowResetRegistered = RegisterResetStep([] { DebugWindow = {}; });
} // namespace

TFileOutcome WriteDebugLogFile(const QString &DebugLogFileSpec, const QStringList &lines) {
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    QString error;
    if (SaveFileThrough(
            DebugLogFileSpec, [&text](QIODevice &device) { return device.write(text) == text.size(); }, &error))
        return {};
    // The debug window speaks German only.
    return FileErrorMessage(
        QStringLiteral("Die Debug-Log-Datei \"%1\" konnte nicht gespeichert werden:\n%2").arg(DebugLogFileSpec, error),
        QStringLiteral("Fehler"));
}

namespace UnitDebug {
namespace {
constexpr QStringView SectionFormDebug = u"FormDebug";
constexpr QStringView SectionDebugLogFile = u"DebugLogFile";
} // namespace

void ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini);
    auto &d = DebugWindow;
    d.FormDebugLeft = ini.ReadInteger(SectionFormDebug, u"FormDebugLeft", 0);
    d.FormDebugTop = ini.ReadInteger(SectionFormDebug, u"FormDebugTop", 0);
    // A size edited by hand is held to what the window can be: its minimum up to the largest window the
    // program makes.
    d.FormDebugWidth = std::clamp(ini.ReadInteger(SectionFormDebug, u"FormDebugWidth", FormDebugMinWidth),
                                  FormDebugMinWidth, MaxFormMainSize);
    d.FormDebugHeight = std::clamp(ini.ReadInteger(SectionFormDebug, u"FormDebugHeight", FormDebugMinHeight),
                                   FormDebugMinHeight, MaxFormMainSize);
    d.DebugLogFile.Path = ini.ReadString(SectionDebugLogFile, u"DebugLogFilePath", Files.IniFilePath);
    d.DebugLogFile.FilterIndex = ini.ReadInteger(SectionDebugLogFile, u"DebugLogFileFilterIndex", 1);
}

TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) {
    return UpdateIniFile(IniFileSpec, [](TIniFile &ini) {
        const auto &d = DebugWindow;
        ini.WriteInteger(SectionFormDebug, u"FormDebugLeft", d.FormDebugLeft);
        ini.WriteInteger(SectionFormDebug, u"FormDebugTop", d.FormDebugTop);
        ini.WriteInteger(SectionFormDebug, u"FormDebugWidth", d.FormDebugWidth);
        ini.WriteInteger(SectionFormDebug, u"FormDebugHeight", d.FormDebugHeight);
        ini.WriteString(SectionDebugLogFile, u"DebugLogFilePath", d.DebugLogFile.Path);
        ini.WriteInteger(SectionDebugLogFile, u"DebugLogFileFilterIndex", d.DebugLogFile.FilterIndex);
    });
}

} // namespace UnitDebug
