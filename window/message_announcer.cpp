// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "message_announcer.h"

#include <QLabel>

namespace quorvex {

MessageAnnouncer::MessageAnnouncer(QLabel* hint_line)
    : QWidget(hint_line->parentWidget()) {
    // Where the message is shown, for readers that locate what they announce.
    setGeometry(hint_line->geometry());
    stackUnder(hint_line);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void MessageAnnouncer::hint_line_changed(const QString& text) {
    // Hidden first, so that a new message becomes showing again and is announced again.
    hide();
    if (pointer_hint_ || text.isEmpty()) {
        return;
    }
    setAccessibleName(text);
    show();
}

} // namespace quorvex
