#pragma once

#include "form_state.h"
#include "host_counts.h"
#include "network_class.h"
#include "numbers.h"

#include <string>
#include <vector>

namespace quorvex::testing_support {

// A record whose bits handler is wired as the window wires it, and which counts every run of it.
struct WiredState {
    FormState state;
    int bits_handler_runs = 0;

    WiredState() {
        state.set_change_handler(Field::bits, [this] {
            ++bits_handler_runs;
            number_of_host(state);
            update_report_button(state);
        });
    }

    // What a change of the first octet computes: class, counts and the report button.
    void first_octet(const std::u32string& text) {
        state.set_text(Field::ip1, text);
        network_class(state, numeric_value(text));
        number_of_host(state);
        update_report_button(state);
    }

    std::string mask() const {
        return to_utf8(state.text(Field::sub1) + U"." + state.text(Field::sub2) + U"." +
                       state.text(Field::sub3) + U"." + state.text(Field::sub4));
    }
    std::string text(Field field) const { return to_utf8(state.text(field)); }
};

} // namespace quorvex::testing_support
