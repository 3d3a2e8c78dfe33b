// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "octet_edit_watch.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace quorvex {

bool is_keypad_decimal(const QKeyEvent& key) {
    // Qt gives the keypad's decimal key (KP_Decimal) as a full stop and its separator
    // (KP_Separator, which comma layouts put there) as a comma, both with the keypad modifier.
    return key.modifiers().testFlag(Qt::KeypadModifier) &&
           (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma);
}

OctetEditWatch::OctetEditWatch(QLineEdit* box)
    : QObject(box)
    , box_(box) {
    box->installEventFilter(this);
}

bool OctetEditWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (is_keypad_decimal(*key) && key->text() != QStringLiteral(".")) {
            // The box handles a typed full stop in its place, this filter included (as a key of
            // the main keyboard, it is not rewritten again).
            QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period,
                          key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier),
                          key->nativeScanCode(), key->nativeVirtualKey(), key->nativeModifiers(),
                          QStringLiteral("."), key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(box_, &dot);
            return true;
        }
    }
    text_ = box_->text();
    if (event->type() == QEvent::Drop) {
        replaced_at_ =
            box_->cursorPositionAt(static_cast<QDropEvent*>(event)->position().toPoint());
        replaced_length_ = 0;
    } else if (box_->hasSelectedText()) {
        replaced_at_ = box_->selectionStart();
        replaced_length_ = box_->selectionLength();
    } else {
        replaced_at_ = box_->cursorPosition();
        replaced_length_ = 0;
    }
    return false;
}

std::optional<QString> OctetEditWatch::inserted(const QString& edited) const {
    const qsizetype kept_after = text_.size() - replaced_at_ - replaced_length_;
    const qsizetype length = edited.size() - replaced_at_ - kept_after;
    if (kept_after < 0 || length < 0 ||
        !QStringView(edited).startsWith(QStringView(text_).left(replaced_at_)) ||
        !QStringView(edited).endsWith(QStringView(text_).right(kept_after))) {
        return std::nullopt;
    }
    return edited.mid(replaced_at_, length);
}

} // namespace quorvex
