// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/pasted_address.h"

#include "quorvex/entry_events.h"

#include <utility>

namespace quorvex {

namespace {

bool is_blank_or_line_end(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
}

// The first octet always takes typing; the others not while the class has made them read-only.
bool takes_keys(const FormState& state, Field box) {
    switch (box) {
    case Field::ip2:
        return !state.flag(Flag::ip2_read_only);
    case Field::ip3:
        return !state.flag(Flag::ip3_read_only);
    case Field::ip4:
        return !state.flag(Flag::ip4_read_only);
    default:
        return true;
    }
}

} // namespace

TextView pasted_address_keys(TextView pasted) {
    std::size_t first = 0;
    std::size_t end = pasted.size();
    while (first < end && is_blank_or_line_end(pasted[first])) {
        ++first;
    }
    while (end > first && is_blank_or_line_end(pasted[end - 1])) {
        --end;
    }
    return pasted.substr(first, end - first);
}

bool is_pasted_address(TextView pasted) {
    const TextView keys = pasted_address_keys(pasted);
    return keys.size() >= 2 && keys.substr(0, keys.size() - 1).find(U'.') != TextView::npos;
}

// Keys are written a run at a time where typing them one by one would make no difference: the
// handlers of the second to fourth octets do nothing until their text is complete, so the keys
// up to the one that completes the box go in as one write. Only the first octet's handler acts on
// every key (it re-determines the class), and its box completes by the third key.
void type_pasted_address(FormState& state, Field box, TextView keys,
                         const FocusMoveQuery& focus_moved) {
    (void)focus_moved(); // moves made before this paste are no concern of it
    Field focused = box;
    // The first key that lands in a box replaces what the box held, as a key typed over its
    // selected text does: the address takes the place of the octets it reaches.
    bool replaces = true;
    std::size_t next = 0;
    while (next < keys.size() && takes_keys(state, focused)) {
        Text text = replaces ? Text() : state.text(focused);
        const std::size_t held = text.size();
        replaces = false;
        std::size_t end = next;
        do {
            text.push_back(keys[end++]);
        } while (focused != Field::ip1 && !is_complete_octet(text) && end < keys.size());
        const bool complete = is_complete_octet(text);
        const char32_t last_key = keys[end - 1];
        if (end - next > 1 && text.size() == state.text(focused).size() &&
            text == state.text(focused)) {
            // The keys come back to the text the box holds, which typing reaches by a change
            // all the same: the one before the last key is another text, still incomplete.
            state.set_text(focused, text.substr(0, text.size() - 1));
        }
        state.set_text(focused, std::move(text));
        next = end;
        if (const std::optional<Field> moved = focus_moved()) {
            focused = *moved;
            replaces = true;
            continue;
        }
        if (!complete) {
            continue;
        }
        if (focused == Field::ip4) {
            // The focus never leaves the fourth box, and its complete text has been handled:
            // the class stands where the first octet puts it, and another complete text only
            // puts it there again. So the keys left only add to the box, but for the dots,
            // which its handler drops as each one lands at the end.
            if (next < keys.size() && takes_keys(state, Field::ip4)) {
                Text rest = state.text(Field::ip4);
                for (; next < keys.size(); ++next) {
                    if (keys[next] != U'.') {
                        rest.push_back(keys[next]);
                    }
                }
                state.set_text(Field::ip4, std::move(rest));
            }
            return;
        }
        if (state.text(focused).size() == held) {
            // The key was dropped again and the focus stayed (a dot in an empty second or third
            // octet): the form is as it was, so the same key again changes nothing either.
            while (next < keys.size() && keys[next] == last_key) {
                ++next;
            }
        }
    }
}

} // namespace quorvex
