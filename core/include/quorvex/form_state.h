// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/text.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace quorvex {

// The named text fields of the window. `class_` is the hidden field keyed "class"; `Label3` is
// the hint line; `printFailureMessage` says why the last print job failed. The enumerators count
// from 0 without gaps: the record and its users index arrays by them, up to field_count.
enum class Field {
    ip1,
    ip2,
    ip3,
    ip4,
    sub1,
    sub2,
    sub3,
    sub4,
    bits,
    class_,
    networks,
    hosts,
    txtList,
    Label3,
    printFailureMessage, // the last: field_count follows it
};
inline constexpr std::size_t field_count = static_cast<std::size_t>(Field::printFailureMessage) + 1;

// The widget flags that belong to the state; like the fields, counted from 0 without gaps, so
// flag_count follows the last.
enum class Flag {
    Slider1_enabled,      // the slider of subnet bits can be moved
    Option1_selected,     // the "Class A" option button is selected
    Option2_selected,     // the "Class B" option button is selected
    Option3_selected,     // the "Class C" option button is selected
    Option1_enabled,      // the "Class A" option button is enabled
    Option2_enabled,      // the "Class B" option button is enabled
    Option3_enabled,      // the "Class C" option button is enabled
    ip2_read_only,        // the second octet field takes no typing
    ip3_read_only,        // the third octet field takes no typing
    ip4_read_only,        // the fourth octet field takes no typing
    SSCommand1_enabled,   // the "Display IP address" button can be pressed
    ProgressBar1_visible, // the progress bar shows over the hint line while the report is built
    SSPanel1_visible,     // the nothing-to-print panel is shown
    SSCommand3_visible,   // the nothing-to-print panel's "OK" button is shown
    SSPanel2_visible,     // the About panel is shown (with its "OK" button)
    printFailurePanel_visible, // the panel that says why a print job failed; the last
};
inline constexpr std::size_t flag_count =
    static_cast<std::size_t>(Flag::printFailurePanel_visible) + 1;

// The fields' names as the window and its tests know them ("class" for Field::class_), in the
// order of the enumerators; the flags' as widget.aspect. The window checks at compile time that
// each name is its widget's and that each flag is bound to the widget and aspect it names.
inline constexpr auto field_names = std::to_array<std::string_view>({
    "ip1",
    "ip2",
    "ip3",
    "ip4",
    "sub1",
    "sub2",
    "sub3",
    "sub4",
    "bits",
    "class",
    "networks",
    "hosts",
    "txtList",
    "Label3",
    "printFailureMessage",
});
inline constexpr auto flag_names = std::to_array<std::string_view>({
    "Slider1.enabled",
    "Option1.selected",
    "Option2.selected",
    "Option3.selected",
    "Option1.enabled",
    "Option2.enabled",
    "Option3.enabled",
    "ip2.read_only",
    "ip3.read_only",
    "ip4.read_only",
    "SSCommand1.enabled",
    "ProgressBar1.visible",
    "SSPanel1.visible",
    "SSCommand3.visible",
    "SSPanel2.visible",
    "printFailurePanel.visible",
});
static_assert(field_names.size() == field_count, "every field needs its name, in order");
static_assert(flag_names.size() == flag_count, "every flag needs its name, in order");

constexpr std::string_view field_name(Field field) {
    return field_names[static_cast<std::size_t>(field)];
}
constexpr std::string_view flag_name(Flag flag) {
    return flag_names[static_cast<std::size_t>(flag)];
}

// What an observer is told after a change has been stored.
struct Change {
    enum class Kind { text, flag, slider_position, slider_maximum, progress_value };
    Kind kind;
    Field field = Field::ip1;          // for Kind::text
    Flag flag = Flag::Slider1_enabled; // for Kind::flag
    // For Kind::text: when the write only added characters at the end, how many.
    std::size_t appended = 0;
};

// The whole state of the window as a plain record. Every write goes through one setter per kind,
// which stores the value, tells the observers and, for ip1..ip4 and bits, runs the field's change
// handler before returning. Writes that leave a value as it was notify nobody.
class FormState {
public:
    using Observer = std::function<void(const Change&)>;
    using ChangeHandler = std::function<void()>;

    FormState();
    FormState(const FormState&) = delete;
    FormState& operator=(const FormState&) = delete;

    const Text& text(Field field) const { return texts_[index(field)]; }
    void set_text(Field field, Text value);
    // The same as writing the text followed by `piece`, without copying what is already there.
    void append_text(Field field, TextView piece);

    bool flag(Flag flag) const { return flags_[index(flag)]; }
    // Selecting one option button deselects the other two.
    void set_flag(Flag flag, bool value);

    int slider_position() const { return slider_position_; }
    int slider_maximum() const { return slider_maximum_; }
    // The position is clamped into 0..maximum; every change of it is mirrored into `bits`.
    void set_slider_position(int position);
    // A maximum below the position pulls the position down with it.
    void set_slider_maximum(int maximum);

    int progress_value() const { return progress_value_; }
    void set_progress_value(int value);

    // Only ip1, ip2, ip3, ip4 and bits have change handlers.
    void set_change_handler(Field field, ChangeHandler handler);
    void add_observer(Observer observer);

private:
    template <class E> static constexpr std::size_t index(E e) {
        return static_cast<std::size_t>(e);
    }
    void notify(const Change& change);

    std::array<Text, field_count> texts_{};
    std::array<bool, flag_count> flags_{};
    std::array<ChangeHandler, field_count> handlers_{};
    std::vector<Observer> observers_;
    int slider_position_ = 0;
    int slider_maximum_ = 6;
    int progress_value_ = 0;
};

} // namespace quorvex
