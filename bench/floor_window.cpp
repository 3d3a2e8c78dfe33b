// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The floor for this window's start-up: the program's own start-up (start_application)
// and the same widgets, built by the window's own factory from the widget table, with nothing
// bound: no record, no hints, no accessible roles, no message announcer, no tab order. What the
// program needs beyond this is the price of what it does with its widgets.
#include "widget_factory.h"

#include "quorvex/window/application_start.h"

int main(int argc, char** argv) {
    const auto application = quorvex::start_application(argc, argv);
    QWidget window;
    quorvex::build_form(window);
    window.show();
    return application->exec();
}
