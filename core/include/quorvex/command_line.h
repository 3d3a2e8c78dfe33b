// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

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

// Before the toolkit starts, with every argument after the program's name: --help (or -h) and
// --version are answered at once, wherever they stand before a "--"; a start where the toolkit
// would find no display to open (no DISPLAY, WAYLAND_DISPLAY or -display, and no platform
// chosen with -platform or QT_QPA_PLATFORM that needs none) ends with one line saying that a
// graphical desktop is needed.
StartDecision decide_before_toolkit(const std::vector<std::string>& arguments,
                                    const EnvironmentLookup& environment);

// After the toolkit has taken the options it knows (-platform, -style, -display, ...) out of the
// arguments: whatever is left is not the program's, and is refused with a one-line error and
// the usage. A lone "--" is allowed, as the end of the options.
StartDecision decide_after_toolkit(const std::vector<std::string>& remaining_arguments);

// Writes a decision's texts to the standard output and error; returns its exit status.
int print_decision(const StartDecision& decision);

// The texts that --help and --version print.
std::string usage_text();
std::string version_text();

} // namespace quorvex
