// SPDX-License-Identifier: GPL-3.0-or-later
// The help launcher's commands.
#include "unitmain/engine/help.h"

#include "platform/process.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

#include <QDir>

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

const TMultilingualString HelpViewerFailedMessage{
    {"The help could not be shown: %1.\nThe help page is\n%2",
     "Die Hilfe konnte nicht angezeigt werden: %1.\nDie Hilfeseite ist\n%2"}};
const TMultilingualString HelpViewerMissing{
    {"no program to show web pages (xdg-open) was found",
     "es wurde kein Programm zum Anzeigen von Webseiten (xdg-open) gefunden"}};
const TMultilingualString HelpViewerNotStarted{{"%1 could not be started (%2)", "%1 ließ sich nicht starten (%2)"}};
const TMultilingualString HelpViewerExitCode{{"%1 reported failure %2", "%1 meldete den Fehler %2"}};
const TMultilingualString HelpViewerCrashed{{"%1 ended abnormally (signal %2)", "%1 endete unerwartet (Signal %2)"}};

QString HelpViewerFailedText(TLanguage L, const QString &failure, const QString &helpFileSpec) {
    return HelpViewerFailedMessage[L].arg(failure, QDir::toNativeSeparators(helpFileSpec));
}

void StartHelpCommand(const std::function<void(const QString &message)> &tellUser) {
    const QString page = Files.HelpFileSpec;
    const QStringList command = HelpCommandProgramAndArguments(Files.HelpCommandTemplate, page);
    if (command.isEmpty()) {
        tellUser(HelpViewerFailedText(Language, HelpViewerMissing[Language], page));
        return;
    }
    const QString viewer = command.first();
    auto told = [tellUser, viewer, page](const Platform::TProcessFailure &failure) {
        // In the language of the moment the failure is known.
        const TLanguage L = Language;
        QString how;
        switch (failure.Kind) {
        case Platform::TProcessFailure::NotStarted: how = HelpViewerNotStarted[L].arg(viewer, failure.Error); break;
        case Platform::TProcessFailure::Crashed: how = HelpViewerCrashed[L].arg(viewer).arg(failure.Code); break;
        case Platform::TProcessFailure::ExitCode: how = HelpViewerExitCode[L].arg(viewer).arg(failure.Code); break;
        }
        tellUser(HelpViewerFailedText(L, how, page));
    };
    Platform::StartWatchedProcess(viewer, command.mid(1), told);
}
