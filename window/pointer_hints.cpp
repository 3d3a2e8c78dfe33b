// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "pointer_hints.h"

#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace quorvex {

PointerHints::PointerHints(QWidget* background, QSet<const QWidget*> form_widgets,
                           QHash<const QWidget*, Text> hints, std::function<void(Text)> write,
                           QObject* parent)
    : QObject(parent)
    , background_(background)
    , form_widgets_(std::move(form_widgets))
    , hints_(std::move(hints))
    , write_(std::move(write)) {}

void PointerHints::pointer_at(QPoint point) {
    if (!background_->rect().contains(point)) {
        return;
    }
    QWidget* under = background_->childAt(point);
    if (under == nullptr) {
        under = background_;
    }
    // The parts a widget is made of (a text box's viewport and scroll bars) count as the widget,
    // and a disabled widget counts as its parent.
    while (under != background_ && !form_widgets_.contains(under)) {
        under = under->parentWidget();
    }
    while (under != background_ && !under->isEnabled()) {
        under = under->parentWidget();
    }
    if (under == background_) {
        write_(Text());
    } else if (const auto hint = hints_.constFind(under); hint != hints_.constEnd()) {
        write_(*hint);
    }
}

bool PointerHints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == background_->window()) {
            const auto* move = static_cast<QMouseEvent*>(event);
            pointer_at(background_->mapFromGlobal(move->globalPosition().toPoint()));
        }
    }
    return false;
}

} // namespace quorvex
