// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

namespace quorvex {

// Writes the subnet mask (sub2..sub4), the number of usable subnets (`networks`) and the usable
// hosts per subnet (`hosts`, signed number text) for the class code and the bit count. A single
// subnet bit is never kept: the slider steps from 1 to 2. The report button follows the counts
// (update_report_button, button_actions.h).
void number_of_host(FormState& state);

} // namespace quorvex
