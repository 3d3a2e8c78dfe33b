// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "widget_table.h"

namespace quorvex {

namespace {

// The table's own rules, checked when it is compiled: the window builds, binds and orders its
// widgets by them without looking again.

constexpr bool names_are_unique() {
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        for (std::size_t j = i + 1; j < widget_rows.size(); ++j) {
            if (std::string_view(widget_rows[i].name) == widget_rows[j].name) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool tab_positions_are_unique() {
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        for (std::size_t j = i + 1; j < widget_rows.size(); ++j) {
            if (widget_rows[i].tab > 0 && widget_rows[i].tab == widget_rows[j].tab) {
                return false;
            }
        }
    }
    return true;
}

// The window itself is the parent of the first row only; every other parent is an earlier row,
// so it exists when its child is built.
constexpr bool parents_come_first() {
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        if (widget_rows[i].parent == nullptr) {
            if (i != 0) {
                return false;
            }
        } else if (find_widget_row_index(widget_rows[i].parent) >= i) {
            return false;
        }
    }
    return true;
}

constexpr bool is_label(WidgetKind kind) {
    return kind == WidgetKind::label || kind == WidgetKind::boxed_label ||
           kind == WidgetKind::panel_label;
}

// A buddy is given by a label, to a widget of the table.
constexpr bool buddies_exist() {
    for (const WidgetRow& row : widget_rows) {
        if (row.buddy != nullptr &&
            (!is_label(row.kind) || find_widget_row_index(row.buddy) == widget_row_count)) {
            return false;
        }
    }
    return true;
}

// A look sets a label's colour, alignment or font: only labels have one.
constexpr bool looks_are_on_labels() {
    for (const WidgetRow& row : widget_rows) {
        if (row.look != Look::regular && !is_label(row.kind)) {
            return false;
        }
    }
    return true;
}

// Every field of the record is shown by exactly one widget, which bears the field's name.
constexpr bool every_field_has_its_widget() {
    for (std::size_t f = 0; f < field_count; ++f) {
        int shown_by = 0;
        for (const WidgetRow& row : widget_rows) {
            if (row.field && static_cast<std::size_t>(*row.field) == f) {
                ++shown_by;
                if (field_names[f] != row.name) {
                    return false;
                }
            }
        }
        if (shown_by != 1) {
            return false;
        }
    }
    return true;
}

// The user's typing goes into a record's field, through a single-line field.
constexpr bool typing_goes_into_fields() {
    for (const WidgetRow& row : widget_rows) {
        if (row.typed && (row.kind != WidgetKind::text_field || !row.field)) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view aspect_name(Aspect aspect) {
    switch (aspect) {
    case Aspect::enabled:
        return "enabled";
    case Aspect::selected:
        return "selected";
    case Aspect::read_only:
        return "read_only";
    case Aspect::visible:
        return "visible";
    }
    return "";
}

// What kind of widget has the aspect that a flag sets.
constexpr bool has_aspect(WidgetKind kind, Aspect aspect) {
    switch (aspect) {
    case Aspect::selected:
        return kind == WidgetKind::option_button;
    case Aspect::read_only:
        return kind == WidgetKind::text_field;
    case Aspect::enabled:
    case Aspect::visible:
        return true;
    }
    return false;
}

// Each flag sets the aspect its name says on the widget its name says ("widget.aspect").
constexpr bool flags_are_bound_as_named() {
    for (std::size_t f = 0; f < flag_count; ++f) {
        const FlagBinding binding = flag_binding(static_cast<Flag>(f));
        const std::size_t row = find_widget_row_index(binding.widget);
        if (row == widget_row_count || !has_aspect(widget_rows[row].kind, binding.aspect)) {
            return false;
        }
        const std::string_view widget = binding.widget;
        const std::string_view aspect = aspect_name(binding.aspect);
        const std::string_view name = flag_names[f];
        if (name.size() != widget.size() + 1 + aspect.size() ||
            name.substr(0, widget.size()) != widget || name[widget.size()] != '.' ||
            name.substr(widget.size() + 1) != aspect) {
            return false;
        }
    }
    return true;
}

static_assert(names_are_unique(), "two rows of the widget table have the same name");
static_assert(tab_positions_are_unique(),
              "two rows of the widget table have the same tab position");
static_assert(parents_come_first(), "a row of the widget table comes before its parent");
static_assert(buddies_exist(), "a buddy is given by no label or to no widget of the table");
static_assert(looks_are_on_labels(), "a look is given to a widget that is no label");
static_assert(every_field_has_its_widget(),
              "a field of the record is shown by no widget, by two, or by one of another name");
static_assert(typing_goes_into_fields(),
              "a widget that takes typing is no single-line field of the record");
static_assert(flags_are_bound_as_named(),
              "a flag is bound to another widget or aspect than its name says");

} // namespace

const WidgetRow* find_widget_row(std::string_view name) {
    const std::size_t row = find_widget_row_index(name);
    return row == widget_row_count ? nullptr : &widget_rows[row];
}

} // namespace quorvex
