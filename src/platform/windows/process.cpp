// SPDX-License-Identifier: GPL-3.0-or-later
// Starting programs and opening documents on Windows, through the shell: the help page is opened with
// the program the user has chosen for it, as a double click in Explorer does. A started process is
// watched through its handle until it ends.
#include "platform/processstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>

#include <windows.h>
#include <shellapi.h>

namespace Platform {
namespace {
// How often an unfinished process is looked at: a viewer that fails does so within a second or two.
constexpr int WatchIntervalMilliseconds = 100;


// Looks at the process every interval until it has ended, then says so if its exit code is not 0
// (Windows has no signals: a crash ends a process with an exception's code).
void Watch(HANDLE process, std::function<void(const TProcessFailure &)> onFailure) {
    // Gone with the application at the latest.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(WatchIntervalMilliseconds);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, process, onFailure = std::move(onFailure)] {
        if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
            return;
        timer->stop();
        timer->deleteLater();
        DWORD code = 0;
        const bool known = GetExitCodeProcess(process, &code);
        CloseHandle(process);
        if (known && code != 0 && onFailure)
            onFailure(TProcessFailure{TProcessFailure::ExitCode, int(code), {}});
    });
    timer->start();
}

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

void StartWatchedProcess(const QString &program, const QStringList &arguments,
                         std::function<void(const TProcessFailure &)> onFailure) {
    if (ProcessStart::Recorded(program, arguments, onFailure))
        return;
    if (program.isEmpty()) {
        ProcessStart::Report(std::move(onFailure), TProcessFailure{TProcessFailure::NotStarted, 0, qt_error_string(ERROR_FILE_NOT_FOUND)});
        return;
    }
    // The shell's "open" on the file: a program runs, a document opens in the program registered for
    // its type. The file goes to the shell as a name of its own, never inside a command line; only
    // further arguments are joined, each quoted, since Windows hands a program one line.
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << QuotedArgument(argument);
    const std::wstring file = QDir::toNativeSeparators(program).toStdWString();
    const std::wstring parameters = quoted.join(u' ').toStdWString();
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"open";
    execute.lpFile = file.c_str();
    execute.lpParameters = arguments.isEmpty() ? nullptr : parameters.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute)) {
        ProcessStart::Report(std::move(onFailure), TProcessFailure{TProcessFailure::NotStarted, 0, qt_error_string(int(GetLastError()))});
        return;
    }
    // A page handed to a browser that was running already comes without a process of its own.
    if (execute.hProcess)
        Watch(execute.hProcess, std::move(onFailure));
}

QString HelpViewerCommandTemplate() {
    // The page itself: the shell opens it in the user's browser.
    return QStringLiteral("%1");
}

} // namespace Platform
