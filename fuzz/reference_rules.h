// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

// A second, deliberately simple statement of the program's rules, written without the code under
// test, so the fuzzer can tell what every field must hold after an action.

#include <string>
#include <string_view>
#include <vector>

namespace quorvex::reference {

// The row of the class table that a first octet falls into.
enum class ClassRow { class_a, loopback, class_b, class_c, class_d, class_e, refused };

// The number at the start of a text: blanks (space, tab, line feed) anywhere are skipped, then a
// sign, digits and one full stop are read up to the first character that cannot continue.
double leading_number(std::u32string_view text);

ClassRow class_row(std::u32string_view first_octet);

// The class code written by a class row ("1", "2" or "3"); empty for the refusing rows.
std::u32string class_code(ClassRow row);

// What the mask fields and the two counts hold for a class code and a number of subnet bits.
struct Counts {
    std::u32string sub1, sub2, sub3, sub4, networks, hosts;
};
Counts counts(std::u32string_view class_code, int bits);

// The largest number of subnet bits the slider offers for a class code.
int slider_limit(std::u32string_view class_code);

// Whether the report button may be pressed.
bool report_offered(std::u32string_view class_code, int bits, std::u32string_view first_octet);

// The full report for a class C plan with `bits` subnet bits, built from the octets as typed.
std::u32string class_c_report(std::u32string_view ip1, std::u32string_view ip2,
                              std::u32string_view ip3, std::u32string_view ip4, int bits);

// A whole number in decimal, as the fields show it.
std::u32string decimal(long long value);

// Whether an octet text is complete: exactly three characters, or a full stop at its end.
bool is_complete_octet(std::u32string_view text);

// Whether the second or third octet, complete with this text, hands the focus on: a text of
// nothing but full stops (a dot typed into the empty box) is no octet, and the focus stays.
bool middle_octet_moves_on(std::u32string_view text);

// The text less the spaces at its start and its end.
std::u32string without_edge_spaces(std::u32string_view text);

// The text less the spaces, tabs, carriage returns and line feeds at its start and its end.
std::u32string without_edge_blanks(std::u32string_view text);

// Whether a paste into an octet box is an address, typed in key by key: without the blanks at its
// edges, a full stop stands somewhere before its last character.
bool is_pasted_address(std::u32string_view pasted);

// The text less every full stop at its end.
std::u32string without_final_dots(std::u32string_view text);

// The characters that UTF-8 bytes spell. A lead byte takes the continuation bytes that follow it,
// as many as it announces; what they spell, if it is no character (cut short, overlong, a
// surrogate, beyond U+10FFFF), is one U+FFFD. A byte that leads nothing is one U+FFFD too.
std::u32string decoded(std::string_view bytes);

// The text as a text box shows it: each CR LF is one LF; a lone CR or LF stays as it is.
std::u32string as_box_shows(std::u32string_view text);

// How many columns a character takes on paper: two for the East Asian wide and fullwidth
// characters (Hangul jamo and syllables, the CJK ideographs, radicals, symbols and
// compatibility forms, kana, bopomofo, Yi, the fullwidth forms and the pictographs), one for
// every other.
int paper_columns(char32_t c);

// A document laid out on paper of `columns` columns and `lines_per_page` lines: its pages, each a
// list of printed lines.
// - A line ends at CR LF, at LF or at CR; the document's last line end starts no empty line.
// - Words (runs of characters other than spaces and tabs) are set one after another. A word that
//   does not fit into what is left of a printed line starts the next one; a word wider than the
//   whole paper is cut at the edge, and a character wider than the paper stands alone.
// - A space takes one column, a tab the columns up to the next multiple of 8 on its printed
//   line; both become spaces, and those that would pass the edge are left out.
// - Pages are filled in turn; an empty document is one empty page.
using Pages = std::vector<std::vector<std::u32string>>;
Pages pages(std::u32string_view document, int columns, int lines_per_page);

} // namespace quorvex::reference
