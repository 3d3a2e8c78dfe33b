// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/application_start.h"

#include "look/form_font.h"

#include "quorvex/version.h"

namespace quorvex {

// Creates the application object, then gives it its name, version, desktop file name and font.
// QApplication keeps a reference to argc, so argc and argv must outlive the object returned to the
// caller.
std::unique_ptr<QApplication> start_application(int& argc, char** argv) {
    qputenv("NO_AT_BRIDGE", "1");
    auto application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral(QUORVEX_PROGRAM_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEX_APP_ID));
    QApplication::setFont(form_font());
    return application;
}

} // namespace quorvex
