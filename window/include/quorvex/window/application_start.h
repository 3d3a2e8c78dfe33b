// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QApplication>
#include <memory>

namespace quorvex {

// Prepares the process and creates its application, as the program runs it:
// - GTK's accessibility bridge stays off in this process (NO_AT_BRIDGE). Qt's GTK platform theme
//   (a GNOME desktop's) loads GTK, which would register an empty second "quorvex" beside Qt's
//   own on the accessibility bus; the window's accessibility is Qt's. It is set before any
//   platform theme loads and holds for this process alone;
// - the application's name and version, and its id (the desktop file's name), by which the
//   desktop matches the window to its launcher and icon and which is its Wayland app id;
// - the form font, given to the application before the window is built.
// The program, its benchmarks and its tools start through it, so that they run as the program
// does. `argc` and `argv` must outlive the application, as QApplication requires.
std::unique_ptr<QApplication> start_application(int& argc, char** argv);

} // namespace quorvex
