// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers

#include "quorvex/print/cups_printer.h"
#include "quorvex/sound/system_beeper.h"
#include "quorvex/window/application_start.h"
#include "quorvex/window/main_window.h"

// Starts the application before any widget exists, gives the window a printer and a beeper
// declared earlier so they outlive it, and returns the event loop's result.
int main(int argc, char** argv) {
    const auto application = quorvex::start_application(argc, argv);
    quorvex::CupsReportPrinter printer;
    quorvex::SystemBeeper beeper;
    quorvex::MainWindow window(printer, beeper);
    window.show();
    return application->exec();
}
