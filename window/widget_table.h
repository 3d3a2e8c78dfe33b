// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

#include "quorvex/version.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvex {

// What kind of widget a row places, and so how it is built and looks.
enum class WidgetKind {
    background,   // Frame1: the caption-less frame that fills the window
    label,        // a caption; wraps where it has room for a second line
    boxed_label,  // a label with a single-line border (the hint line, the credit line)
    text_field,   // a single-line field; read-only unless it takes the user's typing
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

// The window itself: its object name, its caption, and its place on the screen and the size of its
// client area. Tests and scripts ask for them through quorvex_widget_rectangles.
inline constexpr const char* window_name = "Form1";
inline constexpr const char* window_caption = "Quorvex     Version " QUORVEX_VERSION " ";
inline constexpr Twips window_twips{1905, 975, 6735, 5880};

// One widget of the window: everything the window needs to build, place, bind and describe it.
// Rows are written as place(...) followed by what sets the widget apart.
struct WidgetRow {
    const char* name; // object name, as tests and the hint table know it
    WidgetKind kind;
    const char* parent; // object name of the parent; nullptr for the window itself
    Twips twips;
    const char* text = nullptr; // caption or content at start (UTF-8), if any
    std::optional<Field> field; // the record's text field the widget shows
    bool typed = false; // the user types into the field (the octet fields); others are read-only
    const char* accessible_name = nullptr; // when its caption does not already name it
    const char32_t* hint = nullptr;        // written into the hint line under the pointer
    // Position in the tab order: where Tab goes on from the widget once it has the focus; 0: not in
    // the order. A widget that Tab passes over but a click focuses (the slider) keeps its place.
    int tab = 0;
    Look look = Look::regular;
    const char* buddy = nullptr; // for a caption with a mnemonic: the widget it gives the focus
    AccessibleRole role = AccessibleRole::toolkit;

    constexpr WidgetRow shows(Field f) const { return with(&WidgetRow::field, f); }
    constexpr WidgetRow takes_typing() const { return with(&WidgetRow::typed, true); }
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
    return WidgetRow{name,
                     kind,
                     parent,
                     twips,
                     text,
                     {},
                     false,
                     nullptr,
                     nullptr,
                     0,
                     Look::regular,
                     nullptr,
                     AccessibleRole::toolkit};
}

// Every widget of the window, in the order they are built, which is also their stacking order
// from the bottom up among siblings. Not in it: the invisible message announcer under the hint
// line (message_announcer.h), which only speaks for assistive technology. The table's own rules
// (unique names, parents first, ...) are checked where it is compiled (widget_table.cpp).
namespace table_rows {

using K = WidgetKind;

inline constexpr const char32_t* octet_hint = U"Enter IP address Here.";
inline constexpr const char32_t* mask_hint = U"This is the subnet used to get all results.";

// Built in this order: a later sibling lies above an earlier one.
inline constexpr std::array rows{
    // The pointer over the background clears the hint line (pointer_hints.h).
    place("Frame1", K::background, nullptr, {0, 0, 6735, 5895}).reads_as(AccessibleRole::pane),
    place("Label1", K::label, "Frame1", {120, 480, 735, 375}, "IP Address"),
    place("ip1", K::text_field, "Frame1", {840, 600, 495, 285})
        .shows(Field::ip1)
        .takes_typing()
        .named("IP address octet 1")
        .hinted(U"Enter IP address here.")
        .tab_position(1),
    place("ip2", K::text_field, "Frame1", {1320, 600, 495, 285})
        .shows(Field::ip2)
        .takes_typing()
        .named("IP address octet 2")
        .hinted(octet_hint)
        .tab_position(2),
    place("ip3", K::text_field, "Frame1", {1800, 600, 495, 285})
        .shows(Field::ip3)
        .takes_typing()
        .named("IP address octet 3")
        .hinted(octet_hint)
        .tab_position(3),
    place("ip4", K::text_field, "Frame1", {2280, 600, 495, 285})
        .shows(Field::ip4)
        .takes_typing()
        .named("IP address octet 4")
        .hinted(octet_hint)
        .tab_position(4),
    place("sub1", K::text_field, "Frame1", {3720, 600, 495, 285})
        .shows(Field::sub1)
        .named("Subnet mask octet 1")
        .hinted(mask_hint)
        .tab_position(5),
    place("sub2", K::text_field, "Frame1", {4200, 600, 495, 285})
        .shows(Field::sub2)
        .named("Subnet mask octet 2")
        .hinted(mask_hint)
        .tab_position(6),
    place("sub3", K::text_field, "Frame1", {4680, 600, 495, 285})
        .shows(Field::sub3)
        .named("Subnet mask octet 3")
        .hinted(mask_hint)
        .tab_position(7),
    place("sub4", K::text_field, "Frame1", {5160, 600, 495, 285})
        .shows(Field::sub4)
        .named("Subnet mask octet 4")
        .hinted(mask_hint)
        .tab_position(8),
    place("bits", K::text_field, "Frame1", {5160, 1320, 495, 285})
        .shows(Field::bits)
        .named("Bits used for subnet")
        .tab_position(19),
    // The hidden field that keeps the class code.
    place("class", K::hidden_field, "Frame1", {3480, 3840, 855, 285})
        .shows(Field::class_)
        .named("class"),
    place("Label2", K::label, "Frame1", {3240, 600, 495, 255}, "Mask"),
    place("SSCommand1", K::push_button, "Frame1", {840, 1080, 1455, 375}, "Display IP address")
        .hinted(U"Displays address ranges by SubNets.  Only for Class C Networks.")
        .tab_position(29),
    place("SSCommand2", K::push_button, "Frame1", {840, 1440, 1455, 375}, "Print IP Address")
        .hinted(U"Prints out a hard copy of the IP address space.")
        .tab_position(30),
    place("SSCommand4", K::push_button, "Frame1", {2280, 1080, 615, 735}, "About")
        .hinted(U"Information about this program.")
        .tab_position(33),
    // Tab passes over the slider, which takes the focus when clicked; from there Tab goes on to
    // bits.
    place("Slider1", K::slider, "Frame1", {3600, 960, 2175, 255})
        .named("Bits used for subnet")
        .hinted(U"Slide to change number of bits used for subnet mask.")
        .tab_position(18),
    // Alt+B reaches the slider, which the Tab key passes over.
    place("Label5", K::label, "Frame1", {3720, 1320, 1455, 375}, "&Bits used for subnet")
        .gives_focus_to("Slider1"),
    place("Frame2", K::group_frame, "Frame1", {360, 2040, 2175, 1575}, "Network Class"),
    place("Option1", K::option_button, "Frame2", {360, 360, 975, 375}, "Class A").tab_position(13),
    place("Option2", K::option_button, "Frame2", {360, 720, 855, 255}, "Class B").tab_position(14),
    place("Option3", K::option_button, "Frame2", {360, 1080, 855, 195}, "Class C").tab_position(15),
    place("Frame3", K::group_frame, "Frame1", {2640, 2040, 3735, 1575}, "Network Stats"),
    place("Label6", K::label, "Frame3", {120, 360, 1455, 255}, "Number of Networks"),
    place("Label7", K::label, "Frame3", {120, 600, 2055, 255}, "Number of hosts / Network"),
    // Drawn over Frame3, which lies below them.
    place("networks", K::text_field, "Frame1", {4800, 2400, 1215, 285})
        .shows(Field::networks)
        .named("Number of Networks")
        .hinted(U"This will display the total number of network for this mask.")
        .tab_position(16),
    place("hosts", K::text_field, "Frame1", {4800, 2640, 1215, 285})
        .shows(Field::hosts)
        .named("Number of hosts / Network")
        .hinted(U"Number of hosts per network.")
        .tab_position(17),
    place("txtList", K::report_box, "Frame1", {360, 3720, 6015, 1575})
        .shows(Field::txtList)
        .named("Report")
        .tab_position(27),
    place("Label3", K::boxed_label, "Frame1", {0, 5520, 4215, 255})
        // No name of its own: its name and text are what it shows.
        .shows(Field::Label3)
        .reads_as(AccessibleRole::status_bar),
    // Covers the hint line while it is shown.
    place("ProgressBar1", K::progress_bar, "Frame1", {0, 5520, 4215, 255}),
    place("Label4", K::boxed_label, "Frame1", {4200, 5520, 2535, 255}, "By the Quorvex developers"),
    // The panels lie above everything else, the About panel on top.
    place("SSPanel1", K::panel, "Frame1", {1680, 1920, 3615, 1815})
        .named("There is nothing to Print...")
        .reads_as(AccessibleRole::notification),
    place("nothingToPrintCaption", K::panel_label, "SSPanel1", {0, 0, 3615, 1815},
          "There is nothing to Print...")
        .looks(Look::bold_12_point),
    place("SSCommand3", K::push_button, "SSPanel1", {1200, 1200, 1095, 375}, "OK").tab_position(32),
    // Tells why a print job failed; same place and look as the nothing-to-print panel. Its
    // message is also the panel's accessible name. Its OK comes before About in the Tab order, as
    // the nothing-to-print panel's does.
    place("printFailurePanel", K::panel, "Frame1", {1680, 1920, 3615, 1815})
        .reads_as(AccessibleRole::notification),
    place("printFailureMessage", K::panel_label, "printFailurePanel", {120, 120, 3375, 1020})
        .shows(Field::printFailureMessage),
    place("printFailureOk", K::push_button, "printFailurePanel", {1200, 1200, 1095, 375}, "OK")
        .tab_position(31),
    place("SSPanel2", K::panel, "Frame1", {600, 840, 5415, 3975})
        .named("About Quorvex")
        .reads_as(AccessibleRole::notification),
    place("Label8", K::label, "SSPanel2", {120, 240, 5175, 255}, "Quorvex Version " QUORVEX_VERSION)
        .looks(Look::blue_centred),
    place("Label9", K::label, "SSPanel2", {120, 3600, 5175, 255},
          "Written by the Quorvex developers")
        .looks(Look::blue),
    place("SSCommand5", K::push_button, "SSPanel2", {1080, 2640, 1455, 495}, "OK").tab_position(36),
};

} // namespace table_rows

inline constexpr const auto& widget_rows = table_rows::rows;
inline constexpr std::size_t widget_row_count = widget_rows.size();

// The index of the row of the widget with this object name; widget_row_count for none.
constexpr std::size_t find_widget_row_index(std::string_view name) {
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        if (widget_rows[i].name == name) {
            return i;
        }
    }
    return widget_row_count;
}

// The same, for a name written in the code: a name the table lacks does not compile.
consteval std::size_t widget_row(std::string_view name) {
    const std::size_t row = find_widget_row_index(name);
    if (row == widget_row_count) {
        throw "the widget table has no row of this name";
    }
    return row;
}

// The row of the widget with this object name; null for none.
const WidgetRow* find_widget_row(std::string_view name);

// The widget and the aspect of it that each flag of the record sets.
enum class Aspect { enabled, selected, read_only, visible };
struct FlagBinding {
    const char* widget;
    Aspect aspect;
};
constexpr FlagBinding flag_binding(Flag flag) {
    switch (flag) {
    case Flag::Slider1_enabled:
        return {"Slider1", Aspect::enabled};
    case Flag::Option1_selected:
        return {"Option1", Aspect::selected};
    case Flag::Option2_selected:
        return {"Option2", Aspect::selected};
    case Flag::Option3_selected:
        return {"Option3", Aspect::selected};
    case Flag::Option1_enabled:
        return {"Option1", Aspect::enabled};
    case Flag::Option2_enabled:
        return {"Option2", Aspect::enabled};
    case Flag::Option3_enabled:
        return {"Option3", Aspect::enabled};
    case Flag::ip2_read_only:
        return {"ip2", Aspect::read_only};
    case Flag::ip3_read_only:
        return {"ip3", Aspect::read_only};
    case Flag::ip4_read_only:
        return {"ip4", Aspect::read_only};
    case Flag::SSCommand1_enabled:
        return {"SSCommand1", Aspect::enabled};
    case Flag::ProgressBar1_visible:
        return {"ProgressBar1", Aspect::visible};
    case Flag::SSPanel1_visible:
        return {"SSPanel1", Aspect::visible};
    case Flag::SSCommand3_visible:
        return {"SSCommand3", Aspect::visible};
    case Flag::SSPanel2_visible:
        return {"SSPanel2", Aspect::visible};
    case Flag::printFailurePanel_visible:
        return {"printFailurePanel", Aspect::visible};
    }
    return {"", Aspect::visible};
}

} // namespace quorvex
