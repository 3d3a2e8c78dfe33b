// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/subnet_report.h"
#include "quorvex/version.h"

#include "quorvex/testing/wired_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace quorvex {
namespace {

using testing_support::WiredForm;

// A class C plan typed as the user would: the first octet, then the other octets, then the slider.
struct ReportFixture {
    WiredForm w;
    // Percentages in the order in which the last build() reported them.
    std::vector<double> progress;

    // The first octet goes first because the class derived from it sets the mask and the slider's
    // maximum. The slider comes last, since its position decides the subnet bits and a position
    // above the maximum is pulled down.
    ReportFixture(const std::u32string& ip1, const std::u32string& ip2, const std::u32string& ip3,
                  const std::u32string& ip4, int slider) {
        w.paste(Field::ip1, ip1);
        w.state.set_text(Field::ip2, ip2);
        w.state.set_text(Field::ip3, ip3);
        w.state.set_text(Field::ip4, ip4);
        w.state.set_slider_position(slider);
    }
    std::string build() {
        // Makes the list describe one build, even when a test builds twice on the same form.
        progress.clear();
        // The callback fills the member while the report is being built, so progress can be
        // inspected as soon as build() returns.
        build_subnet_report(w.state, [this](double p) { progress.push_back(p); });
        return w.text(Field::txtList);
    }
};

// Two bits split the last octet into four blocks of 64, and the first and last block are left out,
// which gives 2 networks. Each has 64 - 2 = 62 hosts: block 64 to 127 loses its network address 64
// and broadcast address 127, leaving 65 to 126. The host count has a blank in front, the network
// count has none. The version macro must be a string literal, because it is joined to its
// neighbours at compile time.
const std::string two_bits_report =
    "************************************************************************\r\n"
    "        Quorvex " QUORVEX_VERSION "B      by the Quorvex developers\r\n"
    "************************************************************************\r\n"
    "IP Address          \t192.168.1.\r\n"
    "Subnet Mask         \t255.255.255.192\r\n"
    "Number of Networks  \t2\r\n"
    "Hosts per Network   \t 62\r\n"
    "************************************************************************\r\n"
    "         IP ranges for each SubNet                              \r\n"
    "************************************************************************\r\n"
    "\r\n"
    "SubNet  1:    192.168.1.65\tto\t192.168.1.126\r\n"
    "SubNet  2:    192.168.1.129\tto\t192.168.1.190\r\n"
    "************************************************************************\r\n"
    "Note:  The all zeros and all ones subnet can be used with some routers.  Check your "
    "documentation.";

// Three bits give blocks of 32, so subnet n runs from 32n + 1 to 32n + 30. For n = 6 that is 193
// to 222, and the block from 224 up is left out. The mask's last octet is 256 - 32 = 224.
const std::string three_bits_report =
    "************************************************************************\r\n"
    "        Quorvex " QUORVEX_VERSION "B      by the Quorvex developers\r\n"
    "************************************************************************\r\n"
    "IP Address          \t200.1.2.7\r\n"
    "Subnet Mask         \t255.255.255.224\r\n"
    "Number of Networks  \t6\r\n"
    "Hosts per Network   \t 30\r\n"
    "************************************************************************\r\n"
    "         IP ranges for each SubNet                              \r\n"
    "************************************************************************\r\n"
    "\r\n"
    "SubNet  1:    200.1.2.33\tto\t200.1.2.62\r\n"
    "SubNet  2:    200.1.2.65\tto\t200.1.2.94\r\n"
    "SubNet  3:    200.1.2.97\tto\t200.1.2.126\r\n"
    "SubNet  4:    200.1.2.129\tto\t200.1.2.158\r\n"
    "SubNet  5:    200.1.2.161\tto\t200.1.2.190\r\n"
    "SubNet  6:    200.1.2.193\tto\t200.1.2.222\r\n"
    "************************************************************************\r\n"
    "Note:  The all zeros and all ones subnet can be used with some routers.  Check your "
    "documentation.";

// Six bits give blocks of 4, with two hosts in each: subnet n holds 4n + 1 and 4n + 2, ending with
// 249 and 250 for n = 62. The number is not padded, so from SubNet 10 on the addresses start one
// column further right.
const std::string six_bits_report =
    "************************************************************************\r\n"
    "        Quorvex " QUORVEX_VERSION "B      by the Quorvex developers\r\n"
    "************************************************************************\r\n"
    "IP Address          \t223.0.0.\r\n"
    "Subnet Mask         \t255.255.255.252\r\n"
    "Number of Networks  \t62\r\n"
    "Hosts per Network   \t 2\r\n"
    "************************************************************************\r\n"
    "         IP ranges for each SubNet                              \r\n"
    "************************************************************************\r\n"
    "\r\n"
    "SubNet  1:    223.0.0.5\tto\t223.0.0.6\r\n"
    "SubNet  2:    223.0.0.9\tto\t223.0.0.10\r\n"
    "SubNet  3:    223.0.0.13\tto\t223.0.0.14\r\n"
    "SubNet  4:    223.0.0.17\tto\t223.0.0.18\r\n"
    "SubNet  5:    223.0.0.21\tto\t223.0.0.22\r\n"
    "SubNet  6:    223.0.0.25\tto\t223.0.0.26\r\n"
    "SubNet  7:    223.0.0.29\tto\t223.0.0.30\r\n"
    "SubNet  8:    223.0.0.33\tto\t223.0.0.34\r\n"
    "SubNet  9:    223.0.0.37\tto\t223.0.0.38\r\n"
    "SubNet  10:    223.0.0.41\tto\t223.0.0.42\r\n"
    "SubNet  11:    223.0.0.45\tto\t223.0.0.46\r\n"
    "SubNet  12:    223.0.0.49\tto\t223.0.0.50\r\n"
    "SubNet  13:    223.0.0.53\tto\t223.0.0.54\r\n"
    "SubNet  14:    223.0.0.57\tto\t223.0.0.58\r\n"
    "SubNet  15:    223.0.0.61\tto\t223.0.0.62\r\n"
    "SubNet  16:    223.0.0.65\tto\t223.0.0.66\r\n"
    "SubNet  17:    223.0.0.69\tto\t223.0.0.70\r\n"
    "SubNet  18:    223.0.0.73\tto\t223.0.0.74\r\n"
    "SubNet  19:    223.0.0.77\tto\t223.0.0.78\r\n"
    "SubNet  20:    223.0.0.81\tto\t223.0.0.82\r\n"
    "SubNet  21:    223.0.0.85\tto\t223.0.0.86\r\n"
    "SubNet  22:    223.0.0.89\tto\t223.0.0.90\r\n"
    "SubNet  23:    223.0.0.93\tto\t223.0.0.94\r\n"
    "SubNet  24:    223.0.0.97\tto\t223.0.0.98\r\n"
    "SubNet  25:    223.0.0.101\tto\t223.0.0.102\r\n"
    "SubNet  26:    223.0.0.105\tto\t223.0.0.106\r\n"
    "SubNet  27:    223.0.0.109\tto\t223.0.0.110\r\n"
    "SubNet  28:    223.0.0.113\tto\t223.0.0.114\r\n"
    "SubNet  29:    223.0.0.117\tto\t223.0.0.118\r\n"
    "SubNet  30:    223.0.0.121\tto\t223.0.0.122\r\n"
    "SubNet  31:    223.0.0.125\tto\t223.0.0.126\r\n"
    "SubNet  32:    223.0.0.129\tto\t223.0.0.130\r\n"
    "SubNet  33:    223.0.0.133\tto\t223.0.0.134\r\n"
    "SubNet  34:    223.0.0.137\tto\t223.0.0.138\r\n"
    "SubNet  35:    223.0.0.141\tto\t223.0.0.142\r\n"
    "SubNet  36:    223.0.0.145\tto\t223.0.0.146\r\n"
    "SubNet  37:    223.0.0.149\tto\t223.0.0.150\r\n"
    "SubNet  38:    223.0.0.153\tto\t223.0.0.154\r\n"
    "SubNet  39:    223.0.0.157\tto\t223.0.0.158\r\n"
    "SubNet  40:    223.0.0.161\tto\t223.0.0.162\r\n"
    "SubNet  41:    223.0.0.165\tto\t223.0.0.166\r\n"
    "SubNet  42:    223.0.0.169\tto\t223.0.0.170\r\n"
    "SubNet  43:    223.0.0.173\tto\t223.0.0.174\r\n"
    "SubNet  44:    223.0.0.177\tto\t223.0.0.178\r\n"
    "SubNet  45:    223.0.0.181\tto\t223.0.0.182\r\n"
    "SubNet  46:    223.0.0.185\tto\t223.0.0.186\r\n"
    "SubNet  47:    223.0.0.189\tto\t223.0.0.190\r\n"
    "SubNet  48:    223.0.0.193\tto\t223.0.0.194\r\n"
    "SubNet  49:    223.0.0.197\tto\t223.0.0.198\r\n"
    "SubNet  50:    223.0.0.201\tto\t223.0.0.202\r\n"
    "SubNet  51:    223.0.0.205\tto\t223.0.0.206\r\n"
    "SubNet  52:    223.0.0.209\tto\t223.0.0.210\r\n"
    "SubNet  53:    223.0.0.213\tto\t223.0.0.214\r\n"
    "SubNet  54:    223.0.0.217\tto\t223.0.0.218\r\n"
    "SubNet  55:    223.0.0.221\tto\t223.0.0.222\r\n"
    "SubNet  56:    223.0.0.225\tto\t223.0.0.226\r\n"
    "SubNet  57:    223.0.0.229\tto\t223.0.0.230\r\n"
    "SubNet  58:    223.0.0.233\tto\t223.0.0.234\r\n"
    "SubNet  59:    223.0.0.237\tto\t223.0.0.238\r\n"
    "SubNet  60:    223.0.0.241\tto\t223.0.0.242\r\n"
    "SubNet  61:    223.0.0.245\tto\t223.0.0.246\r\n"
    "SubNet  62:    223.0.0.249\tto\t223.0.0.250\r\n"
    "************************************************************************\r\n"
    "Note:  The all zeros and all ones subnet can be used with some routers.  Check your "
    "documentation.";

// The fourth octet is empty, yet the dot before it is still written. Progress has one call for the
// start and one per subnet: 0, 50, 100.
TEST(SubnetReport, TwoBitsListsTwoSubnetsAndAnAddressEndingInADotWithoutFourthOctet) {
    ReportFixture f(U"192", U"168", U"1", U"", 2);
    EXPECT_EQ(f.build(), two_bits_report);
    EXPECT_EQ(f.progress, (std::vector<double>{0, 50, 100}));
}

// The 7 appears in the address line, while the subnet ranges are the same as they would be without
// it.
TEST(SubnetReport, ThreeBitsListsSixSubnetsAndShowsTheFourthOctetInTheAddressOnly) {
    ReportFixture f(U"200", U"1", U"2", U"7", 3);
    EXPECT_EQ(f.build(), three_bits_report);
    // Stops the test here if the count is wrong, since front(), back() and the index below need a
    // filled vector. Seven is the starting call plus six subnets.
    ASSERT_EQ(f.progress.size(), 7u);
    EXPECT_EQ(f.progress.front(), 0);
    // One sixth of 100 has no exact double, so a few rounding steps are allowed; the last value
    // must still be exactly 100.
    EXPECT_DOUBLE_EQ(f.progress[1], 100.0 / 6);
    EXPECT_EQ(f.progress.back(), 100);
}

TEST(SubnetReport, SixBitsListsSixtyTwoSubnetsWithProgressRisingToExactlyHundred) {
    ReportFixture f(U"223", U"0", U"0", U"", 6);
    EXPECT_EQ(f.build(), six_bits_report);
    // One starting call plus 62 subnets.
    ASSERT_EQ(f.progress.size(), 63u);
    for (std::size_t i = 1; i < f.progress.size(); ++i) {
        // Strictly greater, so a repeated percentage fails as well.
        EXPECT_GT(f.progress[i], f.progress[i - 1]);
    }
    // Compared exactly: a running sum of 62 rounded steps could end slightly beside 100.
    EXPECT_EQ(f.progress.back(), 100);
}

TEST(SubnetReport, BuiltTwiceGivesOneReportReplacingWhatTheBoxHeld) {
    ReportFixture f(U"192", U"168", U"1", U"", 2);
    // Stands for text the user left in the box; none of it may survive the build.
    f.w.state.set_text(Field::txtList, U"typed by the user");
    // The result is dropped on purpose. This run leaves a full report in the box for the next one
    // to replace.
    f.build();
    EXPECT_EQ(f.build(), two_bits_report);
}

// Looks into the box from inside the callback, which works because the report is written there
// piece by piece between progress calls.
TEST(SubnetReport, ProgressZeroComesOnceTheHeaderStandsAndEachLineAfterItsProgress) {
    ReportFixture f(U"192", U"168", U"1", U"", 2);
    std::vector<std::size_t> lines_at_progress;
    build_subnet_report(f.w.state, [&](double) {
        // Fetched afresh at each call, because the text changes between calls.
        const std::u32string& box = f.w.state.text(Field::txtList);
        // Line feeds are counted because each CRLF holds exactly one. At 100 the count is 11: the
        // eleventh line end is the one that makes the empty line above SubNet 1, and the one after
        // that subnet's text has not been written yet.
        lines_at_progress.push_back(std::count(box.begin(), box.end(), U'\n'));
    });
    // Ten header lines, then one more line per subnet, each written after its progress call.
    EXPECT_EQ(lines_at_progress, (std::vector<std::size_t>{10, 10, 11}));
}

TEST(SubnetReport, AMebibyteOfBlanksAfterTheFirstOctetIsCopiedIntoEveryLineInLinearTime) {
    // Blanks are skipped when the octet is read, so this is still class C; the report repeats
    // the octet as typed in the address line and twice in each of its 62 subnet lines.
    const std::size_t blanks = 1 << 20;
    // The same plan without padding gives the base size, so the expected length need not be
    // counted by hand.
    ReportFixture plain(U"192", U"1", U"1", U"", 6);
    const std::size_t plain_size = plain.build().size();
    ReportFixture padded(U"192" + std::u32string(blanks, U' '), U"1", U"1", U"", 6);
    // Started after the fixture is set up, so typing the padded octet is not part of the measured
    // time.
    const auto start = std::chrono::steady_clock::now();
    // Calls the builder directly, since build() would add the conversion of the whole text to a
    // std::string.
    build_subnet_report(padded.w.state, [](double) {});
    const auto took = std::chrono::steady_clock::now() - start;
    // A reference, as the text is about 131 million characters of four bytes each.
    const std::u32string& report = padded.w.state.text(Field::txtList);
    // The octet appears once in the address line and twice in each of 62 subnet lines, so 125
    // copies of the padding are added.
    EXPECT_EQ(report.size(), plain_size + (1 + 2 * 62) * blanks);
    const std::u32string octet = U"192" + std::u32string(blanks, U' ');
    // Covers the last subnet line, the closing rule and the note, which shows that the padding is
    // kept in both addresses and that the end was not cut off.
    const std::u32string tail =
        U"SubNet  62:    " + octet + U".1.1.249\tto\t" + octet + U".1.1.250\r\n" +
        std::u32string(72, U'*') +
        U"\r\nNote:  The all zeros and all ones subnet can be used with some "
        U"routers.  Check your documentation.";
    ASSERT_GT(report.size(), tail.size());
    // A plain true or false, so a failure does not print megabytes of text as comparing the
    // strings would.
    EXPECT_TRUE(report.ends_with(tail));
    // Copying the whole text for every line took half a minute here; appending takes a second.
    EXPECT_LT(took, std::chrono::seconds(15));
}

} // namespace
} // namespace quorvex
