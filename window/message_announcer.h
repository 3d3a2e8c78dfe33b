// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QWidget>

class QLabel;

namespace quorvex {

// Announces the messages the program writes into the hint line (the refusals of a first octet).
//
// A screen reader reads the hint line when asked, but nothing tells it that a message appeared
// there. The announcer is an invisible widget lying under the hint line, with the role
// notification (accessible_roles.h) and the message as its name: showing it is the announcement.
// It paints nothing and takes neither the focus nor the pointer, so the window looks the same
// and the focus stays where it is.
class MessageAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit MessageAnnouncer(QLabel* hint_line);

    // The hint line now shows `text`. A message is announced once, when it appears; any later
    // change of the line withdraws it.
    void hint_line_changed(const QString& text);

    // While one lives, changes of the hint line are hints that follow the pointer. Each is its
    // control's accessible description already, read with the control, so none is announced.
    class PointerHint {
    public:
        explicit PointerHint(MessageAnnouncer& announcer)
            : announcer_(announcer) {
            announcer_.pointer_hint_ = true;
        }
        ~PointerHint() { announcer_.pointer_hint_ = false; }
        PointerHint(const PointerHint&) = delete;
        PointerHint& operator=(const PointerHint&) = delete;

    private:
        MessageAnnouncer& announcer_;
    };

private:
    bool pointer_hint_ = false;
};

} // namespace quorvex
