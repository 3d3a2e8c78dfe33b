// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/subnet_report.h"

#include "quorvex/numbers.h"
#include "quorvex/version.h"

namespace quorvex {

namespace {

// Builds the report in `txtList` piece by piece: the title replaces the old text, and the header,
// subnet lines and closing note are appended. Addresses are computed from the `hosts` and
// `networks` fields, so the counts must be up to date before the call. The arithmetic covers the
// last octet only; the first three are copied as text.
const Text line_end = U"\r\n";
const Text stars(72, U'*');

Text address_prefix(const FormState& state) {
    return state.text(Field::ip1) + U"." + state.text(Field::ip2) + U"." + state.text(Field::ip3) +
           U".";
}

// The pieces passed here carry each CR LF whole, so none splits a line end between two appends.
void append(FormState& state, const Text& piece) {
    state.append_text(Field::txtList, piece);
}

} // namespace

void build_subnet_report(FormState& state, const std::function<void(double)>& progress) {
    state.set_text(Field::txtList, stars + line_end +
                                       U"        Quorvex " QUORVEX_VERSION "B      " +
                                       report_credit_text + line_end + stars + line_end);

    const Text& sub1 = state.text(Field::sub1);
    append(state, U"IP Address          \t" + address_prefix(state) + state.text(Field::ip4) +
                      line_end + U"Subnet Mask         \t" + sub1 + U"." + state.text(Field::sub2) +
                      U"." + state.text(Field::sub3) + U"." + state.text(Field::sub4) + line_end +
                      U"Number of Networks  \t" + state.text(Field::networks) + line_end +
                      U"Hosts per Network   \t" + state.text(Field::hosts) + line_end + stars +
                      line_end + U"         IP ranges for each SubNet              " +
                      Text(16, U' ') + line_end + stars + line_end);
    progress(0);

    const Text prefix = address_prefix(state);
    // `hosts` is signed number text; its leading blank is skipped on reading.
    const double hosts = numeric_value(state.text(Field::hosts));
    // A subnet spans hosts + 2 addresses, and the all-zeros subnet is passed over. With 62 hosts
    // the first line runs from 65 to 126, the next from 129 to 190.
    double first = hosts + 3;
    double i = 0;
    double networks = numeric_value(state.text(Field::networks));
    // Stopping at i >= N rather than i == N keeps a broken precondition from looping forever.
    do {
        i = i + 1;
        progress(i / networks * 100);
        const double last = first + hosts - 1;
        append(state, line_end + U"SubNet " + signed_number_text(i) + U":    " + prefix +
                          plain_number_text(first) + U"\tto\t" + prefix + plain_number_text(last));
        // Steps over this subnet's broadcast address and the next one's network address.
        first = last + 3;
        // Read anew for every line, so a change made during `progress` moves the end of the loop.
        networks = numeric_value(state.text(Field::networks));
    } while (i < networks);

    append(state, line_end + stars + line_end +
                      U"Note:  The all zeros and all ones subnet can be used with some routers.  "
                      U"Check your documentation.");
}

} // namespace quorvex
