// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

// What kind of widget a row places, and so how it is built and looks.
enum class WidgetKind {
    background,   // Frame1: the caption-less frame that fills the window
    label,        // a caption; wraps where it has room for a second line
    boxed_label,  // a label with a single-line border (the hint line, the credit line)
    text_field,   // a single-line field; read-only unless it is one of ip1..ip4
    hidden_field, // a field that is never shown and takes no focus
    report_box,   // txtList: multi-line, both scroll bars, no wrapping
    push_button,
    slider,
    group_frame,   // a frame with a caption
    option_button, // one of the class option buttons, grouped by their frame
    progress_bar,
    panel,       // a raised panel drawn above the rest, hidden at start
    panel_label, // a label inside a panel, centred, with the panel's own look
};

// How a row's text is set apart from the regular 8-point type.
enum class Look { regular, blue, blue_centred, bold_12_point };

// How assistive technology reads a widget where the toolkit's own role does not fit.
enum class AccessibleRole {
    toolkit,      // the role Qt gives the widget's class
    pane,         // a part of the window; a plain frame would read as a window of its own
    notification, // spoken as soon as it is shown, without taking the focus
    status_bar,   // a line whose name and text are what it shows
};

// A rectangle in twips (1/1440 inch) within the parent; 15 twips are one pixel.
struct Twips {
    int left, top, width, height;
};

// One widget of the window: everything the window needs to build, place, bind and describe it.
// Rows are written as place(...) followed by what sets the widget apart.
struct WidgetRow {
    const char* name; // object name, as tests and the hint table know it
    WidgetKind kind;
    const char* parent; // object name of the parent; nullptr for the window itself
    Twips twips;
    const char* text = nullptr;            // caption or content at start (UTF-8), if any
    std::optional<Field> field;            // the record's text field the widget shows
    const char* accessible_name = nullptr; // when its caption does not already name it
    const char32_t* hint = nullptr;        // written into the hint line under the pointer
    int tab = 0;                           // position in the tab order; 0: never reached by Tab
    Look look = Look::regular;
    const char* buddy = nullptr; // for a caption with a mnemonic: the widget it gives the focus
    AccessibleRole role = AccessibleRole::toolkit;

    constexpr WidgetRow shows(Field f) const { return with(&WidgetRow::field, f); }
    constexpr WidgetRow named(const char* n) const { return with(&WidgetRow::accessible_name, n); }
    constexpr WidgetRow hinted(const char32_t* h) const { return with(&WidgetRow::hint, h); }
    constexpr WidgetRow tab_position(int t) const { return with(&WidgetRow::tab, t); }
    constexpr WidgetRow looks(Look l) const { return with(&WidgetRow::look, l); }
    constexpr WidgetRow gives_focus_to(const char* b) const { return with(&WidgetRow::buddy, b); }
    constexpr WidgetRow reads_as(AccessibleRole r) const { return with(&WidgetRow::role, r); }

private:
    template <class M, class V> constexpr WidgetRow with(M member, V value) const {
        WidgetRow copy = *this;
        copy.*member = value;
        return copy;
    }
};

constexpr WidgetRow place(const char* name, WidgetKind kind, const char* parent, Twips twips,
                          const char* text = nullptr) {
    return WidgetRow{name,    kind,    parent, twips,         text,    {},
                     nullptr, nullptr, 0,      Look::regular, nullptr, AccessibleRole::toolkit};
}

// Every widget of the window, in the order they are built, which is also their stacking order
// from the bottom up among siblings. Not in it: the invisible message announcer under the hint
// line (message_announcer.h), which only speaks for assistive technology.
std::span<const WidgetRow> widget_table();
// The row of the widget with this object name; null for none.
const WidgetRow* find_widget_row(std::string_view name);

// The widget and the aspect of it that each flag of the record sets.
enum class Aspect { enabled, selected, read_only, visible };
struct FlagBinding {
    const char* widget;
    Aspect aspect;
};
FlagBinding flag_binding(Flag flag);

} // namespace quorvex
