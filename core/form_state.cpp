// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/form_state.h"

#include "quorvex/numbers.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quorvex {

namespace {

// Only set_change_handler asks this; the text setters just test whether a handler is stored.
bool has_change_handler(Field field) {
    switch (field) {
    case Field::ip1:
    case Field::ip2:
    case Field::ip3:
    case Field::ip4:
    case Field::bits:
        return true;
    default:
        return false;
    }
}

} // namespace

// The starting "0" matches the slider's starting position and is written directly, so no
// notification goes out.
FormState::FormState() {
    // assign(count, char): GCC 12 at -O2 takes the pointer form here for an overlapping copy.
    texts_[index(Field::bits)].assign(1, U'0');
}

void FormState::set_text(Field field, Text value) {
    Text& stored = texts_[index(field)];
    // The lengths first: this library's u32string equality walks the common prefix before it
    // looks at them, which for a keystroke at the end of a megabyte box is the whole box.
    if (stored.size() == value.size() && stored == value) {
        return;
    }
    // The value is stored before anyone is told, so observers and the handler read the new text,
    // and a nested write of the same text stops at the comparison above.
    stored = std::move(value);
    notify({Change::Kind::text, field});
    if (const ChangeHandler& handler = handlers_[index(field)]) {
        handler();
    }
}

void FormState::append_text(Field field, TextView piece) {
    if (piece.empty()) {
        return;
    }
    texts_[index(field)].append(piece);
    // The flag is only a filler that lets `appended` be given by position; for a text change it
    // means nothing.
    notify({Change::Kind::text, field, Flag::Slider1_enabled, piece.size()});
    if (const ChangeHandler& handler = handlers_[index(field)]) {
        handler();
    }
}

void FormState::set_flag(Flag flag, bool value) {
    // The other two are cleared before this one is set, so observers never see two selected. The
    // nested calls pass false and skip this block.
    if (value && (flag == Flag::Option1_selected || flag == Flag::Option2_selected ||
                  flag == Flag::Option3_selected)) {
        for (Flag other :
             {Flag::Option1_selected, Flag::Option2_selected, Flag::Option3_selected}) {
            if (other != flag) {
                set_flag(other, false);
            }
        }
    }
    bool& stored = flags_[index(flag)];
    if (stored == value) {
        return;
    }
    stored = value;
    notify({Change::Kind::flag, Field::ip1, flag});
}

void FormState::set_slider_position(int position) {
    // clamp needs a maximum of at least 0, which set_slider_maximum guarantees.
    position = std::clamp(position, 0, slider_maximum_);
    if (position == slider_position_) {
        return;
    }
    slider_position_ = position;
    notify({Change::Kind::slider_position});
    // The bits handler may move the slider again before this returns: with number_of_host
    // installed, position 1 writes "1" and ends at 2.
    set_text(Field::bits, plain_number_text(position));
}

void FormState::set_slider_maximum(int maximum) {
    maximum = std::max(maximum, 0);
    if (maximum == slider_maximum_) {
        return;
    }
    slider_maximum_ = maximum;
    notify({Change::Kind::slider_maximum});
    // The new maximum is already stored, so a position of 6 under a maximum of 4 becomes 4, and
    // `bits` follows.
    if (slider_position_ > maximum) {
        set_slider_position(maximum);
    }
}

void FormState::set_progress_value(int value) {
    value = std::clamp(value, 0, 100);
    if (value == progress_value_) {
        return;
    }
    progress_value_ = value;
    notify({Change::Kind::progress_value});
}

void FormState::set_change_handler(Field field, ChangeHandler handler) {
    // In a build without asserts, a handler for another field is silently dropped by the test
    // below.
    assert(has_change_handler(field));
    if (has_change_handler(field)) {
        handlers_[index(field)] = std::move(handler);
    }
}

void FormState::add_observer(Observer observer) {
    observers_.push_back(std::move(observer));
}

void FormState::notify(const Change& change) {
    // Observers run in the order they were added. None may add another from inside its call, as
    // growing the vector would invalidate this loop.
    for (const Observer& observer : observers_) {
        observer(change);
    }
}

} // namespace quorvex
