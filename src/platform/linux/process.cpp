// SPDX-License-Identifier: GPL-3.0-or-later
// Process start and the help viewer's command on Linux.
#include "platform/process.h"

#include <QProcess>
#include <QStandardPaths>

namespace Platform {
namespace {
TProcessRecorder *Recorder = nullptr;
}

void SetProcessRecorderForTesting(TProcessRecorder *recorder) { Recorder = recorder; }

bool StartDetachedProcess(const QString &program, const QStringList &arguments) {
    if (program.isEmpty())
        return false;
    if (Recorder) {
        Recorder->Starts << TProcessStart{program, arguments};
        return true;
    }
    // QProcess execs the program directly with this argument list; no shell sees the arguments.
    return QProcess::startDetached(program, arguments);
}

QString HelpViewerCommandTemplate() {
    // xdg-open hands the page to the desktop's browser, as a user who double-clicks it would.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return QString();
    return QStringLiteral("xdg-open %1");
}

} // namespace Platform
