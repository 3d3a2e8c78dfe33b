// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The main of every test that needs a Qt application (the window's and the printing tests): runs
// GoogleTest inside a QApplication. The platform is the one QT_QPA_PLATFORM names, so a failing
// test can be watched under X (QT_QPA_PLATFORM=xcb); without it, offscreen, which needs no display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
