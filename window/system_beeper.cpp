// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/system_beeper.h"

#include <QApplication>

namespace quorvex {

void SystemBeeper::beep() {
    QApplication::beep();
}

} // namespace quorvex
