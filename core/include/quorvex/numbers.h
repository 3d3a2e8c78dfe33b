// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/text.h"

namespace quorvex {

// The decimal number at the start of a text: spaces, tabs and line feeds anywhere are skipped,
// then an optional sign, digits and one full stop with fraction digits are read up to the first
// character that cannot continue the number. A text that does not begin with a number reads 0.
// Too large a number reads as an infinity of its sign; the locale plays no part.
double numeric_value(TextView text);

// A whole number in decimal: no leading blank, a minus sign when negative, no group separators.
Text plain_number_text(double whole);

// The plain number text with one blank in front when the number is zero or positive.
Text signed_number_text(double whole);

} // namespace quorvex
