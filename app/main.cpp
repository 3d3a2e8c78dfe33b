// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers

#include "quorvex/command_line/command_line.h"
#include "quorvex/display/socket_probe.h"
#include "quorvex/print/cups_printer.h"
#include "quorvex/sound/system_beeper.h"
#include "quorvex/window/application_start.h"
#include "quorvex/window/main_window.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The whole command line, and whether a display answers, are decided before Qt, which would
    // abort without a display to open.
    const quorvex::StartDecision decision = quorvex::decide_before_toolkit(
        std::vector<std::string>(argv + 1, argv + argc), quorvex::process_environment(),
        [](const quorvex::SocketAddress& address) { return quorvex::socket_answers(address); });
    if (!decision.open_window) {
        return quorvex::print_decision(decision);
    }
    const auto application = quorvex::start_application(argc, argv);
    quorvex::CupsReportPrinter printer;
    quorvex::SystemBeeper beeper;
    quorvex::MainWindow window(printer, beeper);
    window.show();
    return application->exec();
}
