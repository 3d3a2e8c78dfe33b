// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/beeper.h"

namespace quorvex {

// The desktop's standard beep.
class SystemBeeper : public Beeper {
public:
    void beep() override;
};

} // namespace quorvex
