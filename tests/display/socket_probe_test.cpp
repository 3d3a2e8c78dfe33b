// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/display/socket_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvex {
namespace {

using Kind = SocketAddress::Kind;
using std::chrono::milliseconds;

// A socket this test owns, closed at the end.
class Socket {
public:
    explicit Socket(int family, int type = SOCK_STREAM)
        : fd_(::socket(family, type, 0)) {
        EXPECT_GE(fd_, 0) << std::strerror(errno);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { ::close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

std::filesystem::path private_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "socket-probe-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// A Unix socket listening at `name` (in the file system, or abstract), with room for `backlog`
// connections that nobody accepts.
void listen_unix(const Socket& server, const SocketAddress& address, int backlog = 8) {
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::size_t offset = address.kind == Kind::unix_abstract ? 1 : 0;
    std::memcpy(where.sun_path + offset, address.name.data(), address.name.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + address.name.size());
    ASSERT_EQ(::bind(server.fd(), reinterpret_cast<const sockaddr*>(&where), length), 0)
        << std::strerror(errno);
    ASSERT_EQ(::listen(server.fd(), backlog), 0);
}

// A TCP socket bound to a free port of the loopback address; listening if asked.
int loopback_port(const Socket& server, bool listening, int backlog = 8) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(server.fd(), reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
    if (listening) {
        EXPECT_EQ(::listen(server.fd(), backlog), 0);
    }
    socklen_t length = sizeof where;
    EXPECT_EQ(::getsockname(server.fd(), reinterpret_cast<sockaddr*>(&where), &length), 0);
    return ntohs(where.sin_port);
}

TEST(SocketProbe, AUnixSocketAnswersWhileAServerListensOnIt) {
    const std::filesystem::path folder = private_folder();
    const SocketAddress address{Kind::unix_path, (folder / "display").string(), 0};
    EXPECT_FALSE(socket_answers(address)) << "no socket yet";
    {
        const Socket server(AF_UNIX);
        listen_unix(server, address);
        EXPECT_TRUE(socket_answers(address));
    }
    // The server gone, its file is left behind, as a compositor that crashed leaves it.
    EXPECT_TRUE(std::filesystem::exists(address.name));
    EXPECT_FALSE(socket_answers(address));
    std::filesystem::remove_all(folder);
}

TEST(SocketProbe, AFileThatIsNoSocketDoesNotAnswer) {
    const std::filesystem::path folder = private_folder();
    const std::string path = (folder / "display").string();
    std::ofstream(path) << "not a socket\n";
    EXPECT_FALSE(socket_answers({Kind::unix_path, path, 0}));
    std::filesystem::remove_all(folder);
}

TEST(SocketProbe, AnAbstractSocketAnswersWhileAServerListensOnIt) {
    // Unique to this process, so that two runs at once do not meet.
    const SocketAddress address{Kind::unix_abstract,
                                "/quorvex-socket-probe-test/" + std::to_string(::getpid()), 0};
    EXPECT_FALSE(socket_answers(address));
    const Socket server(AF_UNIX);
    listen_unix(server, address);
    EXPECT_TRUE(socket_answers(address));
    // The same name in the file system is another socket.
    EXPECT_FALSE(socket_answers({Kind::unix_path, address.name, 0}));
}

TEST(SocketProbe, AUnixServerWithAFullBacklogStillAnswers) {
    const std::filesystem::path folder = private_folder();
    const SocketAddress address{Kind::unix_path, (folder / "busy").string(), 0};
    const Socket server(AF_UNIX);
    listen_unix(server, address, 0);
    // Connections nobody accepts fill the backlog.
    std::vector<std::unique_ptr<Socket>> waiting;
    for (int i = 0; i < 4; ++i) {
        waiting.push_back(std::make_unique<Socket>(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK));
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::strcpy(where.sun_path, address.name.c_str());
        ::connect(waiting.back()->fd(), reinterpret_cast<const sockaddr*>(&where), sizeof where);
    }
    EXPECT_TRUE(socket_answers(address));
    std::filesystem::remove_all(folder);
}

TEST(SocketProbe, ATcpPortAnswersWhileAServerListensOnIt) {
    const Socket server(AF_INET);
    const int port = loopback_port(server, true);
    EXPECT_TRUE(socket_answers({Kind::tcp, "127.0.0.1", port}));
    const Socket closed(AF_INET);
    EXPECT_FALSE(socket_answers({Kind::tcp, "127.0.0.1", loopback_port(closed, false)}));
}

TEST(SocketProbe, AHostNameThatDoesNotResolveDoesNotAnswer) {
    // ".invalid" never resolves (RFC 2606).
    EXPECT_FALSE(socket_answers({Kind::tcp, "display.invalid", 6000}));
}

TEST(SocketProbe, ATcpServerThatTakesNoConnectionIsGivenUpAfterThePatience) {
    // A listening port whose backlog is full drops new connections without an answer, as a host
    // out of reach does: the connect would wait for the system's own limit.
    const Socket server(AF_INET);
    const int port = loopback_port(server, true, 0);
    std::vector<std::unique_ptr<Socket>> waiting;
    for (int i = 0; i < 4; ++i) {
        waiting.push_back(std::make_unique<Socket>(AF_INET, SOCK_STREAM | SOCK_NONBLOCK));
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        where.sin_port = htons(static_cast<std::uint16_t>(port));
        ::connect(waiting.back()->fd(), reinterpret_cast<const sockaddr*>(&where), sizeof where);
    }
    const milliseconds patience(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(socket_answers({Kind::tcp, "127.0.0.1", port}, patience));
    const auto waited =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(waited, patience - milliseconds(10));
    EXPECT_LT(waited, patience * 10) << "the connect was not bounded";
}

} // namespace
} // namespace quorvex
