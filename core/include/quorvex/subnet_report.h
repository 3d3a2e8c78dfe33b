// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

#include <functional>

namespace quorvex {

// The fixed credit text that follows the product name in the report's title line.
inline constexpr const char32_t* report_credit_text = U"by the Quorvex developers";

// Replaces `txtList` with the report of the current plan: a title block, the address, mask and
// counts, and the first and last host address of every usable subnet of a class C network, one
// line per subnet. `progress` is called with 0 once the header stands and then once per subnet
// line, just before it is written, with the share of lines reached (ending at 100).
// Expects `networks` to hold a whole number of at least 1.
void build_subnet_report(FormState& state, const std::function<void(double)>& progress);

} // namespace quorvex
