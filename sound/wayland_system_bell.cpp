// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "wayland_system_bell.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace quorvex {

namespace {

// The protocol's one interface, written out here: the wayland-protocols of Debian 12 does not
// carry it yet. Its requests are destroy (a destructor) and ring, with an optional surface.
const wl_interface* ring_types[] = {&wl_surface_interface};
const wl_interface* no_types[] = {nullptr};
const wl_message bell_requests[] = {
    {"destroy", "", no_types},
    {"ring", "?o", ring_types},
};
const wl_interface bell_interface = {"xdg_system_bell_v1", 1, 2, bell_requests, 0, nullptr};
constexpr std::uint32_t destroy_request = 0;
constexpr std::uint32_t ring_request = 1;

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto** bell = static_cast<wl_proxy**>(data);
    if (*bell == nullptr && std::strcmp(interface, bell_interface.name) == 0) {
        *bell = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &bell_interface, 1));
    }
}
void on_global_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registry_listener = {on_global, on_global_remove};

} // namespace

WaylandSystemBell::WaylandSystemBell()
    : display_(wl_display_connect(nullptr)) {
    if (display_ == nullptr) {
        return;
    }
    wl_registry* registry = wl_display_get_registry(display_);
    wl_registry_add_listener(registry, &registry_listener, &bell_);
    wl_display_roundtrip(display_);
    wl_registry_destroy(registry);
}

WaylandSystemBell::~WaylandSystemBell() {
    if (bell_ != nullptr) {
        wl_proxy_marshal_flags(bell_, destroy_request, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    }
    if (display_ != nullptr) {
        wl_display_disconnect(display_);
    }
}

bool WaylandSystemBell::ring() {
    if (bell_ == nullptr) {
        return false;
    }
    // No surface: the bell is the program's, not one window's.
    wl_proxy_marshal_flags(bell_, ring_request, nullptr, 1, 0, nullptr);
    // Events the compositor sends on this connection are read and dropped, so that they never
    // pile up unread.
    return wl_display_roundtrip(display_) >= 0;
}

} // namespace quorvex
