// SPDX-License-Identifier: GPL-3.0-or-later
// Starting another program, the platform layer's way: a program and its argument list, never a
// command line for a shell, so no file or folder name passed as an argument can change what runs.
// Used by the help launcher; tests replace the start with a recorder.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {

// How a started process failed.
struct TProcessFailure {
    enum TKind { NotStarted, Crashed, ExitCode } Kind = NotStarted;
    int Code = 0;  // the exit code, for ExitCode
    QString Error; // the system's words, for NotStarted
};

// Starts program with arguments as a new process and returns at once; the program is looked up on the
// PATH when it has no folder. The process is watched without waiting for it: when it cannot be started
// (an empty program, or none of that name), or ends with an exit code other than 0 or by a signal,
// onFailure is called later from the event loop. The process does not depend on the program: its
// input and output are not the program's, and it goes on when the program ends. On Windows the program
// may also be a document, which the shell opens in the program registered for its type.
void StartWatchedProcess(const QString &program, const QStringList &arguments,
                         std::function<void(const TProcessFailure &)> onFailure);

// The help viewer's command template, "%1" standing for the help page: on a Linux desktop "xdg-open %1"
// when xdg-open is on the PATH, else empty; in a browser "%1", the page itself, which opens in a tab; on
// Windows "%1", the page itself, which the shell opens in the user's browser.
QString HelpViewerCommandTemplate();

// What the tests see instead of a started process.
struct TProcessStart {
    QString Program;
    QStringList Arguments;
};

struct TProcessRecorder {
    QList<TProcessStart> Starts;
    // How the recorded processes fail, in order, as the tests script it; one without is a success.
    QList<std::optional<TProcessFailure>> Failures;
};

// Installs a recorder (null: back to real process starts).
void SetProcessRecorderForTesting(TProcessRecorder *recorder);

} // namespace Platform
