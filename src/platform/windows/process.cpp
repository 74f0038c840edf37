// SPDX-License-Identifier: GPL-3.0-or-later
// Starting programs and opening documents on Windows, through the shell: the help page is opened with
// the program the user has chosen for it, as a double click in Explorer does.
#include "platform/process.h"

#include <QDir>
#include <QRegularExpression>

#include <windows.h>
#include <shellapi.h>

namespace Platform {
namespace {
TProcessRecorder *Recorder = nullptr;

// One argument as the C runtime's command-line parser reads it back (CommandLineToArgvW's rules):
// quoted when it holds a blank, a tab or a quote, inner quotes escaped, and the backslashes before a
// quote or the closing quote doubled.
QString QuotedArgument(const QString &argument) {
    if (!argument.isEmpty() && !argument.contains(QRegularExpression(QStringLiteral("[ \t\"]"))))
        return argument;
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"')
            quoted += QString(2 * backslashes + 1, u'\\');
        else
            quoted += QString(backslashes, u'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted += QString(2 * backslashes, u'\\');
    quoted += u'"';
    return quoted;
}
} // namespace

void SetProcessRecorderForTesting(TProcessRecorder *recorder) { Recorder = recorder; }

bool StartDetachedProcess(const QString &program, const QStringList &arguments) {
    if (program.isEmpty())
        return false;
    if (Recorder) {
        Recorder->Starts << TProcessStart{program, arguments};
        return true;
    }
    // The shell's "open" on the file: a program runs, a document opens in the program registered for
    // its type. The file goes to the shell as a name of its own, never inside a command line; only
    // further arguments are joined, each quoted, since Windows hands a program one line.
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << QuotedArgument(argument);
    const std::wstring file = QDir::toNativeSeparators(program).toStdWString();
    const std::wstring parameters = quoted.join(u' ').toStdWString();
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(),
                                           arguments.isEmpty() ? nullptr : parameters.c_str(), nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

QString HelpViewerCommandTemplate() {
    // The page itself: the shell opens it in the user's browser.
    return QStringLiteral("%1");
}

} // namespace Platform
