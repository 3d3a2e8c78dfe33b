// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <optional>
#include <string_view>

namespace quorvex {

// One of the options that Qt 6 takes out of the command line when the application starts:
// QCoreApplication's, QGuiApplication's, QApplication's and the X11 platform plugin's.
struct ToolkitOption {
    std::string_view name; // as Qt spells it, with one dash: "-style"
    bool takes_value;      // whether the next argument is its value
    bool value_attached;   // given as "-style=fusion", with nothing to take from the next one
};

// The toolkit's option that a command-line argument is, read as Qt reads it ("--style" as
// "-style"), or nothing when the argument is none of them.
std::optional<ToolkitOption> toolkit_option(std::string_view argument);

} // namespace quorvex
