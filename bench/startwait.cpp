// SPDX-License-Identifier: GPL-3.0-or-later
// Times one start of a window program on an X server: from the moment the command is started to the
// moment the server maps its first top-level window, and to the first time the program draws into that
// window (its first frame, which is what a user sees). It listens on the root window for created and
// mapped windows (SubstructureNotify) before it starts the command, and watches every top-level window
// the program creates with the DAMAGE extension from its creation on, so nothing between is missed and
// nothing is polled. Then it ends the program and prints four times in milliseconds: the start to the
// mapped window; the start to the first frame; the processor time the program had used by the mapped
// window, all its threads, user and system; and the part of it its main thread ran (from
// /proc/PID/task/*/schedstat, -1 where the kernel does not keep it), the start's own path, on which work
// moved to helper threads no longer lies. The load of a busy machine changes the processor times less
// than the first two.
//
//   sinuflex_startwait COMMAND [ARGUMENT...]      (on $DISPLAY; exit 1 when no window or frame came)
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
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

// The time a thread of the program has run so far, in milliseconds; -1 when the kernel does not say.
double ThreadTime(pid_t child, const std::string &thread) {
    const std::string path = "/proc/" + std::to_string(child) + "/task/" + thread + "/schedstat";
    FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    unsigned long long nanoseconds = 0;
    const bool read = std::fscanf(file, "%llu", &nanoseconds) == 1;
    std::fclose(file);
    return read ? double(nanoseconds) / 1e6 : -1;
}

// The time all threads of the program have run so far, in milliseconds; -1 when the kernel does not say.
double ProcessTime(pid_t child) {
    const std::string path = "/proc/" + std::to_string(child) + "/task";
    DIR *tasks = opendir(path.c_str());
    if (!tasks)
        return -1;
    double sum = 0;
    while (const dirent *task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        const double time = ThreadTime(child, task->d_name);
        if (time < 0) {
            sum = -1;
            break;
        }
        sum += time;
    }
    closedir(tasks);
    return sum;
}

// Ends the program at once.
void Stop(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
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
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "%s: the X server has no DAMAGE extension\n", argv[0]);
        return 2;
    }
    free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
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

    xcb_window_t window = XCB_NONE; // the first mapped top-level window
    double mapped = 0, processorTime = -1, mainThreadTime = -1;
    auto finish = [&](int code, const char *problem) {
        Stop(child);
        xcb_disconnect(connection);
        if (problem)
            std::fprintf(stderr, "%s: %s %s\n", argv[0], argv[1], problem);
        return code;
    };
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Now() - start < TimeoutMilliseconds) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation, before anything can draw into it. Windows that cannot be
                // drawn into (input only) refuse the watch with an error event, which is ignored.
                const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
                if (created->parent == root && !created->override_redirect)
                    xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            } else if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
                if (map->event != root || map->override_redirect)
                    continue;
                mapped = Now();
                window = map->window;
                mainThreadTime = ThreadTime(child, std::to_string(child));
                processorTime = ProcessTime(child);
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && window != XCB_NONE) {
                const auto *drawn = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
                if (drawn->drawable != window)
                    continue;
                const double frame = Now();
                std::printf("%.1f %.1f %.1f %.1f\n", mapped - start, frame - start, processorTime, mainThreadTime);
                return finish(0, nullptr);
            }
        }
        if (xcb_connection_has_error(connection))
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            xcb_disconnect(connection);
            std::fprintf(stderr, "%s: %s ended before it showed a window\n", argv[0], argv[1]);
            return 1;
        }
        poll(&readable, 1, 50);
    }
    return finish(1, window == XCB_NONE ? "mapped no window" : "drew nothing into its window");
}
