// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "widget_table.h"

namespace quorvex {

const WidgetRow* find_widget_row(std::string_view name) {
    const std::size_t row = find_widget_row_index(name);
    return row == widget_row_count ? nullptr : &widget_rows[row];
}

FlagBinding flag_binding(Flag flag) {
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
    }
    return {"", Aspect::visible};
}

} // namespace quorvex
