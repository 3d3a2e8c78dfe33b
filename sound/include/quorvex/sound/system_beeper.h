// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/beeper.h"

#include <memory>

namespace quorvex {

class WaylandSystemBell;
class SoundThemeBell;

// The desktop's standard beep. On X11 it is the X bell. Qt rings nothing on Wayland (before 6.9),
// so there it is the compositor's system bell where the compositor offers one, and otherwise the
// sound theme's bell played on the user's sound server, as other desktop programs play it.
class SystemBeeper : public Beeper {
public:
    SystemBeeper();
    ~SystemBeeper() override;
    void beep() override;

private:
    std::unique_ptr<WaylandSystemBell> compositor_bell_;
    std::unique_ptr<SoundThemeBell> sound_bell_;
};

} // namespace quorvex
