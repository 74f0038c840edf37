// SPDX-License-Identifier: GPL-3.0-or-later
// The help launcher's commands.
#include "help.h"

#include "platform/process.h"
#include "state.h"
#include "texts.h"
#include "unitauxfiles.h"

#include <utility>


void ChangeHelpLanguage(TLanguage L) {
    // Asked again on every change, so a viewer installed while the program runs is found then.
    Files.HelpCommandTemplate = GetHelpCommandTemplate();
    Files.HelpFileSpec = Files.ExeFile.Path + LanguageName[L] + QStringLiteral(".html");
    Files.HelpCommand = HelpCommandFromTemplate(Files.HelpCommandTemplate, Files.HelpFileSpec);
}

QString HelpCommandFromTemplate(const QString &helpCommandTemplate, const QString &helpFileSpec) {
    return WithFirstMarker(helpCommandTemplate, u'"' + helpFileSpec + u'"');
}

namespace {
// A command line split into words as a shell would split it, by the rules of Qt's process start: blanks
// separate words outside double quotes; a quote opens or closes a quoted stretch; three quotes in a row
// stand for one quote character. (QProcess is not there in every build of the program.)
QStringList SplitCommandLine(QStringView command) {
    QStringList words;
    QString word;
    int quotes = 0;
    bool quoted = false;
    for (const QChar c : command) {
        if (c == u'"') {
            if (++quotes == 3) {
                quotes = 0;
                word += c;
            }
            continue;
        }
        if (quotes == 1)
            quoted = !quoted;
        quotes = 0;
        if (!quoted && c.isSpace()) {
            if (!word.isEmpty())
                words << std::exchange(word, QString());
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}
} // namespace

QStringList HelpCommandProgramAndArguments(const QString &helpCommandTemplate, const QString &helpFileSpec) {
    // Splitting the template before the file name goes in keeps the name out of the splitting: a
    // quote or blank in a folder name cannot make a second argument or another program.
    QStringList command = SplitCommandLine(helpCommandTemplate);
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
