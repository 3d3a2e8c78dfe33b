// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QFont>
#include <QStringList>

class QLabel;

namespace quorvex {

// The type of the hint line: the one every other widget uses, unless one of `texts` would not fit
// the line in it, with its indent and a pixel to spare; then the widest narrower stretch of it in
// which every one fits.
QFont hint_line_font(const QLabel& line, const QStringList& texts);

} // namespace quorvex
