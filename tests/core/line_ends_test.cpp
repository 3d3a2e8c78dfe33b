// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/line_ends.h"
#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Checks the rule that decides whether text added at the end of a box may be passed on as a
// separate piece, or would cut a carriage return and line feed pair in two. Each row joins the old
// text and the piece, then asks about the joined text and the length of the piece.
struct AppendCase {
    const char* name;
    const char32_t* before; // what the text held
    const char32_t* piece;  // what was added to it
    bool may_be_appended;
};

class PieceMayBeAppended : public testing::TestWithParam<AppendCase> {};

TEST_P(PieceMayBeAppended, OnlyWhenThePieceSplitsNoLineEnd) {
    const AppendCase& c = GetParam();
    // The function gets the text as it is after the addition, together with the count of
    // characters added.
    const Text text = Text(c.before) + c.piece;
    EXPECT_EQ(piece_may_be_appended(text, Text(c.piece).size()), c.may_be_appended);
}

// The rule is stricter than looking for split pairs: a piece is refused if it starts with a line
// feed, ends with a carriage return or follows one, even where no pair results, as with "a\r" and
// "b". An empty piece is refused too.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceMayBeAppended,
    testing::Values(AppendCase{"WholeLineAfterWholeLines", U"a\r\n", U"b\r\n", true},
                    AppendCase{"FirstPieceOfAnEmptyText", U"", U"a\r\nb", true},
                    AppendCase{"LineEndInsideThePiece", U"a", U"b\r\nc", true},
                    AppendCase{"LoneLineFeedAtTheStart", U"a", U"\nb", false},
                    AppendCase{"SecondHalfOfASplitLineEnd", U"a\r", U"\nb", false},
                    AppendCase{"EndsWithTheFirstHalf", U"a", U"b\r", false},
                    AppendCase{"FollowsACarriageReturn", U"a\r", U"b", false},
                    AppendCase{"NothingAdded", U"a\r\n", U"", false}),
    testing_support::RowName{});

TEST(PieceMayBeAppended, APieceLongerThanTheTextIsNoAddition) {
    // Three added characters cannot fit in a text of two, so there is no start of the piece to
    // look at.
    EXPECT_FALSE(piece_may_be_appended(U"ab", 3));
}

} // namespace
} // namespace quorvex
