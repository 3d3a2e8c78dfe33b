// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

#include <functional>

namespace quorvex {

// Moves the keyboard focus to the widget of a field; the window supplies it.
using FocusMover = std::function<void(Field)>;

// An octet text is complete when it is exactly three characters long or ends in a full stop.
bool is_complete_octet(TextView text);

// A text of one or more full stops and nothing else: in the second or third octet it is dropped
// and the focus stays.
bool is_only_dots(TextView text);

// Installs the change handlers of ip1..ip4 and bits: completing an octet advances the focus and
// drops a typed full stop (a second or third octet of dots alone keeps the focus); every change
// of the first octet re-determines the class and the counts and clears the second and third
// octets and the report; every change of bits recomputes the counts. Kept free of widget code so
// the whole chain runs without a display.
void install_entry_events(FormState& state, FocusMover move_focus);

} // namespace quorvex
