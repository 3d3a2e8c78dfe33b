// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The floor for this window's start-up: the same application set-up as the program (app/main.cpp)
// and the same widgets, built by the window's own factory from the widget table, with nothing
// bound: no record, no hints, no accessible roles, no message announcer, no tab order. What the
// program needs beyond this is the price of what it does with its widgets.
#include "widget_factory.h"

#include "quorvex/window/form_font.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvex.Quorvex"));
    QApplication::setFont(quorvex::form_font());
    QWidget window;
    quorvex::build_form(window);
    window.show();
    return app.exec();
}
