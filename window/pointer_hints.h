// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/text.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>

class QWidget;

namespace quorvex {

// Writes the hint of the widget under the pointer into the hint line. The topmost enabled widget
// of the form under the pointer decides: a widget with a hint writes it, the background frame
// clears the line, any other widget leaves it. A disabled widget counts as its parent.
//
// It watches pointer moves application-wide, because Qt delivers no pointer moves of a disabled
// widget to its parent, and lets moves over a label travel up to the frame.
class PointerHints : public QObject {
public:
    // `form_widgets` are the widgets the form is made of; their inner parts count as them.
    PointerHints(QWidget* background, QSet<const QWidget*> form_widgets,
                 QHash<const QWidget*, Text> hints, std::function<void(Text)> write,
                 QObject* parent = nullptr);

    // Decides for a point in the background's coordinates.
    void pointer_at(QPoint point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* background_;
    QSet<const QWidget*> form_widgets_;
    QHash<const QWidget*, Text> hints_;
    std::function<void(Text)> write_;
};

} // namespace quorvex
