// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "application_icon.h"

#include "quorvex/version.h"

namespace quorvex {

QIcon application_icon() {
    return QIcon::fromTheme(QStringLiteral(QUORVEX_APP_ID),
                            QIcon(QStringLiteral(":/icons/" QUORVEX_APP_ID ".svg")));
}

} // namespace quorvex
