// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/command_line/command_line.h"

#include "quorvex/version.h"
#include "toolkit_options.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace quorvex {

namespace {

// The toolkit's platforms that draw without any desktop: into memory, onto a frame buffer or a
// display of the machine's own, or for a remote viewer.
constexpr std::array<std::string_view, 7> platforms_without_desktop = {
    "offscreen", "minimal", "minimalegl", "eglfs", "linuxfb", "vnc", "vkkhrdisplay"};

bool is_set(const EnvironmentLookup& environment, std::string_view name) {
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
}

// Whether a platform choice such as "wayland;xcb" or "vnc:size=800x600" names a platform that
// needs no desktop.
bool needs_no_desktop(std::string_view choice) {
    while (!choice.empty()) {
        const std::size_t end = std::min(choice.find(';'), choice.size());
        std::string_view name = choice.substr(0, end);
        name = name.substr(0, std::min(name.find(':'), name.size()));
        if (std::find(platforms_without_desktop.begin(), platforms_without_desktop.end(), name) !=
            platforms_without_desktop.end()) {
            return true;
        }
        choice.remove_prefix(std::min(end + 1, choice.size()));
    }
    return false;
}

StartDecision ending(int status, std::string out, std::string err) {
    return StartDecision{false, status, std::move(out), std::move(err)};
}

StartDecision refusal(const std::string& line) {
    return ending(2, "", "quorvex: " + line + "\n" + usage_text());
}

constexpr const char* no_desktop_line =
    "quorvex: Quorvex needs a graphical desktop (X11 or Wayland: DISPLAY or WAYLAND_DISPLAY), "
    "and neither is set.\n";

// A display that is set, where it was set, and whether it answers.
struct SetDisplay {
    std::string description; // "the X11 display ':0' (DISPLAY)"
    bool answers;
};

std::optional<SetDisplay> x11_display(const std::optional<std::string>& display_argument,
                                      const EnvironmentLookup& environment,
                                      const SocketProbe& answers) {
    std::string source = "-display";
    std::optional<std::string> name = display_argument;
    if (!name) {
        source = "DISPLAY";
        name = environment("DISPLAY");
    }
    if (!name || name->empty()) {
        return std::nullopt;
    }
    const std::vector<SocketAddress> sockets = x11_display_sockets(*name);
    const bool answering = std::any_of(sockets.begin(), sockets.end(), answers);
    return SetDisplay{"the X11 display '" + *name + "' (" + source + ")", answering};
}

std::optional<SetDisplay> wayland_display(const EnvironmentLookup& environment,
                                          const SocketProbe& answers) {
    // A connection handed over by the parent is there by definition; reading it would take it
    // from the toolkit.
    if (is_set(environment, "WAYLAND_SOCKET")) {
        return SetDisplay{"the Wayland connection (WAYLAND_SOCKET)", true};
    }
    const std::optional<std::string> name = environment("WAYLAND_DISPLAY");
    if (!name || name->empty()) {
        return std::nullopt;
    }
    const std::optional<SocketAddress> socket =
        wayland_display_socket(*name, environment("XDG_RUNTIME_DIR"));
    return SetDisplay{"the Wayland display '" + *name + "' (WAYLAND_DISPLAY)",
                      socket && answers(*socket)};
}

// Without a platform chosen, the toolkit picks X11 or Wayland by what is set and falls back on
// the other: the start fails only when none of the set displays answers. Wayland is asked first,
// since one connect answers for it.
StartDecision decide_on_displays(const std::optional<std::string>& display_argument,
                                 const EnvironmentLookup& environment, const SocketProbe& answers) {
    const std::optional<SetDisplay> wayland = wayland_display(environment, answers);
    if (wayland && wayland->answers) {
        return {};
    }
    const std::optional<SetDisplay> x11 = x11_display(display_argument, environment, answers);
    if (x11 && x11->answers) {
        return {};
    }
    if (!wayland && !x11) {
        return ending(1, "", no_desktop_line);
    }
    if (wayland && x11) {
        return ending(1, "",
                      "quorvex: neither " + x11->description + " nor " + wayland->description +
                          " can be reached.\n");
    }
    return ending(1, "",
                  "quorvex: " + (x11 ? x11 : wayland)->description + " cannot be reached.\n");
}

} // namespace

EnvironmentLookup process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

int print_decision(const StartDecision& decision) {
    std::fputs(decision.standard_output.c_str(), stdout);
    std::fputs(decision.standard_error.c_str(), stderr);
    return decision.exit_status;
}

std::string usage_text() {
    return "Usage: quorvex [OPTION]...\n"
           "Plan the subnetting of a classful IPv4 network in a window.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Qt's own options, such as -platform NAME, -style NAME and -display DISPLAY, are\n"
           "passed to Qt. Quorvex needs a graphical desktop: X11 or Wayland (DISPLAY or\n"
           "WAYLAND_DISPLAY). The manual page quorvex(1) explains the window and its keys.\n";
}

std::string version_text() {
    return "quorvex (Quorvex) " QUORVEX_VERSION "\n"
           "Copyright (C) 2026 The Quorvex developers\n"
           "License GPLv3+: GNU GPL version 3 or later.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

StartDecision decide_before_toolkit(const std::vector<std::string>& arguments,
                                    const EnvironmentLookup& environment,
                                    const SocketProbe& answers) {
    for (const std::string& argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            return ending(0, usage_text(), "");
        }
        if (argument == "--version") {
            return ending(0, version_text(), "");
        }
    }

    std::optional<std::string> platform = environment("QT_QPA_PLATFORM");
    std::optional<std::string> display_argument;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // The program takes no arguments, so whatever follows the end of the options is
            // refused.
            if (i + 1 < arguments.size()) {
                return refusal("unexpected argument '" + arguments[i + 1] + "'");
            }
            break;
        }
        const std::optional<ToolkitOption> option = toolkit_option(argument);
        if (!option) {
            const bool looks_like_option = argument.size() > 1 && argument.front() == '-';
            return refusal(
                std::string(looks_like_option ? "unrecognised option '" : "unexpected argument '") +
                argument + "'");
        }
        if (!option->takes_value || option->value_attached) {
            continue;
        }
        if (i + 1 == arguments.size()) {
            return refusal("option '" + argument + "' requires an argument");
        }
        const std::string& value = arguments[++i];
        if (option->name == "-platform") {
            platform = value;
        } else if (option->name == "-display") {
            display_argument = value;
        }
    }

    if (platform && !platform->empty()) {
        // The user's choice: a platform that needs a desktop still needs one to be set.
        if (!needs_no_desktop(*platform) && !display_argument && !is_set(environment, "DISPLAY") &&
            !is_set(environment, "WAYLAND_DISPLAY") && !is_set(environment, "WAYLAND_SOCKET")) {
            return ending(1, "", no_desktop_line);
        }
        return {};
    }
    return decide_on_displays(display_argument, environment, answers);
}

} // namespace quorvex
