// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/entry_events.h"

#include "quorvex/button_actions.h"
#include "quorvex/host_counts.h"
#include "quorvex/network_class.h"
#include "quorvex/numbers.h"
#include "quorvex/pasted_address.h"

#include <memory>
#include <optional>
#include <utility>

namespace quorvex {

// The window's focus mover, and the last move asked of it, which typing a paste follows.
struct FocusRoute {
    FocusMover move;
    std::optional<Field> last_move;

    void operator()(Field field) {
        last_move = field;
        move(field);
    }
};

namespace {

// Writes the text less its final full stops, which runs the field's handler again on the shorter
// text before this returns. Dropping one dot per write, each write nesting the next, ends in the
// same state (every run outside the innermost one makes the same steps on the same shortened
// text, so all but the first of them change nothing), but a pasted run of a million dots would
// then nest a million handlers deep and copy the text at every level.
void drop_final_dots(FormState& state, Field field, Text text) {
    const auto last_kept = text.find_last_not_of(U'.');
    const std::size_t length = last_kept == Text::npos ? 0 : last_kept + 1;
    if (length < text.size()) {
        text.resize(length);
        state.set_text(field, std::move(text));
    }
}

void on_first_octet(FormState& state, FocusRoute& move_focus) {
    const Text typed = state.text(Field::ip1);
    if (!is_complete_octet(typed)) {
        network_class(state, numeric_value(typed));
    } else {
        drop_final_dots(state, Field::ip1, typed);
        network_class(state, numeric_value(state.text(Field::ip1)));
        move_focus(Field::ip2);
    }
    number_of_host(state);
    update_report_button(state);
    state.set_text(Field::ip2, U"");
    state.set_text(Field::ip3, U"");
    state.set_text(Field::txtList, U"");
}

// A dot typed right after the first octet moved the focus on lands in an empty second octet
// (192.168 typed as people type it); it belongs to the octet before. So a second or third octet
// that holds nothing but dots loses them and keeps the focus, and the digits that follow land
// in the box they were meant for. Every other complete text moves the focus on as before.
void on_middle_octet(FormState& state, Field field, Field next, FocusRoute& move_focus) {
    const Text typed = state.text(field);
    if (!is_complete_octet(typed)) {
        return;
    }
    drop_final_dots(state, field, typed);
    if (!is_only_dots(typed)) {
        move_focus(next);
    }
}

void on_fourth_octet(FormState& state) {
    const Text typed = state.text(Field::ip4);
    if (!is_complete_octet(typed)) {
        return;
    }
    drop_final_dots(state, Field::ip4, typed);
    network_class(state, numeric_value(state.text(Field::ip1)));
}

} // namespace

bool is_complete_octet(TextView text) {
    return text.size() == 3 || (!text.empty() && text.back() == U'.');
}

bool is_only_dots(TextView text) {
    return !text.empty() && text.find_first_not_of(U'.') == TextView::npos;
}

OctetEntry::OctetEntry(FormState& state, std::shared_ptr<FocusRoute> focus)
    : state_(&state)
    , focus_(std::move(focus)) {}

void OctetEntry::take_edit(Field octet, Text edited, TextView inserted) const {
    if (!is_pasted_address(inserted)) {
        state_->set_text(octet, std::move(edited));
        return;
    }
    type_pasted_address(*state_, octet, pasted_address_keys(inserted),
                        [focus = focus_] { return std::exchange(focus->last_move, std::nullopt); });
}

OctetEntry install_entry_events(FormState& state, FocusMover move_focus) {
    auto focus = std::make_shared<FocusRoute>(FocusRoute{std::move(move_focus), std::nullopt});
    state.set_change_handler(Field::ip1, [&state, focus] { on_first_octet(state, *focus); });
    state.set_change_handler(
        Field::ip2, [&state, focus] { on_middle_octet(state, Field::ip2, Field::ip3, *focus); });
    state.set_change_handler(
        Field::ip3, [&state, focus] { on_middle_octet(state, Field::ip3, Field::ip4, *focus); });
    state.set_change_handler(Field::ip4, [&state] { on_fourth_octet(state); });
    state.set_change_handler(Field::bits, [&state] {
        number_of_host(state);
        update_report_button(state);
    });
    return OctetEntry(state, std::move(focus));
}

} // namespace quorvex
