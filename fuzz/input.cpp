// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "input.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace quorvex::fuzz_input {

namespace {

// Turns the fuzzer's raw bytes into user actions, characters, texts, edits and paper sizes. Every
// function here draws from the provider it is handed, so the order of the draws is part of the
// input format: swapping two of them changes what an existing input means. consume_character draws
// a kind and then a character of that kind, and the text builders and with_typed rest on it. Once
// the bytes run out, a range draw gives its lowest value, so results stay within their bounds.
enum class CharacterKind {
#define QUORVEX_FUZZ_CHARACTER_KIND(name) name,
    QUORVEX_FUZZ_CHARACTER_KINDS(QUORVEX_FUZZ_CHARACTER_KIND)
#undef QUORVEX_FUZZ_CHARACTER_KIND
        count
};

// Accented letters, a no-break and a thin space, digits of other scripts, the replacement
// character, a CJK ideograph, a lone surrogate and characters outside the Basic Multilingual
// Plane.
constexpr char32_t wide[] = {0x00E9, 0x00A0, 0x2009,  0x0660,  0xFF11,  0xFFFD,
                             0x4E00, 0xD800, 0x1F600, 0x1D7CE, 0x10000, 0x10FFFF};

// `count` must be at least 1, or the upper bound wraps around. For tables that are string literals
// the callers pass one less than the array size, which keeps the terminating null from being
// picked.
template <std::size_t N>
char32_t pick(FuzzedDataProvider& in, const char32_t (&table)[N], std::size_t count) {
    return table[in.ConsumeIntegralInRange<std::size_t>(0, std::min(N, count) - 1)];
}

} // namespace

Action consume_action(FuzzedDataProvider& in) {
    return static_cast<Action>(in.ConsumeIntegralInRange(0, static_cast<int>(Action::count) - 1));
}

int consume_octet_index(FuzzedDataProvider& in) {
    return in.ConsumeIntegralInRange(0, 3);
}

char32_t consume_character(FuzzedDataProvider& in) {
    switch (static_cast<CharacterKind>(
        in.ConsumeIntegralInRange(0, static_cast<int>(CharacterKind::count) - 1))) {
    case CharacterKind::digit:
    case CharacterKind::another_digit:
        return U'0' + in.ConsumeIntegralInRange<char32_t>(0, 9);
    case CharacterKind::dot:
        return U'.';
    case CharacterKind::letter:
        return pick(in, letters, std::size(letters) - 1);
    case CharacterKind::blank:
        return pick(in, blanks, std::size(blanks) - 1);
    case CharacterKind::sign:
        return pick(in, signs, std::size(signs) - 1);
    case CharacterKind::wide:
        return pick(in, wide, std::size(wide));
    case CharacterKind::any_code_point:
    case CharacterKind::count:
        break;
    }
    return in.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF);
}

std::u32string consume_short_text(FuzzedDataProvider& in, std::size_t longest) {
    std::u32string text;
    const auto length = in.ConsumeIntegralInRange<std::size_t>(0, longest);
    // Stops when the bytes run out, so a large drawn length does not pad the text with the '0'
    // that an exhausted provider would give.
    for (std::size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        text.push_back(consume_character(in));
    }
    return text;
}

std::u32string consume_long_text(FuzzedDataProvider& in) {
    std::u32string text = consume_short_text(in, 4);
    std::u32string pattern = consume_short_text(in, 8);
    // An empty pattern would leave `done` at 0 in the loop below, which would then never end.
    if (pattern.empty()) {
        pattern = U"9";
    }
    const int magnitude = in.ConsumeIntegralInRange(0, 20);
    // Each magnitude covers one power of two: 0 gives length 1, 3 gives 8 to 15, and 19 ends one
    // short of longest_paste, which only 20 reaches.
    const std::size_t length =
        magnitude == 20 ? longest_paste
                        : (std::size_t{1} << magnitude) +
                              in.ConsumeIntegralInRange<std::size_t>(0, (1u << magnitude) - 1);
    const std::u32string tail = consume_short_text(in, 4);
    // The pattern repeated to `length` characters, built by doubling what stands: a handful of
    // block copies rather than a character at a time.
    const std::size_t start = text.size();
    text.reserve(start + length + tail.size());
    text.append(pattern, 0, std::min(length, pattern.size()));
    // Copies begin at `start`, so the head is not repeated. A pattern of 3 and a length of 10 grow
    // as 3, 6, 10, the last copy being cut to 4.
    while (text.size() - start < length) {
        const std::size_t done = text.size() - start;
        text.append(text, start, std::min(done, length - done));
    }
    return text + tail;
}

std::string consume_refusal(FuzzedDataProvider& in) {
    std::string bytes(in.ConsumeIntegralInRange<std::size_t>(0, 48), '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(in.ConsumeIntegral<std::uint8_t>());
    }
    return bytes;
}

Paper consume_paper(FuzzedDataProvider& in) {
    Paper paper;
    paper.columns = in.ConsumeIntegralInRange(1, 120);
    paper.lines_per_page = in.ConsumeIntegralInRange(1, 90);
    return paper;
}

std::size_t consume_position(FuzzedDataProvider& in, const std::u32string& text) {
    if (in.ConsumeBool()) {
        return text.size();
    }
    return in.ConsumeIntegralInRange<std::size_t>(0, text.size());
}

std::u32string with_typed(FuzzedDataProvider& in, const std::u32string& text, char32_t* key) {
    const std::size_t at = consume_position(in, text);
    std::u32string typed = text;
    const char32_t c = consume_character(in);
    typed.insert(at, 1, c);
    if (key != nullptr) {
        *key = c;
    }
    return typed;
}

std::u32string with_deleted(FuzzedDataProvider& in, const std::u32string& text) {
    const std::size_t at = consume_position(in, text);
    // A caret at 5 removes from index 4; a caret at 0 has nothing before it, so the deletion
    // starts with the first character instead.
    const std::size_t from = at == 0 ? 0 : at - 1; // a backspace by default
    // The longer count may be 0, which deletes nothing, or run past the end, where erase stops by
    // itself.
    const std::size_t count = in.ConsumeBool() ? 1 : in.ConsumeIntegral<std::uint16_t>();
    std::u32string shorter = text;
    shorter.erase(std::min(from, text.size()), count);
    return shorter;
}

} // namespace quorvex::fuzz_input
