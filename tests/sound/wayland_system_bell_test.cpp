// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The compositor's bell over the real Wayland protocol: a compositor of the test's own (the
// Wayland server library on a socket in a private runtime folder, served on a thread of its own)
// offers the xdg_system_bell_v1 global, or does not, and counts the rings it receives.
#include "wayland_system_bell.h"

#include <gtest/gtest.h>
#include <wayland-server.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// The protocol as the compositor reads it: request 0 destroys the bell, request 1 rings it
// with an optional surface.
const wl_interface* ring_types[] = {&wl_surface_interface};
const wl_interface* no_types[] = {nullptr};
const wl_message bell_requests[] = {
    {"destroy", "", no_types},
    {"ring", "?o", ring_types},
};
const wl_interface bell_interface = {"xdg_system_bell_v1", 1, 2, bell_requests, 0, nullptr};

struct BellRequests {
    void (*destroy)(wl_client*, wl_resource*);
    void (*ring)(wl_client*, wl_resource*, wl_resource*);
};

class Compositor {
public:
    explicit Compositor(bool offers_bell)
        : display_(wl_display_create()) {
        runtime_ =
            std::filesystem::temp_directory_path() / ("quorvex-bell-" + std::to_string(::getpid()));
        std::filesystem::create_directories(runtime_);
        std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        socket_ = wl_display_add_socket_auto(display_);
        ::setenv("WAYLAND_DISPLAY", socket_, 1);
        if (offers_bell) {
            wl_global_create(display_, &bell_interface, 1, this, bind);
        }
        thread_ = std::thread([this] {
            wl_event_loop* loop = wl_display_get_event_loop(display_);
            while (!stopping_) {
                wl_event_loop_dispatch(loop, 20);
                wl_display_flush_clients(display_);
            }
        });
    }
    ~Compositor() {
        stopping_ = true;
        thread_.join();
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
        std::filesystem::remove_all(runtime_);
    }
    int rings() const { return rings_; }
    int rings_with_a_surface() const { return rings_with_surface_; }

private:
    static void bind(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const BellRequests requests = {
            [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); },
            [](wl_client*, wl_resource* resource, wl_resource* surface) {
                auto* self = static_cast<Compositor*>(wl_resource_get_user_data(resource));
                ++self->rings_;
                if (surface != nullptr) {
                    ++self->rings_with_surface_;
                }
            },
        };
        wl_resource* resource = wl_resource_create(client, &bell_interface, version, id);
        wl_resource_set_implementation(resource, &requests, data, nullptr);
    }

    wl_display* display_;
    std::filesystem::path runtime_;
    const char* socket_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> rings_{0};
    std::atomic<int> rings_with_surface_{0};
};

TEST(WaylandSystemBell, RingsTheCompositorsBellOncePerBeepForTheProgramAsAWhole) {
    Compositor compositor(true);
    {
        quorvex::WaylandSystemBell bell;
        ASSERT_TRUE(bell.offered());
        EXPECT_TRUE(bell.ring());
        EXPECT_TRUE(bell.ring());
    }
    // ring() waits for the compositor's answer, so both rings have arrived.
    EXPECT_EQ(compositor.rings(), 2);
    EXPECT_EQ(compositor.rings_with_a_surface(), 0);
}

TEST(WaylandSystemBell, ReportsNoBellWhereTheCompositorOffersNone) {
    Compositor compositor(false);
    quorvex::WaylandSystemBell bell;
    EXPECT_FALSE(bell.offered());
    EXPECT_FALSE(bell.ring());
    EXPECT_EQ(compositor.rings(), 0);
}

TEST(WaylandSystemBell, ReportsNoBellWithoutACompositor) {
    const char* saved = std::getenv("WAYLAND_DISPLAY");
    const std::string kept = saved != nullptr ? saved : "";
    ::setenv("WAYLAND_DISPLAY", "quorvex-no-such-display", 1);
    {
        quorvex::WaylandSystemBell bell;
        EXPECT_FALSE(bell.offered());
        EXPECT_FALSE(bell.ring());
    }
    if (saved != nullptr) {
        ::setenv("WAYLAND_DISPLAY", kept.c_str(), 1);
    } else {
        ::unsetenv("WAYLAND_DISPLAY");
    }
}

} // namespace
