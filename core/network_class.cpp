// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/network_class.h"

namespace quorvex {

namespace {

// Sorts the first octet's value into a class by range and writes what follows from it into the
// form state. The three accepted classes share one path: a constant row is picked and
// `apply_class` writes it out. Classes D and E go through `refuse_with_message`, loopback touches
// the hint line alone, and the remaining values disable the slider and lock the later octets. No
// branch here clears the class code or the mask, so a refusal leaves the last accepted class's
// values standing.
struct ClassRow {
    Flag option;
    Flag option_enabled;
    Flag others_enabled[2];
    const char32_t* mask[4];
    int slider_maximum;
    const char32_t* code;
    bool ip2_ip3_read_only;
};

// The slider limits leave two of the 32 address bits for hosts: 8 mask bits plus 22 here, 16 plus
// 14 for class B, 24 plus 6 for class C.
constexpr ClassRow class_a{Flag::Option1_selected,
                           Flag::Option1_enabled,
                           {Flag::Option2_enabled, Flag::Option3_enabled},
                           {U"255", U"0", U"0", U"0"},
                           22,
                           U"1",
                           true};
constexpr ClassRow class_b{Flag::Option2_selected,
                           Flag::Option2_enabled,
                           {Flag::Option1_enabled, Flag::Option3_enabled},
                           {U"255", U"255", U"0", U"0"},
                           14,
                           U"2",
                           false};
constexpr ClassRow class_c{Flag::Option3_selected,
                           Flag::Option3_enabled,
                           {Flag::Option2_enabled, Flag::Option1_enabled},
                           {U"255", U"255", U"255", U"0"},
                           6,
                           U"3",
                           false};

void apply_class(FormState& state, const ClassRow& row) {
    state.set_flag(row.option, true);
    state.set_flag(row.option_enabled, true);
    state.set_flag(row.others_enabled[0], false);
    state.set_flag(row.others_enabled[1], false);
    state.set_text(Field::sub1, row.mask[0]);
    state.set_text(Field::sub2, row.mask[1]);
    state.set_text(Field::sub3, row.mask[2]);
    state.set_text(Field::sub4, row.mask[3]);
    // A maximum below the position clamps the slider, which runs the bits handler nested here.
    state.set_slider_maximum(row.slider_maximum);
    state.set_flag(Flag::Slider1_enabled, true);
    // Written after the slider's limit, so a handler nested in the clamp still reads the previous
    // class code. Going from class B at 10 bits to class C, the slider drops to 6 while the code
    // is still 2.
    state.set_text(Field::class_, row.code);
    state.set_flag(Flag::ip2_read_only, row.ip2_ip3_read_only);
    state.set_flag(Flag::ip3_read_only, row.ip2_ip3_read_only);
    state.set_flag(Flag::ip4_read_only, true);
}

void lock_remaining_octets(FormState& state) {
    state.set_flag(Flag::ip2_read_only, true);
    state.set_flag(Flag::ip3_read_only, true);
    state.set_flag(Flag::ip4_read_only, true);
}

// Class D and E: the option buttons are greyed; a selected A or C stays selected.
void refuse_with_message(FormState& state, const char32_t* message) {
    state.set_text(Field::Label3, message);
    state.set_flag(Flag::Slider1_enabled, false);
    state.set_flag(Flag::Option2_selected, false);
    state.set_flag(Flag::Option2_enabled, false);
    state.set_flag(Flag::Option1_enabled, false);
    state.set_flag(Flag::Option3_enabled, false);
    lock_remaining_octets(state);
}

// Both bounds belong to the range; a NaN lies in none.
bool within(double value, double low, double high) {
    return value >= low && value <= high;
}

} // namespace

void network_class(FormState& state, double ip_address) {
    if (within(ip_address, 1, 126)) {
        apply_class(state, class_a);
    } else if (ip_address == 127) {
        // Loopback changes nothing but the hint line.
        state.set_text(Field::Label3, U"Invalid IP address (Used for loopback test)");
    } else if (within(ip_address, 128, 191)) {
        apply_class(state, class_b);
    } else if (within(ip_address, 192, 223)) {
        apply_class(state, class_c);
    } else if (within(ip_address, 224, 239)) {
        refuse_with_message(state, U"Invalid IP address (Class D Address)");
    } else if (within(ip_address, 240, 255)) {
        refuse_with_message(state, U"Invalid IP address (Class E)");
    } else {
        // Reached by 0, negative numbers, values above 255 and fractions between two ranges, such
        // as 126.5. The option buttons and the hint line keep what they showed.
        state.set_flag(Flag::Slider1_enabled, false);
        lock_remaining_octets(state);
    }
}

} // namespace quorvex
