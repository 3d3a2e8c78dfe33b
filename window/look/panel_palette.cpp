// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "panel_palette.h"

#include <QColor>

namespace quorvex {

QPalette panel_palette() {
    const QColor light_grey(0xC0, 0xC0, 0xC0);
    // Buttons and background of the same grey; text, light, dark, base and the rest follow from
    // it, black text on a colour this light.
    QPalette palette(light_grey, light_grey);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
    }
    return palette;
}

} // namespace quorvex
