// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QFont>

namespace quorvex {

// The type every widget of the form uses. Given to the application before the window is built,
// it spares loading the platform's default font first.
QFont form_font();

} // namespace quorvex
