// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/text.h"

#include <cstddef>

namespace quorvex {

// The record separates lines with CR LF, a text box with LF alone, so a view converts CR LF to
// LF. Whether the last `appended` characters of `text`, just added to it, may be converted alone
// and added to what a view already shows: not when the piece may split a CR LF, that is when it
// starts with LF, ends with CR or follows a CR. Converted alone, such a piece would leave a CR in
// the view, or a line end where the whole text has none; the view must show the whole text anew.
// False for an empty piece, which is no addition.
bool piece_may_be_appended(TextView text, std::size_t appended);

} // namespace quorvex
