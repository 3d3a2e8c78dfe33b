// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QIcon>

namespace quorvex {

// The window's icon: the icon theme's of the application's id, so that a desktop's theme may
// draw it its own way, and else the project's own drawing, built into the program at the sizes
// window managers and task switchers show.
QIcon application_icon();

} // namespace quorvex
