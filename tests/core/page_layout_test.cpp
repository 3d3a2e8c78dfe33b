// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/page_layout.h"

#include "quorvex/testing/wired_form.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex {
namespace {

using Pages = std::vector<Page>;

// A page is a list of printed lines, so the expected value fixes the line breaks, the page breaks
// and the blanks kept at the end of a line.
struct LayoutCase {
    const char* name;
    std::u32string document;
    PageGrid grid;
    Pages pages;
};
// Without this, a failing row would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class PageLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayout, PutsEveryCharacterOnTheRightLineOfTheRightPage) {
    EXPECT_EQ(lay_out_pages(GetParam().document, GetParam().grid), GetParam().pages);
}

// Columns come first, then lines per page. This grid is roomy enough that most rows using it show
// line ends and tabs without wrapping.
constexpr PageGrid wide{80, 60};

// A long line breaks after its last blank that fits: at 10 columns "one two three four" gives "one
// two " and "three four". Blanks that reach past the edge are dropped. A word with no blank to
// break at is cut at the edge. Tab stops count from the start of the printed line: in the
// wide-character row the second ideograph wraps to a new line, and its tab fills columns 3 to 5
// and stops at the edge. An empty document still gives one page, with no lines, while a lone line
// end gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Documents, PageLayout,
    testing::Values(
        LayoutCase{
            "crlf_lf_and_cr_each_end_a_line", U"a\r\nb\nc\rd", wide, {{U"a", U"b", U"c", U"d"}}},
        LayoutCase{"a_final_line_end_starts_no_empty_line", U"a\r\nb\r\n", wide, {{U"a", U"b"}}},
        LayoutCase{"empty_lines_stay", U"a\r\n\r\n\nb", wide, {{U"a", U"", U"", U"b"}}},
        LayoutCase{
            "cr_before_crlf_is_a_line_end_of_its_own", U"a\r\r\nb", wide, {{U"a", U"", U"b"}}},
        LayoutCase{"a_lone_line_end_is_one_empty_line", U"\r\n", wide, {{U""}}},
        LayoutCase{"an_empty_document_is_one_blank_page", U"", wide, {{}}},
        LayoutCase{"tabs_stop_every_eight_columns",
                   U"ab\tc\r\n12345678\tx\r\n\t\ty",
                   wide,
                   {{U"ab      c", U"12345678        x", U"                y"}}},
        LayoutCase{"a_subnet_line_keeps_its_columns",
                   U"SubNet  1:    192.168.1.33\tto\t192.168.1.62",
                   wide,
                   {{U"SubNet  1:    192.168.1.33      to      192.168.1.62"}}},
        LayoutCase{"a_word_wider_than_the_paper_breaks_at_the_edge",
                   U"abcdefghij",
                   {4, 60},
                   {{U"abcd", U"efgh", U"ij"}}},
        LayoutCase{"a_long_line_breaks_after_its_last_blank_that_fits",
                   U"one two three four",
                   {10, 60},
                   {{U"one two ", U"three four"}}},
        LayoutCase{"the_reports_note_breaks_between_words",
                   U"Note:  The all zeros and all ones subnet can be used with some routers.  "
                   U"Check your documentation.",
                   wide,
                   {{U"Note:  The all zeros and all ones subnet can be used with some routers.  "
                     U"Check ",
                     U"your documentation."}}},
        LayoutCase{"blanks_at_the_break_are_not_carried_over",
                   U"abcd  ef\r\nab    \t  cd",
                   {4, 60},
                   {{U"abcd", U"ef", U"ab  ", U"cd"}}},
        LayoutCase{"a_word_that_ends_at_the_edge_stays_on_its_line",
                   U"Quorvex 2.0B      by the",
                   {12, 60},
                   {{U"Quorvex 2.0B", U"by the"}}},
        LayoutCase{"a_word_moved_down_is_cut_at_the_edge_when_still_too_wide",
                   U" bcd\u4E2D",
                   {4, 60},
                   {{U" ", U"bcd", U"\u4E2D"}}},
        LayoutCase{"a_line_as_wide_as_the_paper_does_not_wrap",
                   U"abcd\r\nef",
                   {4, 60},
                   {{U"abcd", U"ef"}}},
        LayoutCase{"a_tab_at_the_right_edge_ends_the_printed_line",
                   U"abcdefghi\tx",
                   {10, 60},
                   {{U"abcdefghi ", U"x"}}},
        LayoutCase{"each_code_point_takes_one_column",
                   U"\u00e4\u00f6\u00fc\u20ac\U0001D11E",
                   {3, 60},
                   {{U"\u00e4\u00f6\u00fc", U"\u20ac\U0001D11E"}}},
        LayoutCase{"wide_characters_take_two_columns",
                   U"ab\u4E2D\u6587\tx\r\n\u4E2D\u6587\uAC00",
                   {5, 60},
                   {{U"ab\u4E2D", U"\u6587   ", U"x", U"\u4E2D\u6587", U"\uAC00"}}},
        LayoutCase{"a_full_page_starts_the_next",
                   U"1\n2\n3\n4\n5",
                   {80, 2},
                   {{U"1", U"2"}, {U"3", U"4"}, {U"5"}}},
        LayoutCase{"wrapped_lines_count_towards_the_page",
                   U"abcde\nf",
                   {2, 2},
                   {{U"ab", U"cd"}, {U"e", U"f"}}}),
    testing_support::RowName{});

// Every printed character of a long report, in order, with blanks and line ends set aside.
std::u32string visible(const Pages& pages) {
    std::u32string out;
    for (const Page& page : pages) {
        for (const PrintedLine& line : page) {
            for (const char32_t c : line) {
                // Testing for the blank is enough, since tabs have become blanks and line ends
                // have become separate lines by now.
                if (c != U' ') {
                    out.push_back(c);
                }
            }
        }
    }
    return out;
}

// Compares text rather than exact breaks, so it holds wherever the lines happen to wrap.
TEST(PageLayoutOfAReport, NarrowPaperLosesNoCharacterAndFillsEveryPageButTheLast) {
    const std::u32string report = testing_support::WiredForm().class_c_report(6);

    // Narrower than the 72-character rules of asterisks, so words wider than the paper are cut
    // here too.
    const PageGrid grid{30, 25};
    const Pages pages = lay_out_pages(report, grid);

    std::u32string expected;
    for (const char32_t c : report) {
        // Drops what the layout may replace or swallow: blanks, tabs and both line end characters.
        // The rest must come back in the same order.
        if (c != U' ' && c != U'\t' && c != U'\r' && c != U'\n') {
            expected.push_back(c);
        }
    }
    EXPECT_EQ(visible(pages), expected);
    // The 62 subnet lines alone need three pages of 25, so the loop below checks at least two full
    // pages.
    ASSERT_GE(pages.size(), 3u);
    // The last page is left out because it may be partly filled. Writing i + 1 < size avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        EXPECT_EQ(pages[i].size(), 25u) << "page " << i + 1;
    }
    for (const Page& page : pages) {
        for (const PrintedLine& line : page) {
            // The size counts code points, which equals columns here because the report has no
            // wide characters.
            EXPECT_LE(line.size(), 30u);
        }
    }
}

} // namespace
} // namespace quorvex
