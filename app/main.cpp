// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers

#include "quorvex/command_line.h"
#include "quorvex/print/cups_printer.h"
#include "quorvex/sound/system_beeper.h"
#include "quorvex/window/application_start.h"
#include "quorvex/window/main_window.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // --help, --version and a start without a desktop are answered before Qt, which would abort
    // without a display; what Qt leaves of the arguments once it has taken its own is refused.
    const quorvex::StartDecision before = quorvex::decide_before_toolkit(
        std::vector<std::string>(argv + 1, argv + argc), quorvex::process_environment());
    if (!before.open_window) {
        return quorvex::print_decision(before);
    }
    const auto application = quorvex::start_application(argc, argv);
    const quorvex::StartDecision after =
        quorvex::decide_after_toolkit(std::vector<std::string>(argv + 1, argv + argc));
    if (!after.open_window) {
        return quorvex::print_decision(after);
    }
    quorvex::CupsReportPrinter printer;
    quorvex::SystemBeeper beeper;
    quorvex::MainWindow window(printer, beeper);
    window.show();
    return application->exec();
}
