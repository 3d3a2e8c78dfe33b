// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/host_counts.h"

#include "quorvex/testing/wired_form.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace quorvex {
namespace {

using testing_support::WiredForm;

// Checks the mask, network count and host count that the form shows for a class and a number of
// subnet bits. The tests paste a first octet, which sets the class, then move the slider; its
// change reaches the bits field, whose handler computes the results. A class change can also move
// the slider, so the order of these two steps matters. The table covers plain plans, and the
// single tests cover the step from one bit to two, the way back to zero, an octet without a class
// and a change of class.
struct CountCase {
    const char* name;
    std::u32string first_octet;
    int slider;
    std::string mask;
    std::string networks;
    std::string hosts;
    bool report_button;
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class NumberOfHost : public testing::TestWithParam<CountCase> {};

TEST_P(NumberOfHost, WritesMaskNetworksAndHostsForTheClassAndBits) {
    const CountCase& c = GetParam();
    WiredForm w;
    // The octet goes in first: a later change of class could pull the slider down and alter the
    // bits under test.
    w.paste(Field::ip1, c.first_octet);
    w.state.set_slider_position(c.slider);
    EXPECT_EQ(w.mask(), c.mask);
    EXPECT_EQ(w.text(Field::networks), c.networks);
    EXPECT_EQ(w.text(Field::hosts), c.hosts);
    EXPECT_EQ(w.state.flag(Flag::SSCommand1_enabled), c.report_button);
}

// With n subnet bits there are 2^n - 2 networks, or 0 for no bits, and the h host bits left give
// 2^h - 2 hosts, written with a leading blank. For class B with 5 bits, 11 host bits remain: 32 -
// 2 = 30 networks, 2048 - 2 = 2046 hosts, and 248 in the third mask octet. The report button is on
// just for the class C rows that end with at least two bits.
INSTANTIATE_TEST_SUITE_P(
    Plans, NumberOfHost,
    testing::Values(
        CountCase{"c_no_bits", U"192", 0, "255.255.255.0", "0", " 254", false},
        CountCase{"c_one_bit_steps_to_two", U"192", 1, "255.255.255.192", "2", " 62", true},
        CountCase{"c_two_bits", U"200", 2, "255.255.255.192", "2", " 62", true},
        CountCase{"c_three_bits", U"192", 3, "255.255.255.224", "6", " 30", true},
        CountCase{"c_six_bits", U"223", 6, "255.255.255.252", "62", " 2", true},
        CountCase{"b_five_bits", U"128", 5, "255.255.248.0", "30", " 2046", false},
        CountCase{"b_eight_bits", U"172", 8, "255.255.255.0", "254", " 254", false},
        CountCase{"b_fourteen_bits", U"191", 14, "255.255.255.252", "16382", " 2", false},
        CountCase{"a_no_bits", U"10", 0, "255.0.0.0", "0", " 16777214", false},
        CountCase{"a_nine_bits", U"10", 9, "255.255.128.0", "510", " 32766", false},
        CountCase{"a_twenty_two_bits", U"126", 22, "255.255.255.252", "4194302", " 2", false}),
    testing_support::RowName{});

TEST(NumberOfHost, OneBitStepsTheSliderToTwoThroughANestedRun) {
    WiredForm w;
    w.paste(Field::ip1, U"192");
    // Taken after the paste, so that only runs caused by the slider are counted.
    const int runs_before = w.bits_changes;
    w.state.set_slider_position(1);
    // The move to 1 runs the handler, which moves the slider to 2 and so runs it once more.
    EXPECT_EQ(w.bits_changes, runs_before + 2);
    EXPECT_EQ(w.state.slider_position(), 2);
    EXPECT_EQ(w.text(Field::bits), "2");
}

// Only a position of 1 is stepped up to 2; a direct move to 0 is left alone.
TEST(NumberOfHost, FromTwoBitsAMoveToZeroGivesZeroBits) {
    WiredForm w;
    w.paste(Field::ip1, U"192");
    w.state.set_slider_position(2);
    w.state.set_slider_position(0);
    EXPECT_EQ(w.text(Field::bits), "0");
    EXPECT_EQ(w.text(Field::networks), "0");
}

TEST(NumberOfHost, WithoutAClassLeavesMaskAndHostsEmpty) {
    WiredForm w;
    w.paste(Field::ip1, U"0");
    // The mask is the four mask fields joined by dots, so bare dots mean that all four are empty.
    EXPECT_EQ(w.mask(), "...");
    EXPECT_EQ(w.text(Field::networks), "0");
    EXPECT_EQ(w.text(Field::hosts), "");
}

// Ten bits are more than class C has room for, so the slider drops to 6 and the results are
// computed anew: 64 - 2 = 62 networks, and two host bits give 4 - 2 = 2 hosts.
TEST(NumberOfHost, ClassAToClassCAtTenBitsEndsWithSixBitsOfClassC) {
    WiredForm w;
    w.paste(Field::ip1, U"10");
    w.state.set_slider_position(10);
    w.paste(Field::ip1, U"192");
    EXPECT_EQ(w.text(Field::bits), "6");
    EXPECT_EQ(w.mask(), "255.255.255.252");
    EXPECT_EQ(w.text(Field::networks), "62");
    EXPECT_EQ(w.text(Field::hosts), " 2");
}

} // namespace
} // namespace quorvex
