// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/print/cups_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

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
    int listen_without_answering() {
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

} // namespace
} // namespace quorvex
