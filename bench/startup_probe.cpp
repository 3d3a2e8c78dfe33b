// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Starts a program on the X server named by DISPLAY and measures its start-up from outside, the
// same way for any X program: the time from just before the program is started until the X
// server reports the first drawing into a top-level window that the program has mapped (its
// first frame is on the screen). The program is then ended with SIGTERM, and its peak resident
// memory is taken from the kernel's account of the finished child (as /usr/bin/time reports it).
//
// Usage: quorvex_startup_probe [--cpu N] [--timeout-ms N] -- program [arguments...]
// Prints one line on success: frame_ms=F mapped_ms=M rss_kib=R drawn=WxH cpu_ms=C: the size of the
// first drawing, and the processor time the program had used (user and system) when it was ended,
// which load on the machine disturbs far less than the time to the frame.
// The program's own output goes to standard error.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <set>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window may go away before the probe gets to it; that is no failure of the probe.
int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;
}

[[noreturn]] void start_program(char** command, int cpu) {
    if (cpu >= 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) {
            std::perror("sched_setaffinity");
            _exit(126);
        }
    }
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
}

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--cpu N] [--timeout-ms N] -- program [arguments...]\n", self);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int cpu = -1;
    int timeout_ms = 10000;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--cpu") == 0 && first + 1 < argc) {
            cpu = std::atoi(argv[++first]);
        } else if (std::strcmp(argv[first], "--timeout-ms") == 0 && first + 1 < argc) {
            timeout_ms = std::atoi(argv[++first]);
        } else {
            return usage(argv[0]);
        }
    }
    if (first + 1 >= argc) {
        return usage(argv[0]);
    }
    char** command = argv + first + 1;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    int damage_event = 0;
    int damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_errors);
    const Window root = DefaultRootWindow(display);
    // Tells of every top-level window created and mapped.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        start_program(command, cpu);
    }

    // Damage is watched from the window's creation, before it can be mapped and drawn into.
    std::map<Window, Damage> watched;
    std::set<Window> mapped;
    std::optional<double> mapped_ms;
    std::optional<double> frame_ms;
    XRectangle first_drawing{};
    const char* failure = nullptr;
    while (!frame_ms && failure == nullptr) {
        while (!frame_ms && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const Window window = event.xcreatewindow.window;
                watched[window] = XDamageCreate(display, window, XDamageReportBoundingBox);
                XFlush(display);
            } else if (event.type == MapNotify && event.xmap.event == root) {
                mapped.insert(event.xmap.window);
                if (!mapped_ms) {
                    mapped_ms = ms_since(start);
                }
            } else if (event.type == damage_event + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                XDamageSubtract(display, damage.damage, None, None);
                // Mapping alone can report an empty area; a frame has pixels.
                if (mapped.count(damage.drawable) != 0 && damage.area.width > 0 &&
                    damage.area.height > 0) {
                    frame_ms = ms_since(start);
                    first_drawing = damage.area;
                }
            }
        }
        if (frame_ms) {
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            failure = "the program ended before its first frame was shown";
            break;
        }
        const double left = timeout_ms - ms_since(start);
        if (left <= 0) {
            failure = "no frame was shown in time";
            break;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::min(left, 50.0)) + 1);
    }

    kill(child, SIGTERM);
    int status = 0;
    rusage usage_of_child{};
    if (wait4(child, &status, 0, &usage_of_child) != child) {
        std::perror("wait4");
        return 2;
    }
    XCloseDisplay(display);
    if (failure != nullptr) {
        std::fprintf(stderr, "%s: %s\n", command[0], failure);
        return 1;
    }
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    std::printf("frame_ms=%.2f mapped_ms=%.2f rss_kib=%ld drawn=%dx%d cpu_ms=%.2f\n", *frame_ms,
                *mapped_ms, usage_of_child.ru_maxrss, first_drawing.width, first_drawing.height,
                ms(usage_of_child.ru_utime) + ms(usage_of_child.ru_stime));
    return 0;
}
