// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// A socket a display server listens on.
struct SocketAddress {
    enum class Kind {
        unix_path,     // a Unix socket in the file system, at `name`
        unix_abstract, // a Unix socket in Linux's abstract namespace, named `name`
        tcp            // a TCP port on the host `name`
    };
    Kind kind = Kind::unix_path;
    std::string name;
    int port = 0;

    bool operator==(const SocketAddress&) const = default;
};

// Whether a server accepts a connection on that socket. The one part of finding a display that
// asks the system; the program's is display/'s, bounded in time.
using SocketProbe = std::function<bool(const SocketAddress& address)>;

// The sockets an X client connects to for a display name such as ":0", "unix:1.0", "host:10" or
// "tcp/host:0", in the order libxcb tries them; none when the name is not a display name.
std::vector<SocketAddress> x11_display_sockets(std::string_view display);

// The socket of a Wayland display name (WAYLAND_DISPLAY), as libwayland finds it: an absolute
// path as it is, any other name inside the runtime folder (XDG_RUNTIME_DIR); nothing without a
// runtime folder or when the path is too long for a socket.
std::optional<SocketAddress>
wayland_display_socket(std::string_view name, const std::optional<std::string>& runtime_folder);

} // namespace quorvex
