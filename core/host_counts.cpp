// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/host_counts.h"

#include "quorvex/numbers.h"

#include <cmath>

namespace quorvex {

namespace {

// The value of an octet whose `set_bits` highest bits are set.
Text mask_octet(int set_bits) {
    return plain_number_text(256 - std::exp2(8 - set_bits));
}

int host_bit_total(const Text& code) {
    if (code == U"1") {
        return 24;
    }
    if (code == U"2") {
        return 16;
    }
    if (code == U"3") {
        return 8;
    }
    return 0;
}

void write_networks(FormState& state, double subnet_bits) {
    state.set_text(Field::networks, state.text(Field::bits) == U"0"
                                        ? Text(U"0")
                                        : plain_number_text(std::exp2(subnet_bits) - 2));
}

} // namespace

void number_of_host(FormState& state) {
    if (state.text(Field::bits) == U"1") {
        // The slider mirror writes "2" into bits, which runs this operation again nested.
        state.set_slider_position(2);
        state.set_text(Field::bits, U"2");
    }
    const double subnet_bits = numeric_value(state.text(Field::bits));
    const int host_bits = host_bit_total(state.text(Field::class_));
    if (host_bits == 0) {
        // No class determined yet: the mask stays empty and hosts stays empty.
        write_networks(state, subnet_bits);
        state.set_text(Field::hosts, U"");
        return;
    }
    const int whole_bits = static_cast<int>(subnet_bits);
    // The octet after the class's own ones that the subnet bits reach into (0: the first of
    // them), and how many of its bits they set.
    const int octet = whole_bits / 8;
    const int bits_in_octet = whole_bits % 8;
    const Text partial = mask_octet(bits_in_octet);
    if (host_bits == 24 && octet == 0) {
        state.set_text(Field::sub2, partial);
        state.set_text(Field::sub3, U"0");
        state.set_text(Field::sub4, U"0");
    } else if ((host_bits == 24 && octet == 1) || (host_bits == 16 && octet == 0)) {
        state.set_text(Field::sub2, U"255");
        state.set_text(Field::sub3, partial);
        state.set_text(Field::sub4, U"0");
    } else if ((host_bits == 24 && octet == 2) || (host_bits == 16 && octet == 1) ||
               (host_bits == 8 && octet == 0)) {
        state.set_text(Field::sub2, U"255");
        state.set_text(Field::sub3, U"255");
        state.set_text(Field::sub4, partial);
    }
    write_networks(state, subnet_bits);
    state.set_text(Field::hosts, signed_number_text(std::exp2(host_bits - subnet_bits) - 2));
}

} // namespace quorvex
