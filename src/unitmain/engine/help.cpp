// The help launcher's commands.
#include "help.h"

#include "platform/process.h"
#include "state.h"
#include "unitauxfiles.h"

#include <QProcess>

void ChangeHelpLanguage(TLanguage L) {
    // Asked again on every change, so a viewer installed while the program runs is found then.
    Files.HelpCommandTemplate = GetHelpCommandTemplate();
    Files.HelpFileSpec = Files.ExeFile.Path + LanguageName[L] + QStringLiteral(".html");
    Files.HelpCommand = HelpCommandFromTemplate(Files.HelpCommandTemplate, Files.HelpFileSpec);
}

QString HelpCommandFromTemplate(const QString &helpCommandTemplate, const QString &helpFileSpec) {
    QString command = helpCommandTemplate;
    const qsizetype at = command.indexOf(QLatin1String("%1"));
    if (at >= 0)
        command.replace(at, 2, u'"' + helpFileSpec + u'"');
    return command;
}

QStringList HelpCommandProgramAndArguments(const QString &helpCommandTemplate, const QString &helpFileSpec) {
    // Splitting the template before the file name goes in keeps the name out of the splitting: a
    // quote or blank in a folder name cannot make a second argument or another program.
    QStringList command = QProcess::splitCommand(helpCommandTemplate);
    for (QString &part : command) {
        const qsizetype at = part.indexOf(QLatin1String("%1"));
        if (at >= 0) {
            part.replace(at, 2, helpFileSpec);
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
