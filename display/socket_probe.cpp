// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/display/socket_probe.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvex {

namespace {

// Tests whether a display socket accepts a connection, without sending or reading any data. The
// patience is turned once into a steady-clock deadline, which passes through the Unix or TCP
// branch down to the connect step, so several TCP addresses share one wait instead of getting one
// each. The socket's owner closes it on every way out, success included, so only a yes or no
// remains.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) {}
    // A copy would close the same descriptor number twice, perhaps after the system had given it
    // to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

int remaining_milliseconds(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Never negative, since poll would take that as a wait without end. With 0.4 ms left the cast
    // gives 0, and poll then looks once without waiting.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A connect that gives up at the deadline: non-blocking, then a wait for the socket to become
// writable, and its own error read back.
bool connects(int family, const sockaddr* address, socklen_t length,
              std::chrono::steady_clock::time_point deadline) {
    const Descriptor socket(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return false;
    }
    if (::connect(socket.get(), address, length) == 0) {
        return true;
    }
    // A Unix socket whose backlog is full has a server behind it, busy.
    if (errno == EAGAIN && family == AF_UNIX) {
        return true;
    }
    if (errno != EINPROGRESS) {
        return false;
    }
    pollfd waiting{socket.get(), POLLOUT, 0};
    int ready = 0;
    do {
        // The time left is worked out anew on each pass, so signals cannot stretch the wait.
        ready = ::poll(&waiting, 1, remaining_milliseconds(deadline));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) {
        return false;
    }
    int error = 0;
    socklen_t error_length = sizeof error;
    // A refused connection also wakes poll, so only a pending error of 0 means that the server
    // accepted.
    return ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &error_length) == 0 &&
           error == 0;
}

bool unix_socket_answers(const SocketAddress& address,
                         std::chrono::steady_clock::time_point deadline) {
    sockaddr_un unix_address{};
    unix_address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte and has no terminating one.
    const std::size_t offset = address.kind == SocketAddress::Kind::unix_abstract ? 1 : 0;
    if (offset + address.name.size() + (offset == 0 ? 1 : 0) > sizeof unix_address.sun_path) {
        return false;
    }
    // The zeroed structure supplies the leading zero of an abstract name or the terminator of a
    // path.
    std::memcpy(unix_address.sun_path + offset, address.name.data(), address.name.size());
    // The length must be exact, because every byte counted belongs to an abstract name. Six
    // characters take seven bytes of sun_path in either form.
    const std::size_t length =
        offsetof(sockaddr_un, sun_path) + offset + address.name.size() + (offset == 0 ? 1 : 0);
    return connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&unix_address),
                    static_cast<socklen_t>(length), deadline);
}

bool tcp_socket_answers(const SocketAddress& address,
                        std::chrono::steady_clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.name.c_str(), std::to_string(address.port).c_str(), &hints, &found) !=
        0) {
        return false;
    }
    bool answered = false;
    for (const addrinfo* each = found; each != nullptr && !answered; each = each->ai_next) {
        // Once the deadline has passed, a later address succeeds only if it connects at once.
        answered = connects(each->ai_family, each->ai_addr, each->ai_addrlen, deadline);
    }
    ::freeaddrinfo(found);
    return answered;
}

} // namespace

bool socket_answers(const SocketAddress& address, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    if (address.kind == SocketAddress::Kind::tcp) {
        return tcp_socket_answers(address, deadline);
    }
    return unix_socket_answers(address, deadline);
}

} // namespace quorvex
