// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/display_address.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// What the program does with its command line: answer --help or --version and end, say why it
// cannot start, or open its window. Kept apart from the toolkit so that every answer can be
// checked without a display.
struct StartDecision {
    bool open_window = true;
    int exit_status = 0;
    std::string standard_output;
    std::string standard_error;
};

// The environment variable of that name, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
// This process's own environment.
EnvironmentLookup process_environment();

// Before the toolkit starts, with every argument after the program's name, in this order:
// --help (or -h) and --version are answered at once, wherever they stand before a "--";
// an argument that is neither the program's nor one of the toolkit's own options (-platform,
// -style, -display, ...: toolkit_options.h), or an option of the toolkit's without its value,
// is refused with a one-line error and the usage; then, unless a platform is chosen with
// -platform or QT_QPA_PLATFORM (the user's choice, left to the toolkit, but for one that needs a
// desktop while none is set), a start where no display is set (DISPLAY, WAYLAND_DISPLAY or
// -display) ends with one line saying that a graphical desktop is needed, and a start where
// displays are set but none answers (asked through `answers`) with one line naming them.
// Where one of them answers, the toolkit starts on its own choice.
StartDecision decide_before_toolkit(const std::vector<std::string>& arguments,
                                    const EnvironmentLookup& environment,
                                    const SocketProbe& answers);

// Writes a decision's texts to the standard output and error; returns its exit status.
int print_decision(const StartDecision& decision);

// The texts that --help and --version print.
std::string usage_text();
std::string version_text();

} // namespace quorvex
