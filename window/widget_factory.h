// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "widget_table.h"

#include <QRect>
#include <QWidget>
#include <QtGlobal>
#include <vector>

namespace quorvex {

// A rectangle of the table in the window's pixels (15 twips each).
constexpr QRect pixels(Twips t) {
    constexpr int twips_per_pixel = 15;
    return {t.left / twips_per_pixel, t.top / twips_per_pixel, t.width / twips_per_pixel,
            t.height / twips_per_pixel};
}

// The widget built for `row` as the class W that its kind is built as, checked in every build: a
// widget of another class stops the program at once, where it would otherwise run on a null.
template <class W> W* as(QWidget* widget, const WidgetRow& row) {
    auto* found = qobject_cast<W*>(widget);
    if (found == nullptr) {
        qFatal("the widget %s is no %s", row.name, W::staticMetaObject.className());
    }
    return found;
}

// Every widget of the table, by row (widget_row("name") gives a row's index).
using FormWidgets = std::vector<QWidget*>;

// Builds the window's widgets from the table, knowing nothing of the record: each one named
// (before anything else, since its name decides how it reads to assistive technology), placed,
// given its caption, accessible name and description and its look, in table order (so stacking
// order), each label with a mnemonic given its buddy. The slider's range is left to whoever binds
// it. Gives `window` the form's object name, caption, type, fixed size and place.
FormWidgets build_form(QWidget& window);

} // namespace quorvex
