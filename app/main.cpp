// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers

#include "quorvex/command_line.h"
#include "quorvex/print/cups_printer.h"
#include "quorvex/window/form_font.h"
#include "quorvex/window/main_window.h"
#include "quorvex/window/system_beeper.h"

#include <QApplication>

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
    // Qt's GTK platform theme (a GNOME desktop's) loads GTK into the process, and GTK would
    // register an accessible application of its own beside Qt's: an empty second "quorvex" on
    // the accessibility bus. The window's accessibility is Qt's; GTK stays off the bus. The
    // setting holds for this process alone, before any platform theme loads.
    qputenv("NO_AT_BRIDGE", "1");
    QApplication app(argc, argv);
    const quorvex::StartDecision after =
        quorvex::decide_after_toolkit(std::vector<std::string>(argv + 1, argv + argc));
    if (!after.open_window) {
        return quorvex::print_decision(after);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvex.Quorvex"));
    QApplication::setFont(quorvex::form_font());
    quorvex::CupsReportPrinter printer;
    quorvex::SystemBeeper beeper;
    quorvex::MainWindow window(printer, beeper);
    window.show();
    return app.exec();
}
