// SPDX-License-Identifier: GPL-3.0-or-later
// Times one start of a window program on an X server: from the moment the command is started to the
// moment the server maps its first top-level window. It listens on the root window for map events
// (SubstructureNotify) before it starts the command, so nothing between the two is missed and nothing
// is polled. Then it ends the program and prints three times in milliseconds: the start to the mapped
// window; the processor time the program had used by then, all its threads, user and system; and the
// part of it its main thread ran (from /proc/PID/schedstat, -1 where the kernel does not keep it), the
// start's own path, on which work moved to helper threads no longer lies. The load of a busy machine
// changes the processor times less than the first.
//
//   sinuflex_startwait COMMAND [ARGUMENT...]      (on $DISPLAY; exit 1 when no window came)
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int TimeoutMilliseconds = 20000;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The time the program's main thread has run so far, in milliseconds; -1 when the kernel does not say.
double MainThreadTime(pid_t child) {
    const std::string path = "/proc/" + std::to_string(child) + "/schedstat";
    FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    unsigned long long nanoseconds = 0;
    const bool read = std::fscanf(file, "%llu", &nanoseconds) == 1;
    std::fclose(file);
    return read ? double(nanoseconds) / 1e6 : -1;
}

// Ends the program at once and returns the processor time it used, in milliseconds.
double Stop(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    auto milliseconds = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot connect to the X server (DISPLAY=%s)\n", argv[0],
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has taken the event mask before the command starts.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const double start = Now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }

    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Now() - start < TimeoutMilliseconds) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (map->event != root || map->override_redirect)
                continue;
            const double mapped = Now();
            const double mainThreadTime = MainThreadTime(child);
            const double processorTime = Stop(child);
            std::printf("%.1f %.1f %.1f\n", mapped - start, processorTime, mainThreadTime);
            xcb_disconnect(connection);
            return 0;
        }
        if (xcb_connection_has_error(connection))
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s: %s ended before it mapped a window\n", argv[0], argv[1]);
            xcb_disconnect(connection);
            return 1;
        }
        poll(&readable, 1, 50);
    }
    std::fprintf(stderr, "%s: %s mapped no window\n", argv[0], argv[1]);
    Stop(child);
    xcb_disconnect(connection);
    return 1;
}
