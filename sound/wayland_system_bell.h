// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

struct wl_display;
struct wl_proxy;

namespace quorvex {

// The compositor's system bell (the xdg_system_bell_v1 protocol), through a Wayland connection
// of its own to the display that WAYLAND_DISPLAY names. The compositor decides how the bell
// sounds or shows, as it does for every other program of the session.
class WaylandSystemBell {
public:
    WaylandSystemBell();
    ~WaylandSystemBell();
    WaylandSystemBell(const WaylandSystemBell&) = delete;
    WaylandSystemBell& operator=(const WaylandSystemBell&) = delete;

    // Whether the compositor offers the bell.
    bool offered() const { return bell_ != nullptr; }
    // Rings it; false when the compositor offers none or the connection is gone.
    bool ring();

private:
    wl_display* display_ = nullptr;
    wl_proxy* bell_ = nullptr;
};

} // namespace quorvex
