// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/beeper.h"
#include "quorvex/form_state.h"
#include "quorvex/report_printer.h"

#include <functional>
#include <string>

namespace quorvex {

// The report button is offered only for a class C first octet with at least two subnet bits.
void update_report_button(FormState& state);

// "Display IP address": builds the report while ProgressBar1 shows the progress, then hides the
// bar. `after_progress` runs after every progress step, so the window can repaint the bar.
void press_report_button(FormState& state, const std::function<void()>& after_progress = {});

struct PrintAttempt {
    enum class Outcome { printed, nothing_to_print, failed };
    Outcome outcome;
    std::string error; // for Outcome::failed
};

// "Print IP Address": prints the report box, trimmed of spaces at both ends, followed by a line
// end. An empty box shows the nothing-to-print panel and beeps. A failed job shows the
// print-failure panel with the printer's words and beeps; every other entry of the form state
// stays as it was.
PrintAttempt press_print_button(FormState& state, ReportPrinter& printer, Beeper& beeper);

// The panels' buttons.
void press_about_button(FormState& state);
void press_nothing_to_print_ok(FormState& state);
void press_print_failure_ok(FormState& state);
void press_about_ok(FormState& state);

} // namespace quorvex
