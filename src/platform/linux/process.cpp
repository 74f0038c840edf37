// SPDX-License-Identifier: GPL-3.0-or-later
// Process start and the help viewer's command on Linux. A started process is the program's child, so
// that its end can be seen: posix_spawn with its input and output on /dev/null, in a session of its
// own, and a timer that reaps it with waitpid(WNOHANG) until it has ended. Nothing kills it when the
// program ends; the system then reaps it.
#include "platform/processstart.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace Platform {
namespace {
// How often an unfinished process is looked at: a viewer that fails does so within a second or two.
constexpr int ReapIntervalMilliseconds = 100;


// Looks at the process every interval until it has ended, then says how, if it failed.
void Watch(pid_t pid, std::function<void(const TProcessFailure &)> onFailure) {
    // Gone with the application at the latest.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(ReapIntervalMilliseconds);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, pid, onFailure = std::move(onFailure)] {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return;
        timer->stop();
        timer->deleteLater();
        if (ended < 0 || !onFailure)
            return; // reaped elsewhere: its end is not known
        if (WIFSIGNALED(status))
            onFailure(TProcessFailure{TProcessFailure::Crashed, WTERMSIG(status), {}});
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            onFailure(TProcessFailure{TProcessFailure::ExitCode, WEXITSTATUS(status), {}});
    });
    timer->start();
}
} // namespace

void StartWatchedProcess(const QString &program, const QStringList &arguments,
                         std::function<void(const TProcessFailure &)> onFailure) {
    if (ProcessStart::Recorded(program, arguments, onFailure))
        return;
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (program.isEmpty() || path.isEmpty()) {
        ProcessStart::Report(std::move(onFailure), TProcessFailure{TProcessFailure::NotStarted, 0, QString::fromLocal8Bit(std::strerror(ENOENT))});
        return;
    }
    // The arguments go to the program as they are: no shell sees them.
    std::vector<QByteArray> strings{QFile::encodeName(path)};
    for (const QString &argument : arguments)
        strings.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &string : strings)
        argv.push_back(string.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: a terminal's hang-up or Ctrl+C for the program does not reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ProcessStart::Report(std::move(onFailure), TProcessFailure{TProcessFailure::NotStarted, 0, QString::fromLocal8Bit(std::strerror(error))});
        return;
    }
    Watch(pid, std::move(onFailure));
}

QString HelpViewerCommandTemplate() {
    // xdg-open hands the page to the desktop's browser, as a user who double-clicks it would.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return QString();
    return QStringLiteral("xdg-open %1");
}

} // namespace Platform
