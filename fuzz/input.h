// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

// How the harness reads its input: which user action comes next, and what is typed, pasted or
// deleted. fuzz/make_seeds.py reads the two lists below from this file to spell its seeds.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <string>

namespace quorvex::fuzz_input {

// The user actions, in the order of their codes.
#define QUORVEX_FUZZ_ACTIONS(X)                                                                    \
    X(type_focused)                                                                                \
    X(type_into_octet)                                                                             \
    X(paste_short_octet)                                                                           \
    X(paste_long_octet)                                                                            \
    X(delete_in_octet)                                                                             \
    X(type_into_box)                                                                               \
    X(paste_into_box)                                                                              \
    X(delete_in_box)                                                                               \
    X(move_slider)                                                                                 \
    X(press_report)                                                                                \
    X(press_print)                                                                                 \
    X(press_about)                                                                                 \
    X(press_nothing_to_print_ok)                                                                   \
    X(press_about_ok)                                                                              \
    X(press_print_failure_ok)

enum class Action {
#define QUORVEX_FUZZ_ACTION_CODE(name) name,
    QUORVEX_FUZZ_ACTIONS(QUORVEX_FUZZ_ACTION_CODE)
#undef QUORVEX_FUZZ_ACTION_CODE
        count
};

// The kinds of typed character, in the order of their codes: digits come up twice as often.
#define QUORVEX_FUZZ_CHARACTER_KINDS(X)                                                            \
    X(digit)                                                                                       \
    X(another_digit)                                                                               \
    X(dot)                                                                                         \
    X(letter)                                                                                      \
    X(blank)                                                                                       \
    X(sign)                                                                                        \
    X(wide)                                                                                        \
    X(any_code_point)

// The letters, blanks and signs a character of those kinds is picked from, by index.
inline constexpr char32_t letters[] = U"aeEfinxXzN";
inline constexpr char32_t blanks[] = U" \t\n\r";
inline constexpr char32_t signs[] = U"+-,";

// Pastes reach this many characters, built by repeating a short pattern so inputs stay small.
inline constexpr std::size_t longest_paste = std::size_t{1} << 20;

Action consume_action(FuzzedDataProvider& in);
// 0 to 3, for ip1 to ip4.
int consume_octet_index(FuzzedDataProvider& in);
char32_t consume_character(FuzzedDataProvider& in);
// Up to `longest` characters.
std::u32string consume_short_text(FuzzedDataProvider& in, std::size_t longest);
// A head, a short pattern repeated to a length of up to longest_paste characters, and a tail.
std::u32string consume_long_text(FuzzedDataProvider& in);
// The words of a printer that refuses a job: any bytes, valid UTF-8 or not, or none.
std::string consume_refusal(FuzzedDataProvider& in);
// The paper a job is laid out on: 1 to 120 columns, 1 to 90 lines a page.
struct Paper {
    int columns = 80;
    int lines_per_page = 60;
};
Paper consume_paper(FuzzedDataProvider& in);
// A caret position in a text; most keystrokes land at its end.
std::size_t consume_position(FuzzedDataProvider& in, const std::u32string& text);
// The text with one character typed at a caret position; `key`, if given, is told which.
std::u32string with_typed(FuzzedDataProvider& in, const std::u32string& text,
                          char32_t* key = nullptr);
// The text with a backspace, or a longer deletion, at a caret position.
std::u32string with_deleted(FuzzedDataProvider& in, const std::u32string& text);

} // namespace quorvex::fuzz_input
