// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/print/cups_printer.h"

#include "quorvex/testing/named_rows.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quorvex {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Points libcups at a socket in a private directory, so no real print server is involved.
class CupsPrinterWithoutServer : public testing::Test {
protected:
    QTemporaryDir dir;
    std::string socket_path = dir.filePath(QStringLiteral("cups.sock")).toStdString();

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cupsSetServer(socket_path.c_str());
    }
    void TearDown() override { cupsSetServer(nullptr); }

    // A server that takes connections and never answers, like a hung one.
    int listen_without_answering() { return listen_on(socket_path); }

public:
    static int listen_on(const std::string& socket_path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(fd, 8), 0);
        return fd;
    }
};

TEST_F(CupsPrinterWithoutServer, SaysAtOnceThatTheServerIsNotRunning) {
    CupsReportPrinter printer;
    const auto start = Clock::now();
    const PrintResult result = printer.print(U"a line\r\n");
    EXPECT_LT(Clock::now() - start, milliseconds(1000));
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error,
              "The print server is not running or cannot be reached. Nothing was printed.");
}

TEST_F(CupsPrinterWithoutServer, GivesUpOnAServerThatNeverAnswersAfterItsPatience) {
    const int server = listen_without_answering();
    CupsReportPrinter printer(milliseconds(600));
    const auto start = Clock::now();
    const PrintResult result = printer.print(U"a line\r\n");
    const auto waited = Clock::now() - start;
    ::close(server);
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error, "The print server did not answer in time. Nothing was printed.");
    EXPECT_GE(waited, milliseconds(600));
    // libcups waits a whole second before it first asks whether to go on.
    EXPECT_LT(waited, milliseconds(600 + 1500));
}

// --- A server with no default printer, and what it does when asked for its printers. ---

// What the server does once it has said that it has no default printer.
enum class Afterwards {
    goes_away,        // closes the connection and its socket, like a scheduler that stopped
    never_answers,    // reads the next request and stands still, like a hung one
    says_it_has_none, // answers every request "not found", like CUPS without printers
    refuses_the_list, // answers the next request "forbidden", like a policy that hides them
};

// Answers through one connection as a print server would, on a thread of its own: its first
// request (libcups's question for the default printer) is answered "not found"; then it does
// what `afterwards` says until the client closes the connection.
class ServerWithoutDefault {
public:
    ServerWithoutDefault(const std::string& socket_path, Afterwards afterwards)
        : socket_path_(socket_path)
        , listener_(CupsPrinterWithoutServer::listen_on(socket_path))
        , thread_([this, afterwards] { serve(afterwards); }) {}
    ~ServerWithoutDefault() { finish(); }
    // Waits until the client has closed the connection; returns how many requests it sent.
    int finish() {
        if (thread_.joinable()) {
            thread_.join();
        }
        close_listener();
        return requests_;
    }

private:
    std::string socket_path_;
    int listener_;
    int requests_ = 0;
    std::thread thread_;

    void close_listener() {
        if (listener_ >= 0) {
            ::close(listener_);
            ::unlink(socket_path_.c_str());
            listener_ = -1;
        }
    }

    // Bounded, so that a client that never comes cannot hold the test.
    static bool readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 30000) == 1;
    }

    // One HTTP request with its IPP body; nothing when the client closed the connection.
    static std::optional<std::string> read_request(int fd) {
        std::string bytes;
        char chunk[4096];
        std::size_t header_end = std::string::npos;
        std::size_t length = 0;
        bool continued = false;
        for (;;) {
            if (header_end == std::string::npos) {
                header_end = bytes.find("\r\n\r\n");
                if (header_end != std::string::npos) {
                    std::string header = bytes.substr(0, header_end);
                    std::transform(header.begin(), header.end(), header.begin(),
                                   [](unsigned char c) { return std::tolower(c); });
                    const std::size_t field = header.find("content-length:");
                    length = field != std::string::npos
                                 ? std::strtoul(header.c_str() + field + 15, nullptr, 10)
                                 : 0;
                    if (header.find("expect: 100-continue") != std::string::npos && !continued) {
                        const char go_on[] = "HTTP/1.1 100 Continue\r\n\r\n";
                        (void)!::write(fd, go_on, sizeof go_on - 1);
                        continued = true;
                    }
                }
            }
            if (header_end != std::string::npos && bytes.size() >= header_end + 4 + length) {
                return bytes.substr(header_end + 4, length);
            }
            if (!readable(fd)) {
                return std::nullopt;
            }
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got <= 0) {
                return std::nullopt;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
    }

    static ssize_t append(void* to, ipp_uchar_t* data, size_t size) {
        static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(data), size);
        return static_cast<ssize_t>(size);
    }

    static void answer(int fd, const std::string& request, ipp_status_t status) {
        ipp_t* response = ippNew();
        ippSetVersion(response, 2, 0);
        ippSetStatusCode(response, status);
        const auto byte = [&](std::size_t i) {
            return i < request.size() ? static_cast<unsigned char>(request[i]) : 0;
        };
        ippSetRequestId(response, (byte(4) << 24) | (byte(5) << 16) | (byte(6) << 8) | byte(7));
        ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr,
                     "utf-8");
        ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language",
                     nullptr, "en");
        std::string body;
        ippWriteIO(&body, append, 1, nullptr, response);
        ippDelete(response);
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                                  "Content-Length: " +
                                  std::to_string(body.size()) + "\r\n\r\n" + body;
        (void)!::write(fd, reply.data(), reply.size());
    }

    void serve(Afterwards afterwards) {
        if (!readable(listener_)) {
            return;
        }
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        for (std::optional<std::string> request; (request = read_request(client));) {
            ++requests_;
            if (requests_ == 1 || afterwards == Afterwards::says_it_has_none) {
                answer(client, *request, IPP_STATUS_ERROR_NOT_FOUND);
            } else if (afterwards == Afterwards::refuses_the_list) {
                answer(client, *request, IPP_STATUS_ERROR_FORBIDDEN);
            } else if (afterwards == Afterwards::never_answers) {
                continue; // read on until the client gives up and closes
            }
            if (afterwards == Afterwards::goes_away) {
                break;
            }
        }
        ::close(client);
        if (afterwards == Afterwards::goes_away) {
            close_listener();
        }
    }
};

struct WithoutDefaultCase {
    const char* name;
    Afterwards afterwards;
    int requests; // that reach the server: the question for the default and the one for printers
    std::string message_start; // the whole message but for libcups's reason, if it gives one
};
void PrintTo(const WithoutDefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CupsPrinterAskingForPrinters : public CupsPrinterWithoutServer,
                                     public testing::WithParamInterface<WithoutDefaultCase> {
protected:
    // No default printer of the environment's in the way: libcups would ask for that one.
    void SetUp() override {
        CupsPrinterWithoutServer::SetUp();
        for (const char* name : {"LPDEST", "PRINTER"}) {
            if (const char* value = std::getenv(name)) {
                saved.emplace_back(name, value);
            }
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        CupsPrinterWithoutServer::TearDown();
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

// When the list of printers does not come, the message says that the server did not answer, and
// never that no printer is installed.
TEST_P(CupsPrinterAskingForPrinters, SaysWhatTheServerAnswered) {
    const milliseconds patience(600);
    ServerWithoutDefault server(socket_path, GetParam().afterwards);
    const auto start = Clock::now();
    const PrintResult result = CupsReportPrinter(patience).print(U"a line\r\n");
    const auto waited = Clock::now() - start;
    const int requests = server.finish();
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(requests, GetParam().requests);
    EXPECT_EQ(result.error.substr(0, GetParam().message_start.size()), GetParam().message_start)
        << result.error;
    EXPECT_TRUE(result.error.ends_with(" Nothing was printed.")) << result.error;
    // libcups waits a whole second before it first asks whether to go on.
    EXPECT_LT(waited, patience + milliseconds(1500));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, CupsPrinterAskingForPrinters,
    testing::Values(
        WithoutDefaultCase{"ThatGoesAway", Afterwards::goes_away, 1,
                           "The print server did not answer when asked for its printers ("},
        WithoutDefaultCase{"ThatNeverAnswers", Afterwards::never_answers, 2,
                           "The print server did not answer in time."},
        WithoutDefaultCase{"ThatHasNone", Afterwards::says_it_has_none, 2,
                           "No printer is installed."},
        WithoutDefaultCase{"ThatRefusesTheList", Afterwards::refuses_the_list, 2,
                           "The print server could not list its printers ("}),
    testing_support::RowName{});

} // namespace
} // namespace quorvex
