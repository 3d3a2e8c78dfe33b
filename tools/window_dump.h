// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QString>

class QWidget;

namespace quorvex::testing_support {

// Everything a user or assistive technology can tell about a window, one line per widget in
// child order (so stacking order among siblings): class, object name, geometry, visible and
// enabled flags, texts, font, the colours of the palette roles the widget paints with,
// accessible role, name and description, focus policy; then the focus chain. Two dumps of the
// same window in the same state are equal; a refactoring that changes nothing a user sees keeps
// them so.
QString dump_widgets(const QWidget& window);

// The widgets the Tab key visits from `first`, in order, until the focus comes back to `first`
// (or after 64 steps), by object name. Presses real Tab keys.
QString dump_tab_cycle(QWidget& first);

} // namespace quorvex::testing_support
