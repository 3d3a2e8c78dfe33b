// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "toolkit_options.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorvex {
namespace {

// How an argument is read: not a toolkit option, a flag, an option whose value is the next
// argument, or one with its value after an equals sign.
enum class Reading { none, alone, with_next_value, value_attached };

struct Argument {
    const char* name;
    std::string argument;
    Reading reading;
    // Written with one dash even where the argument has two. Rows that expect none leave it empty,
    // and the test returns before reading it.
    const char* option; // the name Qt knows it by, for an option
};
void PrintTo(const Argument& c, std::ostream* os) {
    *os << c.name;
}

class ToolkitOptionTest : public testing::TestWithParam<Argument> {};

// Each argument is read by itself; a value that should follow is announced, not looked for.
TEST_P(ToolkitOptionTest, ReadsTheArgumentAsQtDoes) {
    const Argument& row = GetParam();
    const std::optional<ToolkitOption> option = toolkit_option(row.argument);
    if (row.reading == Reading::none) {
        // The name is streamed only when the check fails, which is just when there is an option to
        // take it from.
        EXPECT_FALSE(option.has_value()) << option->name;
        return;
    }
    // Stops the row here if there is no option, since the checks below dereference it.
    ASSERT_TRUE(option.has_value());
    EXPECT_EQ(option->name, row.option);
    // An attached value counts as taking one: "-style=fusion" must set both takes_value and
    // value_attached, "-platform" only the first.
    EXPECT_EQ(option->takes_value, row.reading != Reading::alone);
    EXPECT_EQ(option->value_attached, row.reading == Reading::value_attached);
}

// Names must match in full, so "-styl" and "-styles" are both rejected. A value after an equals
// sign is accepted only for some options: "-style=fusion" is read, "-platform=offscreen" is not.
INSTANTIATE_TEST_SUITE_P(
    Rows, ToolkitOptionTest,
    testing::Values(
        Argument{"platform", "-platform", Reading::with_next_value, "-platform"},
        Argument{"double_dash", "--platform", Reading::with_next_value, "-platform"},
        Argument{"flag", "-reverse", Reading::alone, "-reverse"},
        Argument{"x11_plugin_option", "-display", Reading::with_next_value, "-display"},
        Argument{"x11_spelling_of_the_title", "-title", Reading::with_next_value, "-title"},
        Argument{"style_with_its_value", "-style=fusion", Reading::value_attached, "-style"},
        Argument{"double_dash_with_a_value", "--stylesheet=a.qss", Reading::value_attached,
                 "-stylesheet"},
        Argument{"debugger_with_its_value", "-qmljsdebugger=port:1234", Reading::value_attached,
                 "-qmljsdebugger"},
        Argument{"platform_takes_no_attached_value", "-platform=offscreen", Reading::none, ""},
        Argument{"flag_takes_no_value", "-reverse=yes", Reading::none, ""},
        Argument{"three_dashes", "---style", Reading::none, ""},
        Argument{"longer_name", "-styles", Reading::none, ""},
        Argument{"shorter_name", "-styl", Reading::none, ""},
        Argument{"no_dash", "style", Reading::none, ""},
        Argument{"lone_dash", "-", Reading::none, ""},
        Argument{"end_of_options", "--", Reading::none, ""},
        Argument{"program_option", "--help", Reading::none, ""}),
    testing_support::RowName{});

} // namespace
} // namespace quorvex
