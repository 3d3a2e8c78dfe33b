// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "form_font.h"

namespace quorvex {

QFont form_font() {
    // A regular 8-point sans serif, set a little narrow so that every caption fits the widths
    // the fixed layout gives it.
    QFont regular(QStringLiteral("Liberation Sans"));
    regular.setPointSize(8);
    regular.setStretch(QFont::SemiCondensed);
    return regular;
}

} // namespace quorvex
