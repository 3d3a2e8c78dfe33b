// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The yardstick for start-up time and memory: a Qt Widgets program with one empty window of
// the main window's size, and nothing else.
#include "widget_factory.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    // The size the widget table gives the window; only the number is taken from it.
    window.setFixedSize(quorvex::pixels(quorvex::window_twips).size());
    window.show();
    return app.exec();
}
