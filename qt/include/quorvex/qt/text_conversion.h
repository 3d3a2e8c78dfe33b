// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/text.h"

#include <QList>
#include <QString>

namespace quorvex {

// The record's texts hold code points; Qt's hold UTF-16. Conversions both ways keep every
// character, those outside the Basic Multilingual Plane included.
inline QString to_qstring(TextView text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text to_text(const QString& text) {
    const QList<uint> codes = text.toUcs4();
    return Text(codes.begin(), codes.end());
}

} // namespace quorvex
