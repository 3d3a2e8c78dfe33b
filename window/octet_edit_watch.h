// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QKeyEvent;
class QLineEdit;

namespace quorvex {

// The keypad's decimal key, whatever character the keyboard layout gives it ("," on a German
// one, where it is the keypad's separator).
bool is_keypad_decimal(const QKeyEvent& key);

// Watches the user's edits of one octet box. It remembers the box as it stood before each event
// reached it, so that the edit the event made can be told apart: a paste by the keyboard, the
// context menu or the middle button, a drop, or a typed character. And in an octet box the
// keypad's decimal key types the dot that separates octets, on every layout.
class OctetEditWatch : public QObject {
public:
    // Lives as long as the box, as its child.
    explicit OctetEditWatch(QLineEdit* box);

    // What the edit that has just turned the box's text into `edited` put in: the inserted text,
    // which replaced the selection, or nothing when the change was not one insertion into the
    // box as it stood (a deletion, an undo).
    std::optional<QString> inserted(const QString& edited) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    QString text_;            // the box's text before the latest event
    int replaced_at_ = 0;     // where an insertion would go: the selection's start or the cursor
    int replaced_length_ = 0; // the selection it would replace
};

} // namespace quorvex
