// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/testing/wired_form.h"

#include "quorvex/subnet_report.h"

namespace quorvex::testing_support {

// Runs the installed entry handlers on a form state with no window in between, so that a test can
// type, paste and read the outcome. The constructor gives the handlers a callback that records
// every focus move, and type_at_focus reads that record to learn which box takes the next key. A
// paste into an octet box goes through `entry`; the other edits go straight to the state. Both
// lambdas hold `this`, so the object must stay at its address while the state can still call them.
WiredForm::WiredForm()
    : entry(install_entry_events(state, [this](Field field) { focus_moves.push_back(field); })) {
    state.add_observer([this](const Change& change) {
        if (change.kind == Change::Kind::text && change.field == Field::bits) {
            ++bits_changes;
        }
    });
}

void WiredForm::type(Field field, const std::u32string& keys) {
    for (char32_t key : keys) {
        state.set_text(field, state.text(field) + key);
    }
}

void WiredForm::type_at_focus(Field box, const std::u32string& keys) {
    Field focused = box;
    bool first = true;
    for (char32_t key : keys) {
        // Only ip2, ip3 and ip4 have a read-only flag here, so a key for another field is always
        // taken.
        const bool read_only = (focused == Field::ip2 && state.flag(Flag::ip2_read_only)) ||
                               (focused == Field::ip3 && state.flag(Flag::ip3_read_only)) ||
                               (focused == Field::ip4 && state.flag(Flag::ip4_read_only));
        if (read_only) {
            continue;
        }
        const std::size_t moves = focus_moves.size();
        state.set_text(focused, (first ? std::u32string() : state.text(focused)) + key);
        first = false;
        // One change may ask for several moves; the last one decides where the next key goes.
        if (focus_moves.size() > moves) {
            focused = focus_moves.back();
            first = true;
        }
    }
}

void WiredForm::paste(Field field, std::u32string text) {
    switch (field) {
    case Field::ip1:
    case Field::ip2:
    case Field::ip3:
    case Field::ip4: {
        // The call needs the text twice, and `text` is moved from in the same call, so the copy is
        // made first.
        const std::u32string pasted = text;
        entry.take_edit(field, std::move(text), pasted);
        break;
    }
    default:
        state.set_text(field, std::move(text));
    }
}

void WiredForm::plan_class_c(int subnet_bits) {
    paste(Field::ip1, U"192");
    paste(Field::ip2, U"168");
    paste(Field::ip3, U"1");
    state.set_slider_position(subnet_bits);
}

std::u32string WiredForm::class_c_report(int subnet_bits) {
    plan_class_c(subnet_bits);
    build_subnet_report(state, [](double) {});
    return state.text(Field::txtList);
}

std::string WiredForm::mask() const {
    return to_utf8(state.text(Field::sub1) + U"." + state.text(Field::sub2) + U"." +
                   state.text(Field::sub3) + U"." + state.text(Field::sub4));
}

} // namespace quorvex::testing_support
