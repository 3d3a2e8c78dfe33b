// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QPalette>

namespace quorvex {

// The fixed colours of the raised panels, black text on light grey, as a whole palette: every
// role derived from those two colours, in every colour group. Given to a panel, it reaches every
// widget inside it, so that a panel's "OK" button draws its face, bevel and text from the panel's
// colours too. A panel given only its window and text colours leaves its button to the desktop's
// palette, which in a dark theme draws a dark button on the light grey.
QPalette panel_palette();

} // namespace quorvex
