// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/button_actions.h"

#include "quorvex/numbers.h"
#include "quorvex/subnet_report.h"

#include <cmath>

namespace quorvex {

void update_report_button(FormState& state) {
    const double first_octet = numeric_value(state.text(Field::ip1));
    const bool enabled = numeric_value(state.text(Field::class_)) == 3 &&
                         numeric_value(state.text(Field::bits)) > 1 && first_octet >= 192 &&
                         first_octet <= 223;
    state.set_flag(Flag::SSCommand1_enabled, enabled);
}

void press_report_button(FormState& state, const std::function<void()>& after_progress) {
    bool first_call = true;
    build_subnet_report(state, [&](double percent) {
        if (first_call) {
            first_call = false;
            state.set_flag(Flag::ProgressBar1_visible, true);
            state.set_progress_value(0);
        } else {
            state.set_progress_value(static_cast<int>(std::lround(percent)));
        }
        if (after_progress) {
            after_progress();
        }
    });
    state.set_flag(Flag::ProgressBar1_visible, false);
}

PrintAttempt press_print_button(FormState& state, ReportPrinter& printer, Beeper& beeper) {
    const Text& box = state.text(Field::txtList);
    if (box.empty()) {
        // An earlier failure's panel lies above this one, in the same place, and would hide it:
        // this answer replaces that one.
        state.set_flag(Flag::printFailurePanel_visible, false);
        state.set_flag(Flag::SSPanel1_visible, true);
        state.set_flag(Flag::SSCommand3_visible, true);
        beeper.beep();
        return {PrintAttempt::Outcome::nothing_to_print, {}};
    }
    // Only spaces are trimmed; tabs and line ends stay.
    const auto first = box.find_first_not_of(U' ');
    const Text trimmed =
        first == Text::npos ? Text() : box.substr(first, box.find_last_not_of(U' ') - first + 1);
    const PrintResult result = printer.print(trimmed + U"\r\n");
    if (!result.printed) {
        // The panel may stand from an earlier failure already; it then shows this one's words.
        state.set_text(Field::printFailureMessage, from_utf8(result.error));
        state.set_flag(Flag::printFailurePanel_visible, true);
        beeper.beep();
        return {PrintAttempt::Outcome::failed, result.error};
    }
    return {PrintAttempt::Outcome::printed, {}};
}

void press_about_button(FormState& state) {
    state.set_flag(Flag::SSPanel2_visible, true);
}

void press_nothing_to_print_ok(FormState& state) {
    state.set_flag(Flag::SSCommand3_visible, false);
    state.set_flag(Flag::SSPanel1_visible, false);
}

void press_print_failure_ok(FormState& state) {
    state.set_flag(Flag::printFailurePanel_visible, false);
}

void press_about_ok(FormState& state) {
    state.set_flag(Flag::SSPanel2_visible, false);
}

} // namespace quorvex
