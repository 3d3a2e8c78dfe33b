// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/text.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Checks the UTF-8 conversions both ways: characters of one to four bytes survive the round trip,
// and malformed input becomes U+FFFD.
TEST(Utf8, EachCodePointIsOneCharacterWhateverItsEncodedLength) {
    const Text text = from_utf8("1\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[3], U'\U0001F600');
    EXPECT_EQ(to_utf8(text), "1\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    // The literal is split because "\xFFb" would read b as another hexadecimal digit.
    EXPECT_EQ(from_utf8("a\xFF"
                        "b"),
              U"a\uFFFDb");
    EXPECT_EQ(from_utf8("\xE2\x82"), U"\uFFFD");     // cut short
    EXPECT_EQ(from_utf8("\xC0\xAF"), U"\uFFFD");     // overlong
    EXPECT_EQ(from_utf8("\xED\xA0\x80"), U"\uFFFD"); // surrogate
    EXPECT_EQ(to_utf8(Text(1, char32_t{0xD800})), "\xEF\xBF\xBD");
}

} // namespace
} // namespace quorvex
