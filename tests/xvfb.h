// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server (Xvfb) for the tests that need a real X display: the window title test and the
// random-input soak. It starts with the test program and ends with it.
#pragma once

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// An Xvfb of its own for the run of this test program: -displayfd hands back the display number once the
// server accepts connections. Started before the application object, which connects at construction.
class TXvfb {
public:
    explicit TXvfb(const char *Screen = "1280x1024x24") {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        const pid_t parent = getpid();
        Pid = fork();
        if (Pid == 0) {
            // The server ends with this program, however it ends, and keeps off its output, so that
            // nothing waiting for that output (CTest) waits for the server.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(1);
            const int nothing = open("/dev/null", O_RDWR);
            for (const int stream : {0, 1, 2})
                dup2(nothing, stream);
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", Screen,
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        if (Pid < 0) {
            close(pipeFds[0]);
            return;
        }
        std::string number;
        pollfd readable{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&readable, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (!number.empty())
            Display = ":" + number;
        else
            Stop();
    }
    ~TXvfb() { Stop(); }

    bool Running() const { return !Display.empty(); }
    // The application object made next shows its windows on this server, or offscreen without one.
    void UseForTheApplication() const {
        if (Running()) {
            setenv("DISPLAY", Display.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        } else {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
    }
    std::string Display;

private:
    void Stop() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
            Pid = -1;
        }
    }
    pid_t Pid = -1;
};

