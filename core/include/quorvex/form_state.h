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

// The named text fields of the window, each with the name the window and its tests know it by.
// `class_` is the hidden field keyed "class"; `Label3` is the hint line; `printFailureMessage`
// says why the last print job failed. One list gives both the enumerators and their names, so a
// field cannot be added without its name, and field_count always counts them all: the record and
// its users index arrays by the enumerators, which count from 0 without gaps.
#define QUORVEX_FIELDS(FIELD)                                                                      \
    FIELD(ip1, "ip1")                                                                              \
    FIELD(ip2, "ip2")                                                                              \
    FIELD(ip3, "ip3")                                                                              \
    FIELD(ip4, "ip4")                                                                              \
    FIELD(sub1, "sub1")                                                                            \
    FIELD(sub2, "sub2")                                                                            \
    FIELD(sub3, "sub3")                                                                            \
    FIELD(sub4, "sub4")                                                                            \
    FIELD(bits, "bits")                                                                            \
    FIELD(class_, "class")                                                                         \
    FIELD(networks, "networks")                                                                    \
    FIELD(hosts, "hosts")                                                                          \
    FIELD(txtList, "txtList")                                                                      \
    FIELD(Label3, "Label3")                                                                        \
    FIELD(printFailureMessage, "printFailureMessage")

// The widget flags that belong to the state, named widget.aspect, in one list as the fields are.
#define QUORVEX_FLAGS(FLAG)                                                                        \
    /* the slider of subnet bits can be moved */                                                   \
    FLAG(Slider1_enabled, "Slider1.enabled")                                                       \
    /* the "Class A", "Class B" and "Class C" option buttons are selected */                       \
    FLAG(Option1_selected, "Option1.selected")                                                     \
    FLAG(Option2_selected, "Option2.selected")                                                     \
    FLAG(Option3_selected, "Option3.selected")                                                     \
    /* ... and enabled */                                                                          \
    FLAG(Option1_enabled, "Option1.enabled")                                                       \
    FLAG(Option2_enabled, "Option2.enabled")                                                       \
    FLAG(Option3_enabled, "Option3.enabled")                                                       \
    /* the second, third and fourth octet fields take no typing */                                 \
    FLAG(ip2_read_only, "ip2.read_only")                                                           \
    FLAG(ip3_read_only, "ip3.read_only")                                                           \
    FLAG(ip4_read_only, "ip4.read_only")                                                           \
    /* the "Display IP address" button can be pressed */                                           \
    FLAG(SSCommand1_enabled, "SSCommand1.enabled")                                                 \
    /* the progress bar shows over the hint line while the report is built */                      \
    FLAG(ProgressBar1_visible, "ProgressBar1.visible")                                             \
    /* the nothing-to-print panel and its "OK" button are shown */                                 \
    FLAG(SSPanel1_visible, "SSPanel1.visible")                                                     \
    FLAG(SSCommand3_visible, "SSCommand3.visible")                                                 \
    /* the About panel is shown (with its "OK" button) */                                          \
    FLAG(SSPanel2_visible, "SSPanel2.visible")                                                     \
    /* the panel that says why a print job failed is shown */                                      \
    FLAG(printFailurePanel_visible, "printFailurePanel.visible")

#define QUORVEX_ENUMERATOR(id, name) id,
#define QUORVEX_NAME(id, name) name,
#define QUORVEX_ONE(id, name) +1

enum class Field { QUORVEX_FIELDS(QUORVEX_ENUMERATOR) };
enum class Flag { QUORVEX_FLAGS(QUORVEX_ENUMERATOR) };

inline constexpr std::size_t field_count = 0 QUORVEX_FIELDS(QUORVEX_ONE);
inline constexpr std::size_t flag_count = 0 QUORVEX_FLAGS(QUORVEX_ONE);

// The fields' names ("class" for Field::class_) and the flags' (widget.aspect), in the order of
// the enumerators. The window checks at compile time that each name is its widget's and that
// each flag is bound to the widget and aspect it names.
inline constexpr auto field_names = std::to_array<std::string_view>({QUORVEX_FIELDS(QUORVEX_NAME)});
inline constexpr auto flag_names = std::to_array<std::string_view>({QUORVEX_FLAGS(QUORVEX_NAME)});

#undef QUORVEX_ENUMERATOR
#undef QUORVEX_NAME
#undef QUORVEX_ONE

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
