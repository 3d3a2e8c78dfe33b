// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Prints the class C report for 192.168.1 with 3 subnet bits through the program's own print
// button and printing code on the default printer of whatever print server libcups finds
// (print_end_to_end.py points it at a private one). Says "printed" and exits 0, or says
// "failed: <message> (beeps: N)" and exits 1. Given a file name, it first writes the report's
// text there (UTF-8), so the caller can compare it with what came out on paper.
// QUORVEX_E2E_EXTRA_LINES=N adds N lines to the box before printing, for a long job.
#include "quorvex/button_actions.h"
#include "quorvex/entry_events.h"
#include "quorvex/form_state.h"
#include "quorvex/print/cups_printer.h"
#include "quorvex/testing/recorders.h"
#include "quorvex/testing/wired_form.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const std::string report_file = argc > 1 ? argv[1] : "";
    QGuiApplication app(argc, argv);
    using namespace quorvex;

    testing_support::WiredForm form;
    FormState& state = form.state;
    form.plan_class_c(3);
    press_report_button(state);
    if (!report_file.empty()) {
        std::ofstream(report_file, std::ios::binary) << to_utf8(state.text(Field::txtList));
    }

    // A user may add to the box before printing: QUORVEX_E2E_EXTRA_LINES lines are appended.
    if (const char* extra = std::getenv("QUORVEX_E2E_EXTRA_LINES")) {
        for (long i = 1; i <= std::atol(extra); ++i) {
            state.append_text(Field::txtList, U"\r\nextra line " + from_utf8(std::to_string(i)));
        }
    }
    CupsReportPrinter printer;
    testing_support::CountingBeeper beeper;
    const PrintAttempt attempt = press_print_button(state, printer, beeper);
    if (attempt.outcome == PrintAttempt::Outcome::printed && beeper.beeps == 0) {
        std::printf("printed\n");
        return 0;
    }
    std::printf("failed: %s (beeps: %d)\n", attempt.error.c_str(), beeper.beeps);
    return 1;
}
