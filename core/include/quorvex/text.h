// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <string>
#include <string_view>

namespace quorvex {

// Field texts hold one element per Unicode code point, so a typed character counts as one
// character whatever its encoding.
using Text = std::u32string;
using TextView = std::u32string_view;

// Invalid UTF-8 sequences become U+FFFD; nothing is dropped.
Text from_utf8(std::string_view bytes);
// Code points that cannot be encoded (surrogates, above U+10FFFF) become U+FFFD.
std::string to_utf8(TextView text);

} // namespace quorvex
