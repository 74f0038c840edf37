// SPDX-License-Identifier: GPL-3.0-or-later
// The debug window's state, its log file's writer, and its sections of the settings file, [FormDebug]
// and [DebugLogFile]: the window's geometry, the folder and the filter index of its log file.
#include "unitdebug/engine/debugstate.h"

#include "StdUnits/UnitIniFiles/inikeys.h"

#include <QIODevice>

#include <span>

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

// Every key of the window, in the order of the file, handed to use as one table. A size edited by hand
// is held to what the window can be: its minimum up to the largest window the program makes.
template <typename TUse>
void WithDebugWindowKeys(TUse &&use) {
    auto &d = DebugWindow;
    const TIniKey keys[] = {
        {SectionFormDebug, u"FormDebugLeft", UnboundedIniInteger(&d.FormDebugLeft, 0)},
        {SectionFormDebug, u"FormDebugTop", UnboundedIniInteger(&d.FormDebugTop, 0)},
        {SectionFormDebug, u"FormDebugWidth",
         TIniIntegerKey{&d.FormDebugWidth, FormDebugMinWidth, FormDebugMinWidth, MaxFormMainSize}},
        {SectionFormDebug, u"FormDebugHeight",
         TIniIntegerKey{&d.FormDebugHeight, FormDebugMinHeight, FormDebugMinHeight, MaxFormMainSize}},
        {SectionDebugLogFile, u"DebugLogFilePath", TIniStringKey{&d.DebugLogFile.Path, Files.IniFilePath}},
        {SectionDebugLogFile, u"DebugLogFileFilterIndex", UnboundedIniInteger(&d.DebugLogFile.FilterIndex, 1)},
    };
    use(std::span<const TIniKey>(keys));
}
} // namespace

void ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini);
    WithDebugWindowKeys([&ini](std::span<const TIniKey> keys) { ReadIniKeys(ini, keys); });
}

TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) {
    return UpdateIniFile(IniFileSpec, [](TIniFile &ini) {
        WithDebugWindowKeys([&ini](std::span<const TIniKey> keys) { WriteIniKeys(ini, keys); });
    });
}

} // namespace UnitDebug
