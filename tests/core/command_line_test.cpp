// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/command_line.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace quorvex {
namespace {

using Environment = std::map<std::string, std::string>;

// Checks the two decisions taken around the start of the GUI toolkit: what the arguments and the
// environment settle before it, and what becomes of the arguments it leaves over. Both are table
// tests, in which each row is passed to a decision function and the returned window flag, exit
// status and output texts are compared. The environment is a plain map wrapped as a lookup
// function, so each row states its own variables. The map is captured by copy, so the function
// outlives the caller's map, and a variable set to nothing stays distinct from a missing one.
EnvironmentLookup lookup(const Environment& environment) {
    return [environment](std::string_view name) -> std::optional<std::string> {
        const auto found = environment.find(std::string(name));
        if (found == environment.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

const Environment on_x11 = {{"DISPLAY", ":0"}};
const Environment on_wayland = {{"WAYLAND_DISPLAY", "wayland-0"}};
// Holds an unrelated variable, so a refusal here comes from the lack of a display and not from an
// empty environment.
const Environment no_desktop = {{"HOME", "/root"}};

// Counts line ends, not lines: a text of one line gives 1 only if it ends with a line end.
std::size_t lines_of(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

enum class Outcome { window, help, version, no_desktop };

// The arguments come without the program's name, so a plain start is an empty list.
struct BeforeTheToolkit {
    const char* name;
    std::vector<std::string> arguments;
    Environment environment;
    Outcome outcome;
};
// Makes GoogleTest show a failing row by its name.
void PrintTo(const BeforeTheToolkit& c, std::ostream* os) {
    *os << c.name;
}

class BeforeTheToolkitTest : public testing::TestWithParam<BeforeTheToolkit> {};

TEST_P(BeforeTheToolkitTest, AnswersOrOpensTheWindow) {
    const BeforeTheToolkit& row = GetParam();
    const StartDecision decision = decide_before_toolkit(row.arguments, lookup(row.environment));
    switch (row.outcome) {
    case Outcome::window:
        EXPECT_TRUE(decision.open_window);
        // Joining the two texts lets one comparison show that both are empty.
        EXPECT_EQ(decision.standard_output + decision.standard_error, "");
        break;
    case Outcome::help:
        EXPECT_FALSE(decision.open_window);
        EXPECT_EQ(decision.exit_status, 0);
        // Searching backwards from position 0 can match only at the very start, so this tests how
        // the text begins.
        EXPECT_EQ(decision.standard_output.rfind("Usage: quorvex", 0), 0u)
            << decision.standard_output;
        EXPECT_NE(decision.standard_output.find("--version"), std::string::npos);
        EXPECT_EQ(decision.standard_error, "");
        break;
    case Outcome::version:
        EXPECT_FALSE(decision.open_window);
        EXPECT_EQ(decision.exit_status, 0);
        // The name and the version, on the first line.
        EXPECT_EQ(decision.standard_output.substr(0, decision.standard_output.find('\n')),
                  "quorvex (Quorvex) 2.0");
        EXPECT_EQ(decision.standard_error, "");
        break;
    case Outcome::no_desktop:
        EXPECT_FALSE(decision.open_window);
        // Any status but zero will do; the rows do not fix which.
        EXPECT_NE(decision.exit_status, 0);
        EXPECT_EQ(decision.standard_output, "");
        // Exactly one line end means the message is a single, finished line.
        EXPECT_EQ(lines_of(decision.standard_error), 1u) << decision.standard_error;
        for (const char* word :
             {"graphical desktop", "X11", "Wayland", "DISPLAY", "WAYLAND_DISPLAY"}) {
            EXPECT_NE(decision.standard_error.find(word), std::string::npos) << word;
        }
        break;
    }
}

// The rows settle which setting wins. Help and version are answered without a display and also
// after a Qt option with its value, but not after "--". An empty DISPLAY counts as none. A
// platform given as an argument beats QT_QPA_PLATFORM, so "-platform xcb" still needs a display
// when the variable says offscreen. In the list "xcb;vnc:size=80x60" the vnc entry is enough to
// open the window without one.
INSTANTIATE_TEST_SUITE_P(
    Rows, BeforeTheToolkitTest,
    testing::Values(
        BeforeTheToolkit{"plain_start_on_x11", {}, on_x11, Outcome::window},
        BeforeTheToolkit{"plain_start_on_wayland", {}, on_wayland, Outcome::window},
        BeforeTheToolkit{"help", {"--help"}, on_x11, Outcome::help},
        BeforeTheToolkit{"short_help", {"-h"}, on_x11, Outcome::help},
        BeforeTheToolkit{"help_without_a_desktop", {"--help"}, no_desktop, Outcome::help},
        BeforeTheToolkit{"version_without_a_desktop", {"--version"}, no_desktop, Outcome::version},
        BeforeTheToolkit{"version_after_a_qt_option",
                         {"-style", "fusion", "--version"},
                         on_x11,
                         Outcome::version},
        BeforeTheToolkit{
            "help_after_the_end_of_options", {"--", "--help"}, on_x11, Outcome::window},
        BeforeTheToolkit{"no_desktop", {}, no_desktop, Outcome::no_desktop},
        BeforeTheToolkit{"empty_display", {}, {{"DISPLAY", ""}}, Outcome::no_desktop},
        BeforeTheToolkit{
            "x11_chosen_without_a_desktop", {"-platform", "xcb"}, no_desktop, Outcome::no_desktop},
        BeforeTheToolkit{
            "offscreen_argument", {"-platform", "offscreen"}, no_desktop, Outcome::window},
        BeforeTheToolkit{
            "offscreen_double_dash", {"--platform", "offscreen"}, no_desktop, Outcome::window},
        BeforeTheToolkit{
            "offscreen_environment", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, Outcome::window},
        BeforeTheToolkit{"platform_list_with_vnc",
                         {},
                         {{"QT_QPA_PLATFORM", "xcb;vnc:size=80x60"}},
                         Outcome::window},
        BeforeTheToolkit{"argument_overrides_environment",
                         {"-platform", "xcb"},
                         {{"QT_QPA_PLATFORM", "offscreen"}},
                         Outcome::no_desktop},
        BeforeTheToolkit{"display_argument", {"-display", ":1"}, no_desktop, Outcome::window}),
    testing_support::RowName{});

// One set of leftover arguments; a null refused means that the window opens.
struct AfterTheToolkit {
    const char* name;
    std::vector<std::string> remaining;
    const char* refused; // the argument the one-line error names, or nothing
};
void PrintTo(const AfterTheToolkit& c, std::ostream* os) {
    *os << c.name;
}

class AfterTheToolkitTest : public testing::TestWithParam<AfterTheToolkit> {};

TEST_P(AfterTheToolkitTest, RefusesWhatTheToolkitLeft) {
    const AfterTheToolkit& row = GetParam();
    const StartDecision decision = decide_after_toolkit(row.remaining);
    // Rows with nothing to refuse end here, because the checks below build a string from refused
    // and it must not be null.
    if (row.refused == nullptr) {
        EXPECT_TRUE(decision.open_window);
        return;
    }
    EXPECT_FALSE(decision.open_window);
    EXPECT_NE(decision.exit_status, 0);
    EXPECT_EQ(decision.standard_output, "");
    const std::string& err = decision.standard_error;
    // Taken without its line end. The usage is then expected one character past this length, and
    // it must run to the very end of the error text.
    const std::string first_line = err.substr(0, err.find('\n'));
    EXPECT_EQ(first_line.rfind("quorvex: ", 0), 0u) << first_line;
    // The argument is looked for inside its quotes, so a message that merely contains the same
    // letters does not pass.
    EXPECT_NE(first_line.find(std::string("'") + row.refused + "'"), std::string::npos)
        << first_line;
    // The usage follows the one line.
    EXPECT_EQ(err.substr(first_line.size() + 1), usage_text());
}

// A lone "--" is accepted, but it does not make what follows it welcome: "--help" behind it is
// refused by name. The same arguments pass the first decision as a normal start, so it is this
// second one that stops them.
INSTANTIATE_TEST_SUITE_P(
    Rows, AfterTheToolkitTest,
    testing::Values(AfterTheToolkit{"nothing_left", {}, nullptr},
                    AfterTheToolkit{"end_of_options_alone", {"--"}, nullptr},
                    AfterTheToolkit{"unknown_long_option", {"--frobnicate"}, "--frobnicate"},
                    AfterTheToolkit{"unknown_short_option", {"-x"}, "-x"},
                    AfterTheToolkit{"a_file_name", {"plan.txt"}, "plan.txt"},
                    AfterTheToolkit{"after_the_end_of_options", {"--", "--help"}, "--help"}),
    testing_support::RowName{});

} // namespace
} // namespace quorvex
