// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/command_line.h"

#include "quorvex/version.h"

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

// A variable that is set but empty counts as unset here, so DISPLAY="" does not pass for a
// desktop.
bool is_set(const EnvironmentLookup& environment, std::string_view name) {
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
}

// The toolkit reads "--name" as "-name".
std::string_view as_toolkit_reads(std::string_view argument) {
    // The size test keeps a bare "--" whole. One dash at most goes: "--platform" becomes
    // "-platform", while "-platform" stays as it is.
    if (argument.size() > 2 && argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    // The result is a view into the caller's characters, so the argument must outlive it.
    return argument;
}

// Whether a platform choice such as "wayland;xcb" or "vnc:size=800x600" names a platform that
// needs no desktop.
bool needs_no_desktop(std::string_view choice) {
    // Each round takes the entry before the next ';' and cuts it at its first ':'. With
    // "wayland;vnc:size=800x600" the first round finds "wayland", which is not in the list; the
    // second reduces the rest to "vnc" and returns true.
    while (!choice.empty()) {
        const std::size_t end = std::min(choice.find(';'), choice.size());
        std::string_view name = choice.substr(0, end);
        name = name.substr(0, std::min(name.find(':'), name.size()));
        if (std::find(platforms_without_desktop.begin(), platforms_without_desktop.end(), name) !=
            platforms_without_desktop.end()) {
            return true;
        }
        // The step skips the ';' as well. On the last entry `end` already equals the size, and the
        // min keeps the removal inside the view, leaving it empty so that the loop ends.
        choice.remove_prefix(std::min(end + 1, choice.size()));
    }
    return false;
}

StartDecision ending(int status, std::string out, std::string err) {
    return StartDecision{false, status, std::move(out), std::move(err)};
}

} // namespace

EnvironmentLookup process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the
        // temporary copy of the name.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

int print_decision(const StartDecision& decision) {
    // fputs adds no line end, so each text has to bring its own.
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
                                    const EnvironmentLookup& environment) {
    // The environment gives the starting value; a -platform argument replaces it, and the last of
    // several wins.
    std::optional<std::string> platform = environment("QT_QPA_PLATFORM");
    bool display_named = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            break;
        }
        // These tests use the argument as typed, before any dash is dropped, so "-help" and
        // "-version" are not answered here.
        if (argument == "--help" || argument == "-h") {
            return ending(0, usage_text(), "");
        }
        if (argument == "--version") {
            return ending(0, version_text(), "");
        }
        const std::string_view option = as_toolkit_reads(argument);
        // The value is consumed together with its option, so in "-platform --help" the second word
        // is a platform name and no request for help. As the last argument, with no value after
        // it, the option changes nothing here.
        if (option == "-platform" && i + 1 < arguments.size()) {
            platform = arguments[++i];
        } else if (option == "-display" && i + 1 < arguments.size()) {
            display_named = true;
            ++i;
        }
    }
    const bool desktop = is_set(environment, "DISPLAY") || is_set(environment, "WAYLAND_DISPLAY") ||
                         is_set(environment, "WAYLAND_SOCKET") || display_named;
    // One desktop-free name anywhere in the platform choice is enough to let the start go on.
    if (!desktop && !(platform && needs_no_desktop(*platform))) {
        return ending(1, "",
                      "quorvex: Quorvex needs a graphical desktop (X11 or Wayland: DISPLAY or "
                      "WAYLAND_DISPLAY), and neither is set.\n");
    }
    return {};
}

StartDecision decide_after_toolkit(const std::vector<std::string>& remaining_arguments) {
    for (const std::string& argument : remaining_arguments) {
        if (argument == "--") {
            continue;
        }
        // A lone "-" is reported as an unexpected argument, not as an option. Only the first
        // leftover that is not "--" is named, since the loop returns at once.
        const bool option = argument.size() > 1 && argument.front() == '-';
        return ending(
            2, "",
            "quorvex: " + std::string(option ? "unrecognised option '" : "unexpected argument '") +
                argument + "'\n" + usage_text());
    }
    return {};
}

} // namespace quorvex
