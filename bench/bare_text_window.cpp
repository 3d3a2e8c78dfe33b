// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// A second yardstick for start-up: the bare window with one line of text, so that it pays for
// the fonts (the font configuration, one font file, text shaping) as every window with text does.
#include "widget_factory.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    // The size the widget table gives the window; only the number is taken from it.
    window.setFixedSize(quorvex::pixels(quorvex::window_twips).size());
    auto* label = new QLabel(QStringLiteral("IP Address"), &window);
    label->move(8, 32);
    window.show();
    return app.exec();
}
