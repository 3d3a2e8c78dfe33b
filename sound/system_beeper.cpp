// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/sound/system_beeper.h"

#include "sound_theme_bell.h"
#include "wayland_system_bell.h"

#include "quorvex/version.h"

#include <QApplication>

namespace quorvex {

// Picks the beep by platform: Qt's own outside Wayland, otherwise the compositor's bell, with the
// sound theme's bell when ring() fails. Each bell is made on first need and kept for later beeps.
SystemBeeper::SystemBeeper() = default;
// Defined here because unique_ptr needs the complete bell types to delete them.
SystemBeeper::~SystemBeeper() = default;

void SystemBeeper::beep() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QApplication::beep();
        return;
    }
    if (!compositor_bell_) {
        compositor_bell_ = std::make_unique<WaylandSystemBell>();
    }
    if (compositor_bell_->ring()) {
        return;
    }
    if (!sound_bell_) {
        sound_bell_ = std::make_unique<SoundThemeBell>("Quorvex", QUORVEX_APP_ID);
    }
    sound_bell_->play();
}

} // namespace quorvex
