// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/display_address.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvex {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of SocketAddress itself; in the unnamed namespace below it would not be found.
void PrintTo(const SocketAddress& a, std::ostream* os) {
    // The label is picked by the numeric value of kind, so the labels must keep the order of the
    // enumerators.
    static const char* const kinds[] = {"path", "abstract", "tcp"};
    *os << kinds[static_cast<int>(a.kind)] << " " << a.name << " " << a.port;
}

namespace {

using Kind = SocketAddress::Kind;

// Both addresses carry the same name and differ only in kind, with the abstract one first and 0
// where no port applies: "12" gives /tmp/.X11-unix/X12 twice.
std::vector<SocketAddress> local_x11(const std::string& number) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    return {{Kind::unix_abstract, path, 0}, {Kind::unix_path, path, 0}};
}

// Takes the first list by value and appends to that copy, so the order in which the sockets are
// tried is kept.
std::vector<SocketAddress> and_then(std::vector<SocketAddress> first,
                                    const std::vector<SocketAddress>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct X11Display {
    const char* name;
    std::string display;
    std::vector<SocketAddress> sockets; // in the order they are tried; none: not a display name
};
void PrintTo(const X11Display& c, std::ostream* os) {
    *os << c.name;
}

class X11DisplayTest : public testing::TestWithParam<X11Display> {};

// Comparing whole vectors checks the number and order of the sockets as well as their contents.
TEST_P(X11DisplayTest, FindsTheSocketsAnXClientTries) {
    EXPECT_EQ(x11_display_sockets(GetParam().display), GetParam().sockets);
}

// The TCP port is 6000 plus the display number, so ":12.1" expects 6012 and its screen plays no
// part. Display 60000 would need port 66000, above 65535, which leaves only the local sockets. A
// path ending in a screen number is expected whole first, then without ".1".
INSTANTIATE_TEST_SUITE_P(
    Rows, X11DisplayTest,
    testing::Values(
        X11Display{"local", ":0", and_then(local_x11("0"), {{Kind::tcp, "localhost", 6000}})},
        X11Display{"local_with_screen", ":12.1",
                   and_then(local_x11("12"), {{Kind::tcp, "localhost", 6012}})},
        X11Display{"unix_host", "unix:3", local_x11("3")},
        X11Display{"unix_protocol", "unix/:4.0", local_x11("4")},
        X11Display{"remote_host", "gateway.example:10", {{Kind::tcp, "gateway.example", 6010}}},
        X11Display{"tcp_protocol", "tcp/localhost:1", {{Kind::tcp, "localhost", 6001}}},
        X11Display{"ipv6_in_brackets", "[::1]:2", {{Kind::tcp, "::1", 6002}}},
        X11Display{"number_past_the_tcp_ports", ":60000", local_x11("60000")},
        X11Display{
            "socket_path",
            "/run/x/display",
            {{Kind::unix_abstract, "/run/x/display", 0}, {Kind::unix_path, "/run/x/display", 0}}},
        X11Display{"socket_path_with_screen",
                   "/run/x/display.1",
                   {{Kind::unix_abstract, "/run/x/display.1", 0},
                    {Kind::unix_path, "/run/x/display.1", 0},
                    {Kind::unix_abstract, "/run/x/display", 0},
                    {Kind::unix_path, "/run/x/display", 0}}},
        X11Display{"empty", "", {}}, X11Display{"no_colon", "0", {}},
        X11Display{"no_number", "localhost:", {}}, X11Display{"letters_for_a_number", ":x", {}},
        X11Display{"letters_for_a_screen", ":0.x", {}},
        X11Display{"unknown_protocol", "decnet/:0", {}}),
    testing_support::RowName{});

struct WaylandDisplay {
    const char* name;
    std::string display;
    // An unset folder is std::nullopt, which differs from a folder set to the empty string; the
    // rows cover both.
    std::optional<std::string> runtime_folder;
    // No value means that no socket may be found.
    std::optional<std::string> path;
};
void PrintTo(const WaylandDisplay& c, std::ostream* os) {
    *os << c.name;
}

class WaylandDisplayTest : public testing::TestWithParam<WaylandDisplay> {};

TEST_P(WaylandDisplayTest, FindsTheSocketAsLibwaylandDoes) {
    const WaylandDisplay& row = GetParam();
    const std::optional<SocketAddress> socket =
        wayland_display_socket(row.display, row.runtime_folder);
    if (!row.path) {
        // The streamed message is evaluated only when the check fails, which is when the socket
        // has a value to dereference.
        EXPECT_FALSE(socket.has_value()) << socket->name;
        return;
    }
    ASSERT_TRUE(socket.has_value());
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*socket, (SocketAddress{Kind::unix_path, *row.path, 0}));
}

// The length rows sit on either side of Linux's 108-byte socket path, terminator included: a slash
// and 106 letters make 107 characters and fit, while one letter more leaves no room for the
// terminator.
INSTANTIATE_TEST_SUITE_P(
    Rows, WaylandDisplayTest,
    testing::Values(WaylandDisplay{"in_the_runtime_folder", "wayland-0", "/run/user/1000",
                                   "/run/user/1000/wayland-0"},
                    WaylandDisplay{"absolute_path", "/tmp/compositor/socket", std::nullopt,
                                   "/tmp/compositor/socket"},
                    WaylandDisplay{"no_runtime_folder", "wayland-0", std::nullopt, std::nullopt},
                    WaylandDisplay{"relative_runtime_folder", "wayland-0", "run/user",
                                   std::nullopt},
                    WaylandDisplay{"empty_runtime_folder", "wayland-0", "", std::nullopt},
                    WaylandDisplay{"longest_path", "/" + std::string(106, 'w'), std::nullopt,
                                   "/" + std::string(106, 'w')},
                    WaylandDisplay{"path_too_long_for_a_socket", "/" + std::string(107, 'w'),
                                   std::nullopt, std::nullopt}),
    testing_support::RowName{});

} // namespace
} // namespace quorvex
