// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers

#include "quorvex/print/cups_printer.h"
#include "quorvex/window/form_font.h"
#include "quorvex/window/main_window.h"
#include "quorvex/window/system_beeper.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Qt's GTK platform theme (a GNOME desktop's) loads GTK into the process, and GTK would
    // register an accessible application of its own beside Qt's: an empty second "quorvex" on
    // the accessibility bus. The window's accessibility is Qt's; GTK stays off the bus. The
    // setting holds for this process alone, before any platform theme loads.
    qputenv("NO_AT_BRIDGE", "1");
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvex.Quorvex"));
    QApplication::setFont(quorvex::form_font());
    quorvex::CupsReportPrinter printer;
    quorvex::SystemBeeper beeper;
    quorvex::MainWindow window(printer, beeper);
    window.show();
    return app.exec();
}
