// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/line_ends.h"

namespace quorvex {

// Decides from three characters at most: the first and last of the piece and the one before it;
// checking `appended` against the size first keeps the subtraction from wrapping.
bool piece_may_be_appended(TextView text, std::size_t appended) {
    if (appended == 0 || appended > text.size()) {
        return false;
    }
    const TextView piece = text.substr(text.size() - appended);
    const bool follows_a_cr = text.size() > appended && text[text.size() - appended - 1] == U'\r';
    return piece.front() != U'\n' && piece.back() != U'\r' && !follows_a_cr;
}

} // namespace quorvex
