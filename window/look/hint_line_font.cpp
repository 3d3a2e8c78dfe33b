// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "hint_line_font.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <algorithm>

namespace quorvex {

QFont hint_line_font(const QLabel& line, const QStringList& texts) {
    QFont font = line.parentWidget()->font();
    const auto fits = [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        // A label with a frame indents its text by half an x unless told otherwise.
        const int indent =
            line.indent() >= 0 ? line.indent() : metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        const int room = line.contentsRect().width() - indent - 1;
        return std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
            return metrics.horizontalAdvance(text) <= room;
        });
    };
    while (!fits(font) && font.stretch() > QFont::UltraCondensed) {
        font.setStretch(font.stretch() - 1);
    }
    return font;
}

} // namespace quorvex
