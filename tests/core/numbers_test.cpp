// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/numbers.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

namespace quorvex {
namespace {

// Pins down how typed text becomes a double and how a double becomes text again. The table feeds
// numeric_value with well-formed and odd input, and the tests after it cover overflow and minus
// zero. The last two check both text forms and that numeric_value reads back what they write.
struct NumericCase {
    const char* name;
    std::u32string text;
    double value;
};
// Keeps failure messages to the row's name.
void PrintTo(const NumericCase& c, std::ostream* os) {
    *os << c.name;
}

class NumericValue : public testing::TestWithParam<NumericCase> {};

TEST_P(NumericValue, ReadsTheNumberAtTheStartOfTheText) {
    EXPECT_EQ(numeric_value(GetParam().text), GetParam().value);
}

// Blanks, tabs and line feeds are skipped even between digits, so "1 9\t2\n" is 192, but a
// carriage return stops the reading. One sign and one point are accepted; what follows the
// readable part is ignored, so "1e999" is 1 and "0x1F" is 0. The last row is 1e-401, too small for
// a double.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumericValue,
    testing::Values(
        NumericCase{"empty", U"", 0}, NumericCase{"digit_then_dot", U"1.", 1},
        NumericCase{"three_hundred", U"300", 300}, NumericCase{"letters", U"abc", 0},
        NumericCase{"leading_blank", U" 62", 62}, NumericCase{"digits_then_letters", U"12ab", 12},
        NumericCase{"plus_sign", U"+192", 192}, NumericCase{"minus_sign", U"-1", -1},
        NumericCase{"blanks_inside", U"1 9\t2\n", 192}, NumericCase{"blank_after_sign", U"- 5", -5},
        NumericCase{"fraction", U"126.5", 126.5}, NumericCase{"second_point_stops", U"1.2.3", 1.2},
        NumericCase{"point_then_digits", U".5", 0.5}, NumericCase{"lone_point", U".", 0},
        NumericCase{"lone_sign", U"-", 0}, NumericCase{"two_signs", U"+-5", 0},
        NumericCase{"exponent_is_not_read", U"1e999", 1},
        NumericCase{"hexadecimal_prefix", U"0x1F", 0}, NumericCase{"nan_is_letters", U"nan", 0},
        NumericCase{"comma_is_no_decimal_point", U"1,5", 1},
        NumericCase{"carriage_return_stops", U"1\r2", 1},
        NumericCase{"fullwidth_digit_is_no_digit", U"\uFF11", 0},
        NumericCase{"underflow_reads_zero", U"0." + std::u32string(400, U'0') + U"1", 0}),
    testing_support::RowName{});

// A one with 400 zeros is far above the largest double, about 1.8e308; the sign must survive the
// overflow.
TEST(NumericValue, ANumberBeyondTheRangeOfADoubleReadsAsInfinity) {
    EXPECT_EQ(numeric_value(U"1" + std::u32string(400, U'0')),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(numeric_value(U"-1" + std::u32string(400, U'0')),
              -std::numeric_limits<double>::infinity());
}

TEST(NumericValue, MinusZeroIsZero) {
    // Compares with ==, for which -0.0 and 0.0 are equal, so either passes.
    EXPECT_EQ(numeric_value(U"-0"), 0.0);
}

TEST(NumberText, PlainTextHasNoBlankAndSignedTextPutsOneBeforeNonNegatives) {
    EXPECT_EQ(plain_number_text(0), U"0");
    EXPECT_EQ(plain_number_text(62), U"62");
    EXPECT_EQ(plain_number_text(-1), U"-1");
    // A large value must come out in full digits, not in exponent form.
    EXPECT_EQ(plain_number_text(16777214), U"16777214");
    EXPECT_EQ(plain_number_text(-0.0), U"0");
    EXPECT_EQ(signed_number_text(0), U" 0");
    EXPECT_EQ(signed_number_text(62), U" 62");
    EXPECT_EQ(signed_number_text(-1), U"-1");
}

// Works for the signed form because numeric_value skips its leading blank.
TEST(NumberText, RoundTripsThroughTheNumericValue) {
    for (double n : {0.0, 2.0, 30.0, 254.0, 4194302.0}) {
        EXPECT_EQ(numeric_value(signed_number_text(n)), n);
        EXPECT_EQ(numeric_value(plain_number_text(n)), n);
    }
}

} // namespace
} // namespace quorvex
