// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/entry_events.h"

#include "quorvex/form_state.h"
#include "quorvex/subnet_report.h"
#include "quorvex/testing/named_rows.h"
#include "quorvex/testing/wired_form.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorvex {
namespace {

// The record with the window's handlers, and the focus moves they ask for.
using Entry = testing_support::WiredForm;

// A dot counts only at the end, and the length must be exactly three: "1.23" and "1922" both have
// four characters and no final dot, so neither is complete.
TEST(EntryEvents, CompletionIsThreeCharactersOrAFinalDot) {
    EXPECT_FALSE(is_complete_octet(U""));
    EXPECT_FALSE(is_complete_octet(U"12"));
    EXPECT_FALSE(is_complete_octet(U"1.23"));
    EXPECT_FALSE(is_complete_octet(U"1922"));
    EXPECT_TRUE(is_complete_octet(U"192"));
    EXPECT_TRUE(is_complete_octet(U"1."));
    EXPECT_TRUE(is_complete_octet(U"."));
    // Length is counted in char32_t code points. Each of these characters would take two units in
    // UTF-16, yet three of them still make a complete octet.
    EXPECT_TRUE(is_complete_octet(U"\U0001F600\U0001F600\U0001F600"));
}

TEST(EntryEvents, EveryKeystrokeOfTheFirstOctetReclassifiesAndClearsTheRest) {
    Entry e;
    e.state.set_text(Field::ip4, U"9");
    e.state.set_text(Field::txtList, U"old report");
    // Two characters without a final dot leave the octet incomplete, so the class is worked out
    // but the focus stays.
    e.type(Field::ip1, U"19");
    EXPECT_EQ(e.text(Field::class_), "1");
    EXPECT_TRUE(e.focus_moves.empty());
    e.state.set_text(Field::ip2, U"5");
    // Typing adds to what the box holds: 19 and 2 make 192, which changes the class code from 1 to
    // 3 and, as the third character, completes the octet.
    e.type(Field::ip1, U"2");
    EXPECT_EQ(e.text(Field::class_), "3");
    EXPECT_EQ(e.focus_moves, std::vector<Field>{Field::ip2});
    EXPECT_EQ(e.text(Field::ip2), "");
    EXPECT_EQ(e.text(Field::txtList), "");
    EXPECT_EQ(e.text(Field::ip4), "9"); // the fourth octet is never cleared
}

struct FirstOctetChange {
    const char* name;
    std::u32string first_octet; // what the first octet holds after the change
};
void PrintTo(const FirstOctetChange& c, std::ostream* os) {
    *os << c.name;
}

class EveryFirstOctetChange : public testing::TestWithParam<FirstOctetChange> {};

// Whatever the first octet becomes, the second and third octets and the report are cleared;
// the fourth octet stays.
TEST_P(EveryFirstOctetChange, ClearsTheSecondAndThirdOctetsAndTheReport) {
    Entry e;
    // Starts from a form with a report and filled octets; without them the checks for emptiness
    // below would pass even if nothing were cleared.
    ASSERT_FALSE(e.class_c_report(2).empty());
    e.state.set_text(Field::ip4, U"9");
    ASSERT_EQ(e.text(Field::ip3), "1");
    e.paste(Field::ip1, GetParam().first_octet);
    EXPECT_EQ(e.text(Field::ip2), "");
    EXPECT_EQ(e.text(Field::ip3), "");
    EXPECT_EQ(e.text(Field::txtList), "");
    EXPECT_EQ(e.text(Field::ip4), "9");
}

// Each value replaces the whole first octet. The rows mix complete and incomplete texts, accepted
// and refused numbers and an empty box, because the clearing must depend on none of these.
INSTANTIATE_TEST_SUITE_P(Changes, EveryFirstOctetChange,
                         testing::Values(FirstOctetChange{"another_class_c", U"200"},
                                         FirstOctetChange{"a_digit_less", U"19"},
                                         FirstOctetChange{"a_digit_more", U"1921"},
                                         FirstOctetChange{"a_final_dot", U"20."},
                                         FirstOctetChange{"class_b", U"150"},
                                         FirstOctetChange{"loopback", U"127"},
                                         FirstOctetChange{"class_d", U"230"},
                                         FirstOctetChange{"emptied", U""}),
                         testing_support::RowName{});

TEST(EntryEvents, ATypedDotIsRemovedAndTheFocusMovesOn) {
    Entry e;
    e.type(Field::ip1, U"10.");
    EXPECT_EQ(e.text(Field::ip1), "10");
    EXPECT_EQ(e.text(Field::class_), "1");
    EXPECT_TRUE(e.state.flag(Flag::ip2_read_only));
    // Taking the dot out changes the text a second time, yet the full list shows that the focus
    // moved just once.
    EXPECT_EQ(e.focus_moves, std::vector<Field>{Field::ip2});

    // Class A has locked the second octet, so it is unlocked here to let the next keys in.
    e.state.set_flag(Flag::ip2_read_only, false);
    e.type(Field::ip2, U"12.");
    EXPECT_EQ(e.text(Field::ip2), "12");
    EXPECT_EQ(e.focus_moves.back(), Field::ip3);
}

TEST(EntryEvents, APastedRunOfDotsLosesThemAll) {
    Entry e;
    e.state.set_text(Field::ip3, U"7...");
    EXPECT_EQ(e.text(Field::ip3), "7");
    EXPECT_EQ(e.focus_moves.back(), Field::ip4);
    // The class is that of the text without its dots: "192.." is cut to 192, which gives code 3.
    e.state.set_text(Field::ip1, U"192..");
    EXPECT_EQ(e.text(Field::ip1), "192");
    EXPECT_EQ(e.text(Field::class_), "3");
}

// One change of a middle octet and its expected result. The octet must be ip2 or ip3, since the
// test takes ip4 as the next box for anything other than ip2.
struct MiddleOctetDots {
    const char* name;
    Field octet;
    std::u32string before;  // what the octet holds before the change
    std::u32string changed; // what it holds after one change (a keystroke or paste)
    std::string kept;
    bool focus_moves_on;
};
void PrintTo(const MiddleOctetDots& c, std::ostream* os) {
    *os << c.name;
}

class MiddleOctetDotsTest : public testing::TestWithParam<MiddleOctetDots> {};

// A second or third octet that would hold nothing but dots is left empty and keeps the focus, so
// the digits typed next land in it; a dot after digits still completes the octet.
TEST_P(MiddleOctetDotsTest, LeaveTheOctetWithoutItsDotsAndMoveOnOnlyAfterDigits) {
    const MiddleOctetDots& row = GetParam();
    Entry e;
    // Gives the form class code 2, so that the last check can show that the change left the class
    // alone.
    e.type(Field::ip1, U"172");
    e.state.set_text(row.octet, row.before);
    // Drops the move that completing 172 caused, so that only moves made by the change under test
    // are compared.
    e.focus_moves.clear();
    e.state.set_text(row.octet, row.changed);
    EXPECT_EQ(e.text(row.octet), row.kept);
    const Field next = row.octet == Field::ip2 ? Field::ip3 : Field::ip4;
    // The whole list is compared, so a second move would fail the row just as a missing one would.
    EXPECT_EQ(e.focus_moves, row.focus_moves_on ? std::vector<Field>{next} : std::vector<Field>{});
    EXPECT_EQ(e.text(Field::class_), "2"); // nothing but the octet itself changed
}

// A blank is not a dot, so " ." keeps its blank and moves on. Only dots at the end are removed:
// ".5." becomes ".5" with its leading dot intact.
INSTANTIATE_TEST_SUITE_P(
    Rows, MiddleOctetDotsTest,
    testing::Values(MiddleOctetDots{"dot_typed_into_empty_ip2", Field::ip2, U"", U".", "", false},
                    MiddleOctetDots{"dot_typed_into_empty_ip3", Field::ip3, U"", U".", "", false},
                    MiddleOctetDots{"two_dots_pasted", Field::ip2, U"", U"..", "", false},
                    MiddleOctetDots{"three_dots_pasted", Field::ip3, U"", U"...", "", false},
                    MiddleOctetDots{"dot_replacing_the_digits", Field::ip2, U"16", U".", "", false},
                    MiddleOctetDots{"dot_after_digits", Field::ip2, U"12", U"12.", "12", true},
                    MiddleOctetDots{"dots_after_a_digit", Field::ip3, U"", U"5..", "5", true},
                    MiddleOctetDots{"blank_and_dot", Field::ip2, U"", U" .", " ", true},
                    MiddleOctetDots{"dot_inside", Field::ip3, U"", U".5.", ".5", true}),
    testing_support::RowName{});

TEST(EntryEvents, ALoneDotInTheFirstOrFourthOctetIsHandledAsAnyFinalDot) {
    Entry e;
    e.type(Field::ip1, U".");
    EXPECT_EQ(e.text(Field::ip1), "");
    EXPECT_EQ(e.focus_moves, std::vector<Field>{Field::ip2}); // the first octet still moves on
    EXPECT_TRUE(e.state.flag(Flag::ip4_read_only));           // the empty octet is refused silently

    // A fresh form is needed because the first one already has its fourth octet locked, so the
    // flag would show nothing there.
    Entry fourth;
    fourth.type(Field::ip4, U".");
    EXPECT_EQ(fourth.text(Field::ip4), "");
    EXPECT_TRUE(fourth.state.flag(Flag::ip4_read_only)); // completing it ran the class rules
}

// The expected fourth octet is empty in each row, because the class rules have locked that box
// before its digit arrives.
struct TypedAddress {
    const char* name;
    std::u32string keys;
    std::string ip1, ip2, ip3, ip4;
    std::string class_code;
};
void PrintTo(const TypedAddress& c, std::ostream* os) {
    *os << c.name;
}

class TypedAddressTest : public testing::TestWithParam<TypedAddress> {};

// A whole address typed with its dots, key by key, gives each octet its own box.
TEST_P(TypedAddressTest, FillsOneOctetABox) {
    const TypedAddress& row = GetParam();
    Entry e;
    e.type_at_focus(Field::ip1, row.keys);
    EXPECT_EQ(e.text(Field::ip1), row.ip1);
    EXPECT_EQ(e.text(Field::ip2), row.ip2);
    EXPECT_EQ(e.text(Field::ip3), row.ip3);
    EXPECT_EQ(e.text(Field::ip4), row.ip4);
    EXPECT_EQ(e.text(Field::class_), row.class_code);
    EXPECT_TRUE(e.state.flag(Flag::ip4_read_only));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedAddressTest,
    testing::Values(TypedAddress{"class_a", U"10.1.2.3", "10", "", "", "", "1"},
                    TypedAddress{"class_b", U"172.16.5.0", "172", "16", "5", "", "2"},
                    TypedAddress{"class_c", U"192.168.1.0", "192", "168", "1", "", "3"},
                    TypedAddress{"class_c_short_octets", U"200.1.2.3", "200", "1", "2", "", "3"}),
    testing_support::RowName{});

TEST(EntryEvents, AClassCAddressTypedWithItsDotsGivesAReportOnThatNetwork) {
    Entry e;
    e.type_at_focus(Field::ip1, U"192.168.1.0");
    // Three subnet bits leave five host bits, so subnets are 32 addresses apart. The first listed
    // starts at 32, and its hosts run from 33 to 62, with 63 left as its broadcast address.
    e.state.set_slider_position(3);
    build_subnet_report(e.state, [](double) {});
    const std::string report = e.text(Field::txtList);
    // The address line ends with the dot after the third octet because the fourth box is empty.
    EXPECT_NE(report.find("IP Address          \t192.168.1.\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("SubNet  1:    192.168.1.33\tto\t192.168.1.62"), std::string::npos)
        << report;
}

// The 1 is added to the standing 192, giving 1921, which belongs to no class. The slider, the
// octets and the button are locked, but the numbers already worked out stay on show.
TEST(EntryEvents, AFourthDigitAfterClassCIsRefusedSilentlyKeepingTheCounts) {
    Entry e;
    e.type(Field::ip1, U"192");
    e.state.set_slider_position(3);
    e.type(Field::ip1, U"1");
    EXPECT_EQ(e.text(Field::ip1), "1921");
    EXPECT_FALSE(e.state.flag(Flag::Slider1_enabled));
    EXPECT_TRUE(e.state.flag(Flag::ip2_read_only));
    EXPECT_TRUE(e.state.flag(Flag::ip4_read_only));
    // Left over from slider position 3: 2^3 - 2 = 6 networks.
    EXPECT_EQ(e.text(Field::networks), "6");
    EXPECT_EQ(e.text(Field::Label3), "");
    EXPECT_FALSE(e.state.flag(Flag::SSCommand1_enabled));
}

// Completing the fourth octet runs the class rules on the first, which is still empty here; the
// refusal locks the other three boxes. There is no box after the fourth, so the focus does not
// move.
TEST(EntryEvents, ThreeCharactersInTheFourthOctetFirstRefuseTheEmptyFirstOctet) {
    Entry e;
    e.type(Field::ip4, U"123");
    EXPECT_TRUE(e.state.flag(Flag::ip2_read_only));
    EXPECT_TRUE(e.state.flag(Flag::ip3_read_only));
    EXPECT_TRUE(e.state.flag(Flag::ip4_read_only));
    EXPECT_TRUE(e.focus_moves.empty());
    EXPECT_EQ(e.text(Field::hosts), ""); // nothing else is computed
}

TEST(EntryEvents, SliderMovesRecomputeThroughBits) {
    Entry e;
    e.type(Field::ip1, U"200");
    // Position 1 still gives two subnet bits, so the last mask octet is 192 (binary 11000000).
    e.state.set_slider_position(1);
    EXPECT_EQ(e.text(Field::bits), "2");
    EXPECT_EQ(e.text(Field::sub4), "192");
    // Three bits make the mask octet 224 and leave five host bits: 2^3 - 2 = 6 networks of 2^5 - 2
    // = 30 hosts. The host count is shown with a leading blank.
    e.state.set_slider_position(3);
    EXPECT_EQ(e.text(Field::sub4), "224");
    EXPECT_EQ(e.text(Field::networks), "6");
    EXPECT_EQ(e.text(Field::hosts), " 30");
    EXPECT_TRUE(e.state.flag(Flag::SSCommand1_enabled));
}

TEST(EntryEvents, ChangesOfTheMiddleOctetsAndTheSliderLeaveTheReport) {
    Entry e;
    e.type(Field::ip1, U"200");
    // Set only after the first octet is typed, since any change of that octet would clear the
    // report again.
    e.state.set_text(Field::txtList, U"report");
    e.type(Field::ip2, U"1");
    e.state.set_slider_position(4);
    EXPECT_EQ(e.text(Field::txtList), "report");
}

} // namespace
} // namespace quorvex
