// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/display_address.h"

#include <charconv>

namespace quorvex {

namespace {

// X servers listen on port 6000 + the display number, and on the Unix socket X<number> here.
constexpr int x11_first_port = 6000;
constexpr std::string_view x11_socket_folder = "/tmp/.X11-unix/X";
// A Unix socket's path holds at most 107 bytes and its terminating zero.
constexpr std::size_t longest_socket_path = 107;

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<int> number(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!all_digits(digits) || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// libxcb tries the abstract socket before the one in the file system.
void add_unix_socket(std::vector<SocketAddress>& sockets, const std::string& path) {
    if (path.size() > longest_socket_path) {
        return;
    }
    sockets.push_back({SocketAddress::Kind::unix_abstract, path, 0});
    sockets.push_back({SocketAddress::Kind::unix_path, path, 0});
}

void add_tcp_socket(std::vector<SocketAddress>& sockets, std::string_view host, int display) {
    if (display > 65535 - x11_first_port) {
        return;
    }
    // An IPv6 address may stand in brackets.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    sockets.push_back({SocketAddress::Kind::tcp, std::string(host.empty() ? "localhost" : host),
                       x11_first_port + display});
}

// A display named by the path of its socket, with or without ".screen" after it.
std::vector<SocketAddress> socket_path_sockets(std::string_view display) {
    std::vector<SocketAddress> sockets;
    add_unix_socket(sockets, std::string(display));
    const std::size_t dot = display.rfind('.');
    if (dot != std::string_view::npos && dot + 1 < display.size() && display[dot + 1] != '0' &&
        all_digits(display.substr(dot + 1))) {
        add_unix_socket(sockets, std::string(display.substr(0, dot)));
    }
    return sockets;
}

} // namespace

std::vector<SocketAddress> x11_display_sockets(std::string_view display) {
    if (!display.empty() && display.front() == '/') {
        return socket_path_sockets(display);
    }
    // [protocol/][host]:number[.screen]
    std::string_view protocol;
    const std::size_t slash = display.rfind('/');
    if (slash != std::string_view::npos) {
        protocol = display.substr(0, slash);
        display.remove_prefix(slash + 1);
    }
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    const std::string_view host = display.substr(0, colon);
    std::string_view rest = display.substr(colon + 1);
    const std::size_t dot = rest.find('.');
    if (dot != std::string_view::npos && !all_digits(rest.substr(dot + 1))) {
        return {};
    }
    const std::optional<int> display_number = number(rest.substr(0, dot));
    if (!display_number) {
        return {};
    }
    const bool unix_named = protocol == "unix" || host == "unix";
    const bool tcp_named = protocol == "tcp" || protocol == "inet" || protocol == "inet6";
    if (!protocol.empty() && !unix_named && !tcp_named) {
        return {};
    }
    std::vector<SocketAddress> sockets;
    if (!tcp_named && (host.empty() || unix_named)) {
        add_unix_socket(sockets, std::string(x11_socket_folder) + std::to_string(*display_number));
    }
    // A local name without a protocol falls back on TCP to this machine, as libxcb does.
    if (tcp_named || (!unix_named && (!host.empty() || protocol.empty()))) {
        add_tcp_socket(sockets, host, *display_number);
    }
    return sockets;
}

std::optional<SocketAddress>
wayland_display_socket(std::string_view name, const std::optional<std::string>& runtime_folder) {
    if (name.empty()) {
        return std::nullopt;
    }
    std::string path;
    if (name.front() == '/') {
        path = name;
    } else if (runtime_folder && !runtime_folder->empty() && runtime_folder->front() == '/') {
        path = *runtime_folder + "/" + std::string(name);
    } else {
        return std::nullopt;
    }
    if (path.size() > longest_socket_path) {
        return std::nullopt;
    }
    return SocketAddress{SocketAddress::Kind::unix_path, path, 0};
}

} // namespace quorvex
