// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Input no one types by accident: megabyte pastes into the octet fields, number texts beyond the
// range of a double or in notations the numeric value does not read, and a huge report box. Each
// must give what the class table gives, and finish in well under a second.

#include "quorvex/button_actions.h"
#include "quorvex/entry_events.h"
#include "quorvex/testing/recorders.h"
#include "quorvex/testing/wired_form.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t mebi = std::size_t{1} << 20;
// Far above what any of these takes (milliseconds), so a slow machine cannot make it flaky,
// yet far below the minutes a quadratic or deeply nested removal of a megabyte of dots takes.
constexpr auto generous_bound = 1s;

struct Entry : testing_support::WiredForm {
    // A class C plan with three subnet bits, which leaves ip2 and ip3 editable.
    void class_c_plan() {
        state.set_text(Field::ip1, U"200");
        state.set_slider_position(3);
        focus_moves.clear();
    }
    // Pastes over the whole field as the user does, and says how long the handlers took.
    std::chrono::duration<double> paste(Field field, std::u32string text) {
        const auto start = std::chrono::steady_clock::now();
        WiredForm::paste(field, std::move(text));
        return std::chrono::steady_clock::now() - start;
    }
};

// The first octet 127 pasted alone is loopback without a class before it, which leaves the
// fourth octet editable.
enum class Before { nothing, class_c_plan, loopback };

struct PasteCase {
    const char* name;
    Before before;
    Field field;
    std::u32string pasted;
    std::u32string kept;        // what the field holds afterwards
    std::optional<Field> focus; // where the handlers left the focus, if they moved it
    bool octets_locked;         // ip2..ip4 read-only afterwards
    std::u32string class_code;  // afterwards
};
void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name;
}

const std::u32string digits(mebi, U'7');
const std::u32string dots(mebi, U'.');
const std::u32string letters(mebi, U'x');

std::u32string repeated(std::u32string_view piece, std::size_t times) {
    std::u32string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}
// Addresses of a mebibyte, typed in key by key: after a loopback first octet the fourth takes
// every digit (its dots are dropped as they land), and dots between two octets are dropped in
// the second.
const std::u32string octets = repeated(U"1.", mebi / 2);
const std::u32string dots_between_octets = U"192" + dots + U"168.1";

class MebibytePaste : public testing::TestWithParam<PasteCase> {};

TEST_P(MebibytePaste, IsHandledLikeAnyTextWithinASecond) {
    const PasteCase& c = GetParam();
    Entry e;
    if (c.before == Before::class_c_plan) {
        e.class_c_plan();
    } else if (c.before == Before::loopback) {
        e.paste(Field::ip1, U"127");
        e.focus_moves.clear();
    }
    const auto took = e.paste(c.field, c.pasted);
    RecordProperty("milliseconds", std::to_string(took.count() * 1000));
    EXPECT_LT(took, generous_bound);
    EXPECT_EQ(e.state.text(c.field), c.kept);
    EXPECT_EQ(e.focus_moves.empty() ? std::nullopt : std::optional(e.focus_moves.back()), c.focus);
    EXPECT_EQ(e.state.flag(Flag::ip2_read_only) && e.state.flag(Flag::ip3_read_only) &&
                  e.state.flag(Flag::ip4_read_only),
              c.octets_locked);
    EXPECT_EQ(e.state.text(Field::class_), c.class_code);
}

// A mebibyte of digits reads as a number far above 255 and one of dots or letters as 0: both are
// refused silently in the first octet; the class C plan before them keeps its class code.
INSTANTIATE_TEST_SUITE_P(
    OctetFields, MebibytePaste,
    testing::Values(PasteCase{"digits_in_ip1", Before::class_c_plan, Field::ip1, digits, digits,
                              std::nullopt, true, U"3"},
                    PasteCase{"dots_in_ip1", Before::class_c_plan, Field::ip1, dots, U"",
                              Field::ip2, true, U"3"},
                    PasteCase{"letters_in_ip1", Before::class_c_plan, Field::ip1, letters, letters,
                              std::nullopt, true, U"3"},
                    PasteCase{"class_c_octet_then_dots_in_ip1", Before::nothing, Field::ip1,
                              U"192" + dots, U"192", Field::ip2, false, U"3"},
                    PasteCase{"digits_in_ip2", Before::class_c_plan, Field::ip2, digits, digits,
                              std::nullopt, false, U"3"},
                    // Dots alone in the second or third octet are dropped, and the focus stays.
                    PasteCase{"dots_in_ip2", Before::class_c_plan, Field::ip2, dots, U"",
                              std::nullopt, false, U"3"},
                    PasteCase{"letters_in_ip2", Before::class_c_plan, Field::ip2, letters, letters,
                              std::nullopt, false, U"3"},
                    PasteCase{"digits_in_ip3", Before::class_c_plan, Field::ip3, digits, digits,
                              std::nullopt, false, U"3"},
                    PasteCase{"dots_in_ip3", Before::class_c_plan, Field::ip3, dots, U"",
                              std::nullopt, false, U"3"},
                    PasteCase{"letters_in_ip3", Before::class_c_plan, Field::ip3, letters, letters,
                              std::nullopt, false, U"3"},
                    // The fourth octet is editable only before any class row has run.
                    PasteCase{"digits_in_ip4", Before::nothing, Field::ip4, digits, digits,
                              std::nullopt, false, U""},
                    PasteCase{"dots_in_ip4_refuse_the_empty_first_octet", Before::nothing,
                              Field::ip4, dots, U"", std::nullopt, true, U""},
                    PasteCase{"letters_in_ip4", Before::nothing, Field::ip4, letters, letters,
                              std::nullopt, false, U""},
                    PasteCase{"octets_into_ip4_after_loopback", Before::loopback, Field::ip4,
                              octets, std::u32string(mebi / 2, U'1'), std::nullopt, false, U""},
                    PasteCase{"dots_between_the_first_two_octets", Before::nothing, Field::ip1,
                              dots_between_octets, U"192", Field::ip3, false, U"3"}),
    testing_support::RowName{});

TEST(MebibytePaste, ARefusedFirstOctetKeepsTheCountsButClosesTheReport) {
    Entry e;
    e.class_c_plan();
    e.state.set_text(Field::txtList, U"report");
    e.paste(Field::ip1, digits);
    EXPECT_EQ(e.state.text(Field::networks), U"6");
    EXPECT_EQ(e.state.text(Field::hosts), U" 30");
    EXPECT_FALSE(e.state.flag(Flag::Slider1_enabled));
    EXPECT_FALSE(e.state.flag(Flag::SSCommand1_enabled));
    EXPECT_EQ(e.state.text(Field::txtList), U"");
}

struct NumberTextCase {
    const char* name;
    std::u32string first_octet;
    std::u32string class_code; // empty: refused silently
    bool focus_moves;          // three characters complete the octet
};
void PrintTo(const NumberTextCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstOctetNumberText : public testing::TestWithParam<NumberTextCase> {};

TEST_P(FirstOctetNumberText, GivesTheClassOfItsLeadingDecimalNumber) {
    const NumberTextCase& c = GetParam();
    Entry e;
    const auto took = e.paste(Field::ip1, c.first_octet);
    EXPECT_LT(took, generous_bound);
    EXPECT_EQ(e.state.text(Field::class_), c.class_code);
    EXPECT_EQ(e.state.flag(Flag::Slider1_enabled), !c.class_code.empty());
    EXPECT_EQ(e.state.text(Field::Label3), U""); // none of them is 127, class D or class E
    EXPECT_EQ(e.focus_moves.empty(), !c.focus_moves);
}

// Exponents, hexadecimal prefixes and the names of infinity and NaN are not read: the number
// stops at the first letter.
INSTANTIATE_TEST_SUITE_P(
    Texts, FirstOctetNumberText,
    testing::Values(NumberTextCase{"beyond_a_double", U"1" + std::u32string(400, U'0'), U"", false},
                    NumberTextCase{"exponent_beyond_a_double", U"1e999", U"1", false},
                    NumberTextCase{"nan", U"nan", U"", true},
                    NumberTextCase{"inf", U"inf", U"", true},
                    NumberTextCase{"hexadecimal", U"0x1F", U"", false},
                    NumberTextCase{"minus_zero", U"-0", U"", false},
                    NumberTextCase{"plus_sign", U"+192", U"3", false}),
    testing_support::RowName{});

TEST(HugeReportBox, IsPrintedWhole) {
    FormState state;
    testing_support::RecordingPrinter printer;
    testing_support::CountingBeeper beeper;
    const std::u32string line = U"  SubNet  1:    192.168.1.65\tto\t192.168.1.126\r\n";
    std::u32string box;
    while (box.size() < 10 * mebi) {
        box += line;
    }
    state.set_text(Field::txtList, box);
    const auto start = std::chrono::steady_clock::now();
    const PrintAttempt attempt = press_print_button(state, printer, beeper);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    RecordProperty("milliseconds", std::to_string(took.count() * 1000));
    EXPECT_LT(took, generous_bound);
    EXPECT_EQ(attempt.outcome, PrintAttempt::Outcome::printed);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs.front(), box.substr(2) + U"\r\n");
    EXPECT_EQ(state.text(Field::txtList), box);
}

} // namespace
} // namespace quorvex
