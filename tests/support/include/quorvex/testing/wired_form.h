// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/entry_events.h"
#include "quorvex/form_state.h"

#include <string>
#include <vector>

namespace quorvex::testing_support {

// The form state with the window's change handlers installed, as the window installs them. It
// keeps the focus moves the handlers ask for and counts the changes of `bits` (each one runs the
// bits handler once).
struct WiredForm {
    FormState state;
    std::vector<Field> focus_moves;
    int bits_changes = 0;
    OctetEntry entry;

    WiredForm();

    // Types one character at a time into a field, as keystrokes do.
    void type(Field field, const std::u32string& keys);
    // Keystrokes as a keyboard delivers them, from `box` on: each goes to the octet box with the
    // focus, where the handlers last put it; a read-only box refuses it, and the first key in
    // each box replaces what it held, as a key typed over the box's selected text does.
    void type_at_focus(Field box, const std::u32string& keys);
    // Pastes over the whole of an octet box as the user does (a pasted address is typed in), or
    // replaces another field's text in one change.
    void paste(Field field, std::u32string text);

    // The class C plan for 192.168.1 (fourth octet empty) with `subnet_bits` on the slider.
    void plan_class_c(int subnet_bits);
    // The same plan's report, built with the progress steps thrown away.
    std::u32string class_c_report(int subnet_bits);

    std::string text(Field field) const { return to_utf8(state.text(field)); }
    // sub1..sub4 joined by dots.
    std::string mask() const;
};

} // namespace quorvex::testing_support
