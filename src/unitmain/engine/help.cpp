// SPDX-License-Identifier: GPL-3.0-or-later
// The help launcher's commands.
#include "unitmain/engine/help.h"

#include "platform/process.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

#include <QProcess>

void ChangeHelpLanguage(TLanguage L) {
    // Asked again on every change, so a viewer installed while the program runs is found then.
    Files.HelpCommandTemplate = GetHelpCommandTemplate();
    Files.HelpFileSpec = Files.ExeFile.Path + LanguageName[L] + QStringLiteral(".html");
    Files.HelpCommand = HelpCommandFromTemplate(Files.HelpCommandTemplate, Files.HelpFileSpec);
}

QString HelpCommandFromTemplate(const QString &helpCommandTemplate, const QString &helpFileSpec) {
    return WithFirstMarker(helpCommandTemplate, u'"' + helpFileSpec + u'"');
}

QStringList HelpCommandProgramAndArguments(const QString &helpCommandTemplate, const QString &helpFileSpec) {
    // Splitting the template before the file name goes in keeps the name out of the splitting: a
    // quote or blank in a folder name cannot make a second argument or another program.
    QStringList command = QProcess::splitCommand(helpCommandTemplate);
    for (QString &part : command) {
        if (part.contains(QLatin1String("%1"))) {
            part = WithFirstMarker(part, helpFileSpec);
            break;
        }
    }
    return command;
}

void StartHelpCommand() {
    const QStringList command = HelpCommandProgramAndArguments(Files.HelpCommandTemplate, Files.HelpFileSpec);
    if (!command.isEmpty())
        Platform::StartDetachedProcess(command.first(), command.mid(1));
}
