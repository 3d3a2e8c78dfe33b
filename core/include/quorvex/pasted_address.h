// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

#include <functional>
#include <optional>

namespace quorvex {

// A paste that holds a whole address ("192.168.1.0", copied from a terminal or a mail with the
// blanks and line end around it): with spaces, tabs and line ends dropped from both ends, a dot
// stands before its last character. Every other paste ("192", "12.", a dot alone) is one change
// of the box it lands in.
bool is_pasted_address(TextView pasted);

// The keys a pasted address is typed as: the paste less the blanks and line ends around it.
TextView pasted_address_keys(TextView pasted);

// Where the change handlers last moved the keyboard focus, asked once after each write: the
// field, or nothing when no handler moved it since the last question.
using FocusMoveQuery = std::function<std::optional<Field>()>;

// Types the keys into the octet boxes from `box` on, as a person typing them would: each key
// lands in the box that has the focus, which the handlers move on as the octets complete, and the
// first key in each box replaces what it held; a box that takes no typing takes nothing, and the
// keys after it are lost. Ends in the same state as typing the keys one by one, with work that
// grows with the number of keys and not with its square.
void type_pasted_address(FormState& state, Field box, TextView keys,
                         const FocusMoveQuery& focus_moved);

} // namespace quorvex
