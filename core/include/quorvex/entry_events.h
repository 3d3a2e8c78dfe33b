// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

#include <functional>
#include <memory>

namespace quorvex {

// Moves the keyboard focus to the widget of a field; the window supplies it.
using FocusMover = std::function<void(Field)>;

// An octet text is complete when it is exactly three characters long or ends in a full stop.
bool is_complete_octet(TextView text);

// A text of one or more full stops and nothing else: in the second or third octet it is dropped
// and the focus stays.
bool is_only_dots(TextView text);

struct FocusRoute;

// Where the user's edits of the octet boxes enter the record.
class OctetEntry {
public:
    // One edit of an octet box by the user: `edited` is the text the box holds after it, and
    // `inserted` what the edit put in (the typed character, the pasted or dropped text; nothing
    // for a deletion). A pasted address is typed in key by key in place of the box's text, so
    // that it fills the boxes; every other edit is one change of the box.
    void take_edit(Field octet, Text edited, TextView inserted) const;

private:
    friend OctetEntry install_entry_events(FormState& state, FocusMover move_focus);
    OctetEntry(FormState& state, std::shared_ptr<FocusRoute> focus);

    FormState* state_;
    std::shared_ptr<FocusRoute> focus_;
};

// Installs the change handlers of ip1..ip4 and bits: completing an octet advances the focus and
// drops a typed full stop (a second or third octet of dots alone keeps the focus); every change
// of the first octet re-determines the class and the counts and clears the second and third
// octets and the report; every change of bits recomputes the counts. Kept free of widget code so
// the whole chain runs without a display. The user's edits of the octets go in through the
// returned entry; the program's own writes go straight to the record.
OctetEntry install_entry_events(FormState& state, FocusMover move_focus);

} // namespace quorvex
