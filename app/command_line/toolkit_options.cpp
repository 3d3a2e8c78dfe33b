// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "toolkit_options.h"

#include <algorithm>
#include <array>

namespace quorvex {

namespace {

struct KnownOption {
    std::string_view name;
    bool takes_value;
    bool may_attach_value; // Qt also reads "-name=value" for it
};

// Each one measured against Qt 6.4: taken, with its value, out of the arguments. -geometry, -title
// and -icon are Qt's only on X11 and -display, -name, -visual, -nograb and -dograb belong to the
// X11 plugin; on another platform Qt leaves them, and they are passed on all the same, as X11
// programs do.
constexpr std::array<KnownOption, 24> known_options = {{
    // QCoreApplication
    {"-qmljsdebugger", true, true},
    // QGuiApplication
    {"-platform", true, false},
    {"-platformpluginpath", true, false},
    {"-platformtheme", true, false},
    {"-plugin", true, false},
    {"-qwindowgeometry", true, false},
    {"-qwindowtitle", true, false},
    {"-qwindowicon", true, false},
    {"-geometry", true, false},
    {"-title", true, false},
    {"-icon", true, false},
    {"-reverse", false, false},
    {"-session", true, false},
    {"-testability", false, false},
    // QApplication
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-widgetcount", false, false},
    // The X11 platform plugin
    {"-display", true, false},
    {"-name", true, false},
    {"-visual", true, false},
    {"-nograb", false, false},
    {"-dograb", false, false},
    // QApplication takes these and does nothing with them
    {"-qdevel", false, false},
    {"-qdebug", false, false},
}};

} // namespace

std::optional<ToolkitOption> toolkit_option(std::string_view argument) {
    if (argument.size() > 2 && argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const auto known = std::find_if(known_options.begin(), known_options.end(),
                                    [name](const KnownOption& o) { return o.name == name; });
    if (known == known_options.end()) {
        return std::nullopt;
    }
    if (equals == std::string_view::npos) {
        return ToolkitOption{known->name, known->takes_value, false};
    }
    if (!known->may_attach_value) {
        return std::nullopt;
    }
    return ToolkitOption{known->name, true, true};
}

} // namespace quorvex
