// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Addresses pasted into the octet boxes, as people copy them from a terminal, a page or a mail.
#include "quorvex/pasted_address.h"

#include "quorvex/form_state.h"
#include "quorvex/subnet_report.h"
#include "quorvex/testing/named_rows.h"
#include "quorvex/testing/wired_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvex {
namespace {

using Entry = testing_support::WiredForm;

TEST(PastedAddress, IsAPasteWithADotBeforeItsLastCharacterOnceTheBlanksAroundItAreGone) {
    EXPECT_TRUE(is_pasted_address(U"192.168.1.0"));
    EXPECT_TRUE(is_pasted_address(U" 172.16.5.0\n"));
    EXPECT_TRUE(is_pasted_address(U"\t1.2\r\n"));
    EXPECT_TRUE(is_pasted_address(U".5"));
    EXPECT_FALSE(is_pasted_address(U"192"));
    EXPECT_FALSE(is_pasted_address(U"12."));
    EXPECT_FALSE(is_pasted_address(U"12. \n"));
    EXPECT_FALSE(is_pasted_address(U"."));
    EXPECT_FALSE(is_pasted_address(U" 62"));
    EXPECT_FALSE(is_pasted_address(U""));
    EXPECT_EQ(pasted_address_keys(U" \t10.0.0.1\r\n"), U"10.0.0.1");
}

// What the form holds before the paste.
// 127 pasted alone is loopback with no class before it, which leaves the fourth octet editable.
enum class Before { nothing, first_octet_192, class_c_plan_with_report, loopback_alone };

struct Paste {
    const char* name;
    Before before;
    Field box;
    std::u32string pasted;
    std::string ip1, ip2, ip3, ip4;
    std::string class_code;
    std::optional<Field> focus; // where the focus was last moved to
};
void PrintTo(const Paste& c, std::ostream* os) {
    *os << c.name;
}

void prepare(Entry& e, Before before) {
    switch (before) {
    case Before::nothing:
        break;
    case Before::first_octet_192:
        e.type(Field::ip1, U"192");
        break;
    case Before::class_c_plan_with_report:
        ASSERT_FALSE(e.class_c_report(3).empty());
        break;
    case Before::loopback_alone:
        e.paste(Field::ip1, U"127");
        break;
    }
    e.focus_moves.clear();
}

class PasteTest : public testing::TestWithParam<Paste> {};

TEST_P(PasteTest, EndsWithTheOctetsOfTheBoxesAsTyped) {
    const Paste& row = GetParam();
    Entry e;
    prepare(e, row.before);
    e.paste(row.box, row.pasted);
    EXPECT_EQ(e.text(Field::ip1), row.ip1);
    EXPECT_EQ(e.text(Field::ip2), row.ip2);
    EXPECT_EQ(e.text(Field::ip3), row.ip3);
    EXPECT_EQ(e.text(Field::ip4), row.ip4);
    EXPECT_EQ(e.text(Field::class_), row.class_code);
    EXPECT_EQ(e.focus_moves.empty() ? std::nullopt : std::optional(e.focus_moves.back()),
              row.focus);
}

// An address fills the boxes from the one it is pasted into; every other paste is one change of
// that box, as a typed character is.
INSTANTIATE_TEST_SUITE_P(
    Rows, PasteTest,
    testing::Values(
        Paste{"class_c_address_into_ip1", Before::nothing, Field::ip1, U"192.168.1.0", "192", "168",
              "1", "", "3", Field::ip4},
        Paste{"copied_from_a_terminal_with_blanks_and_line_end", Before::nothing, Field::ip1,
              U" 172.16.5.0\n", "172", "16", "5", "", "2", Field::ip4},
        Paste{"from_a_mail_with_a_tab_and_crlf", Before::nothing, Field::ip1, U"\t200.1.2.3\r\n",
              "200", "1", "2", "", "3", Field::ip4},
        Paste{"class_a_stops_at_the_read_only_second_octet", Before::nothing, Field::ip1,
              U"10.20.30.40", "10", "", "", "", "1", Field::ip2},
        Paste{"rest_of_the_address_into_ip2", Before::first_octet_192, Field::ip2, U"168.7.0",
              "192", "168", "7", "", "3", Field::ip4},
        Paste{"over_a_standing_plan", Before::class_c_plan_with_report, Field::ip1, U"172.16.5.0",
              "172", "16", "5", "", "2", Field::ip4},
        Paste{"over_the_octets_of_a_plan", Before::class_c_plan_with_report, Field::ip2, U"10.7.0",
              "192", "10", "7", "", "3", Field::ip4},
        Paste{"octets_with_leading_zeros", Before::nothing, Field::ip1, U"192.168.001.000", "192",
              "168", "001", "", "3", Field::ip4},
        // Its first digits are class A, which makes the second and third octets read-only.
        Paste{"loopback_as_typed", Before::nothing, Field::ip1, U"127.0.0.1", "127", "", "", "",
              "1", Field::ip2},
        // Class D keeps the class code of the class A that its first digits were.
        Paste{"class_d_locks_the_rest", Before::nothing, Field::ip1, U"230.1.2.3", "230", "", "",
              "", "1", Field::ip2},
        Paste{"octet_alone", Before::nothing, Field::ip1, U"192", "192", "", "", "", "3",
              Field::ip2},
        Paste{"octet_and_its_dot", Before::first_octet_192, Field::ip2, U"12.", "192", "12", "", "",
              "3", Field::ip3},
        Paste{"blank_and_two_digits_is_three_characters", Before::first_octet_192, Field::ip3,
              U" 62", "192", "", " 62", "", "3", Field::ip4},
        Paste{"four_digits", Before::nothing, Field::ip1, U"1921", "1921", "", "", "", "",
              std::nullopt},
        Paste{"dot_alone_into_an_empty_second_octet", Before::first_octet_192, Field::ip2, U".",
              "192", "", "", "", "3", std::nullopt}),
    testing_support::RowName{});

TEST(PastedAddress, OverAStandingPlanClearsItsReportAndGivesANewOne) {
    Entry e;
    ASSERT_FALSE(e.class_c_report(3).empty());
    e.paste(Field::ip1, U"200.100.50.0");
    EXPECT_EQ(e.text(Field::txtList), "");
    e.state.set_slider_position(3);
    build_subnet_report(e.state, [](double) {});
    EXPECT_NE(e.text(Field::txtList).find("SubNet  1:    200.100.50.33\tto\t200.100.50.62"),
              std::string::npos)
        << e.text(Field::txtList);
}

// Everything the record holds, to compare two forms by.
struct Held {
    std::vector<std::u32string> texts;
    std::vector<bool> flags;
    int slider_position, slider_maximum;
    bool operator==(const Held&) const = default;
};
Held held(const FormState& s) {
    Held h{{}, {}, s.slider_position(), s.slider_maximum()};
    for (std::size_t i = 0; i < field_count; ++i) {
        h.texts.push_back(s.text(static_cast<Field>(i)));
    }
    for (std::size_t i = 0; i < flag_count; ++i) {
        h.flags.push_back(s.flag(static_cast<Flag>(i)));
    }
    return h;
}

struct Keys {
    const char* name;
    Before before;
    Field box;
    std::u32string keys;
};
void PrintTo(const Keys& c, std::ostream* os) {
    *os << c.name;
}

class PasteAsTypedTest : public testing::TestWithParam<Keys> {};

// The paste takes the keys in runs; typing them one by one is what it must come to.
TEST_P(PasteAsTypedTest, EndsWhereTypingTheKeysOneByOneEnds) {
    const Keys& row = GetParam();
    Entry pasted;
    Entry typed;
    prepare(pasted, row.before);
    prepare(typed, row.before);
    ASSERT_TRUE(is_pasted_address(row.keys));
    pasted.paste(row.box, row.keys);
    typed.type_at_focus(row.box, row.keys);
    EXPECT_TRUE(held(pasted.state) == held(typed.state));
    EXPECT_EQ(pasted.focus_moves.empty() ? std::nullopt : std::optional(pasted.focus_moves.back()),
              typed.focus_moves.empty() ? std::nullopt : std::optional(typed.focus_moves.back()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PasteAsTypedTest,
    testing::Values(
        Keys{"dots_between_the_octets", Before::nothing, Field::ip1, U"192..168...1....0"},
        Keys{"loopback_and_more_octets", Before::nothing, Field::ip1, U"127.0.0.1.22.333.4444"},
        Keys{"loopback_with_long_octets", Before::nothing, Field::ip1, U"127.1234.5.6789.0"},
        Keys{"dots_first", Before::nothing, Field::ip1, U"...10.1"},
        Keys{"letters_and_blanks", Before::nothing, Field::ip1, U"a b.c d.e"},
        Keys{"into_the_fourth_octet_first", Before::nothing, Field::ip4, U"1.2.3"},
        Keys{"into_the_fourth_octet_dots_first", Before::nothing, Field::ip4, U"..12345"},
        Keys{"into_the_fourth_octet_after_loopback", Before::loopback_alone, Field::ip4,
             U"1.2.3.45.678..9"},
        Keys{"into_the_third_octet_of_a_plan", Before::class_c_plan_with_report, Field::ip3,
             U"5.6.7"},
        Keys{"into_the_second_octet_of_class_b", Before::nothing, Field::ip2, U"1.2.3.4"},
        Keys{"over_a_plan_into_the_first", Before::class_c_plan_with_report, Field::ip1,
             U"9.8.7.6"},
        // The first three keys spell what the box holds: typing them still completes it.
        Keys{"the_octet_the_box_holds_again", Before::class_c_plan_with_report, Field::ip2,
             U"1687.1"}),
    testing_support::RowName{});

} // namespace
} // namespace quorvex
