// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/command_line/command_line.h"

#include "quorvex/testing/named_rows.h"
#include "quorvex/version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quorvex {
namespace {

using Environment = std::map<std::string, std::string>;

// The returned function keeps its own copy of the map, so it stays usable after the caller's map
// is gone. A variable set to nothing comes back as an empty string and an unset one as nullopt, so
// the row empty_display really tests a DISPLAY that is there but empty.
EnvironmentLookup lookup(const Environment& environment) {
    return [environment](std::string_view name) -> std::optional<std::string> {
        // The map compares std::string keys only, so the view is turned into a string for the
        // search.
        const auto found = environment.find(std::string(name));
        if (found == environment.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

// The sockets of a session's X server on :0 and its compositor on wayland-0.
const std::string x11_socket = "/tmp/.X11-unix/X0";
// This is XDG_RUNTIME_DIR and WAYLAND_DISPLAY of on_wayland joined by a slash. The fake probe
// compares whole strings, so the three have to be changed together.
const std::string wayland_socket = "/run/user/1000/wayland-0";
// Copies the two strings above, which must stay ahead of it: the globals of one file are
// initialised in the order they are defined.
const std::set<std::string> desktop_sockets = {x11_socket, wayland_socket};

// A probe that answers for the sockets named (by path, or host:port), and counts the questions.
struct FakeProbe {
    // An address is matched as a whole string; one that is not in the set counts as a display that
    // does not answer.
    std::set<std::string> answering;
    // Shared, because the probe is handed over as a function that may be copied: every copy counts
    // into this one number, and the test can still read it through its own FakeProbe afterwards.
    std::shared_ptr<int> questions = std::make_shared<int>(0);

    // Hands out a function with its own copy of the set and a share of the counter, so it holds no
    // reference to this object.
    SocketProbe probe() const {
        return [answering = answering, questions = questions](const SocketAddress& address) {
            // Counted before the answer is worked out, so a question about a dead display counts
            // as well. A count of 0 therefore means that nothing was asked at all.
            ++*questions;
            // A TCP address gets its port appended: gateway.example with port 6010 becomes
            // "gateway.example:6010". The other kinds are compared by their name as it stands,
            // which for a socket is its path.
            const std::string name = address.kind == SocketAddress::Kind::tcp
                                         ? address.name + ":" + std::to_string(address.port)
                                         : address.name;
            return answering.count(name) > 0;
        };
    }
};

// X display :0 stands for the socket X0 in /tmp/.X11-unix, which is x11_socket.
const Environment on_x11 = {{"DISPLAY", ":0"}};
// Both variables are needed to arrive at the socket's path. The row
// wayland_without_a_runtime_folder leaves the second one out and expects the display to be
// unreachable.
const Environment on_wayland = {{"WAYLAND_DISPLAY", "wayland-0"},
                                {"XDG_RUNTIME_DIR", "/run/user/1000"}};
// Used with only one of the two sockets answering, to show that one live display is enough for the
// window, whichever of the two it is.
const Environment on_both = {
    {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}};
// Not empty, but nothing in it names a display, so a message about a missing desktop cannot depend
// on the environment being bare.
const Environment no_desktop = {{"HOME", "/root"}};

// Counts newline characters, not pieces of text: "a\n" is one line, while "a" without its newline
// is none. An expected count of 1 thus also demands that the newline is there.
std::size_t lines_of(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What a row expects; the test's switch turns each value into its checks. The switch has no
// default, so a value added here needs a case there, or its rows would pass with nothing checked.
enum class Outcome {
    window,          // the toolkit starts, once a display answered
    left_to_toolkit, // the toolkit starts without a display asked: the platform was chosen
    help,
    version,
    no_desktop,
    unreachable, // one line naming every display set, each in `names`
};

// Rows fill the fields in this order and may leave out the last two. A row that gives `names` has
// to spell out `answering` too, even where it is the default, because it comes first.
struct BeforeTheToolkit {
    const char* name;
    std::vector<std::string> arguments;
    Environment environment;
    Outcome outcome;
    // Unless a row says otherwise, both desktop sockets answer. A row then fails to reach a
    // display because of what its arguments and environment name, such as :7, and not because the
    // session is down.
    std::set<std::string> answering = desktop_sockets;
    // Texts that must all appear in the error line. Only the unreachable case reads them.
    std::vector<std::string> names = {};
};
// GoogleTest finds this overload through the argument's namespace and prints a row by its name in
// its messages, instead of dumping the bytes of the struct.
void PrintTo(const BeforeTheToolkit& c, std::ostream* os) {
    *os << c.name;
}

class BeforeTheToolkitTest : public testing::TestWithParam<BeforeTheToolkit> {};

// Each row goes through decide_before_toolkit once, with a made-up environment and probe, so the
// result does not depend on the displays of the machine running the tests.
TEST_P(BeforeTheToolkitTest, AnswersOrOpensTheWindow) {
    const BeforeTheToolkit& row = GetParam();
    // Made anew for each row, so its count starts at 0. It must outlive the call below, as the
    // count is read from it afterwards.
    const FakeProbe fake{row.answering};
    const StartDecision decision =
        decide_before_toolkit(row.arguments, lookup(row.environment), fake.probe());
    switch (row.outcome) {
    case Outcome::window:
    case Outcome::left_to_toolkit:
        EXPECT_TRUE(decision.open_window);
        // Joining the two texts checks in one go that both are empty: a start that opens the
        // window prints nothing.
        EXPECT_EQ(decision.standard_output + decision.standard_error, "");
        // The count is checked only here. A window row makes no claim about it, since a window may
        // also open with no socket answering, as with a handed-over WAYLAND_SOCKET.
        if (row.outcome == Outcome::left_to_toolkit) {
            EXPECT_EQ(*fake.questions, 0) << "a display was probed";
        }
        break;
    case Outcome::help:
        EXPECT_FALSE(decision.open_window);
        EXPECT_EQ(decision.exit_status, 0);
        // Searching backwards from position 0 can match only at position 0, so this tests that the
        // text starts with the usage line, without scanning the rest.
        EXPECT_EQ(decision.standard_output.rfind("Usage: quorvex", 0), 0u)
            << decision.standard_output;
        // The help has to mention the other option that prints and exits.
        EXPECT_NE(decision.standard_output.find("--version"), std::string::npos);
        EXPECT_EQ(decision.standard_error, "");
        break;
    // Only the first line is compared, so more text may follow it. QUORVEX_VERSION has to be a
    // string literal, because it is joined to the literal before it.
    case Outcome::version:
        EXPECT_FALSE(decision.open_window);
        EXPECT_EQ(decision.exit_status, 0);
        // The name and the version the build gives (project(VERSION)), on the first line.
        EXPECT_EQ(decision.standard_output.substr(0, decision.standard_output.find('\n')),
                  "quorvex (Quorvex) " QUORVEX_VERSION);
        EXPECT_EQ(decision.standard_error, "");
        break;
    case Outcome::no_desktop:
        EXPECT_FALSE(decision.open_window);
        // Status 1 means that there is no display to start on; arguments that are refused give 2,
        // as RefusedArgumentTest checks.
        EXPECT_EQ(decision.exit_status, 1);
        EXPECT_EQ(decision.standard_output, "");
        EXPECT_EQ(lines_of(decision.standard_error), 1u) << decision.standard_error;
        // With nothing set, the message has to tell the user both which desktops would do and
        // which variables would name them, so each word is looked for by itself, in no fixed
        // order.
        for (const char* word :
             {"graphical desktop", "X11", "Wayland", "DISPLAY", "WAYLAND_DISPLAY"}) {
            EXPECT_NE(decision.standard_error.find(word), std::string::npos) << word;
        }
        break;
    // Differs from no_desktop in that a display was named and did not answer. The status is the
    // same, so only the wording tells the two apart.
    case Outcome::unreachable:
        EXPECT_FALSE(decision.open_window);
        EXPECT_EQ(decision.exit_status, 1);
        EXPECT_EQ(decision.standard_output, "");
        EXPECT_EQ(lines_of(decision.standard_error), 1u) << decision.standard_error;
        EXPECT_EQ(decision.standard_error.rfind("quorvex: ", 0), 0u) << decision.standard_error;
        // Only a fragment is fixed, which leaves the rest of the sentence free to differ between
        // one dead display and two.
        EXPECT_NE(decision.standard_error.find("be reached"), std::string::npos)
            << decision.standard_error;
        // Rows give display names with their quotes, as in ':7', so that a longer name containing
        // the same characters does not match. The row's other entries name where the display was
        // set: the variable or -display.
        for (const std::string& name : row.names) {
            EXPECT_NE(decision.standard_error.find(name), std::string::npos) << name;
        }
        break;
    }
}

// X display N is socket XN locally and TCP port 6000 + N on a named host: ":7" leads to X7, which
// does not answer, and "gateway.example:10" to port 6010. A chosen platform changes the outcome:
// offscreen starts without a desktop, while xcb still needs a display to be named, yet a named one
// is not probed. An argument beats the environment, so "-platform xcb" over
// QT_QPA_PLATFORM=offscreen ends in no_desktop.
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
            "help_before_a_wrong_option", {"--frobnicate", "--help"}, no_desktop, Outcome::help},
        BeforeTheToolkit{"no_desktop", {}, no_desktop, Outcome::no_desktop},
        BeforeTheToolkit{"empty_display", {}, {{"DISPLAY", ""}}, Outcome::no_desktop},
        BeforeTheToolkit{
            "x11_chosen_without_a_desktop", {"-platform", "xcb"}, no_desktop, Outcome::no_desktop},
        BeforeTheToolkit{
            "offscreen_argument", {"-platform", "offscreen"}, no_desktop, Outcome::left_to_toolkit},
        BeforeTheToolkit{"offscreen_double_dash",
                         {"--platform", "offscreen"},
                         no_desktop,
                         Outcome::left_to_toolkit},
        BeforeTheToolkit{"offscreen_environment",
                         {},
                         {{"QT_QPA_PLATFORM", "offscreen"}},
                         Outcome::left_to_toolkit},
        BeforeTheToolkit{"platform_list_with_vnc",
                         {},
                         {{"QT_QPA_PLATFORM", "xcb;vnc:size=80x60"}},
                         Outcome::left_to_toolkit},
        BeforeTheToolkit{"argument_overrides_environment",
                         {"-platform", "xcb"},
                         {{"QT_QPA_PLATFORM", "offscreen"}},
                         Outcome::no_desktop},
        BeforeTheToolkit{"display_argument", {"-display", ":0"}, no_desktop, Outcome::window},
        // Displays that are set but do not answer.
        BeforeTheToolkit{"dead_x11_display",
                         {},
                         {{"DISPLAY", ":7"}},
                         Outcome::unreachable,
                         desktop_sockets,
                         {"':7'", "DISPLAY"}},
        BeforeTheToolkit{"missing_wayland_socket",
                         {},
                         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                         Outcome::unreachable,
                         desktop_sockets,
                         {"'wayland-9'", "WAYLAND_DISPLAY"}},
        BeforeTheToolkit{"both_dead",
                         {},
                         {{"DISPLAY", ":7"},
                          {"WAYLAND_DISPLAY", "wayland-9"},
                          {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                         Outcome::unreachable,
                         desktop_sockets,
                         {"':7'", "'wayland-9'", "DISPLAY", "WAYLAND_DISPLAY"}},
        BeforeTheToolkit{"wayland_without_a_runtime_folder",
                         {},
                         {{"WAYLAND_DISPLAY", "wayland-0"}},
                         Outcome::unreachable,
                         desktop_sockets,
                         {"'wayland-0'"}},
        BeforeTheToolkit{"display_that_is_no_display_name",
                         {},
                         {{"DISPLAY", "nonsense"}},
                         Outcome::unreachable,
                         desktop_sockets,
                         {"'nonsense'"}},
        BeforeTheToolkit{"display_argument_in_place_of_the_environment",
                         {"-display", ":7"},
                         on_x11,
                         Outcome::unreachable,
                         desktop_sockets,
                         {"':7'", "-display"}},
        BeforeTheToolkit{"remote_x11_display_answering",
                         {},
                         {{"DISPLAY", "gateway.example:10"}},
                         Outcome::window,
                         {"gateway.example:6010"}},
        BeforeTheToolkit{"wayland_socket_by_its_path",
                         {},
                         {{"WAYLAND_DISPLAY", "/tmp/compositor"}},
                         Outcome::window,
                         {"/tmp/compositor"}},
        // Where one of the two answers, the toolkit starts on it.
        BeforeTheToolkit{"dead_x11_live_wayland", {}, on_both, Outcome::window, {wayland_socket}},
        BeforeTheToolkit{"missing_wayland_live_x11", {}, on_both, Outcome::window, {x11_socket}},
        BeforeTheToolkit{"both_dead_but_a_handed_over_wayland_connection",
                         {},
                         {{"DISPLAY", ":7"}, {"WAYLAND_SOCKET", "5"}},
                         Outcome::window,
                         {}},
        // A platform chosen is the user's choice, display or none.
        BeforeTheToolkit{"x11_chosen_on_a_dead_display",
                         {"-platform", "xcb"},
                         {{"DISPLAY", ":7"}},
                         Outcome::left_to_toolkit,
                         {}},
        BeforeTheToolkit{"offscreen_chosen_on_a_dead_display",
                         {},
                         {{"DISPLAY", ":7"}, {"QT_QPA_PLATFORM", "offscreen"}},
                         Outcome::left_to_toolkit,
                         {}}),
    testing_support::RowName{});

// Arguments that neither the program nor Qt takes: refused with one line and the usage, before
// any display is looked at, so alike on a desktop, without one and with a dead one.
struct Refused {
    const char* name;
    // The arguments after the program's name, which is not among them.
    std::vector<std::string> arguments;
    std::string line; // the first line, after "quorvex: "; empty: accepted
};
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RefusedArgumentTest : public testing::TestWithParam<Refused> {};

// Runs each row against a live display, no display and a dead one. A refusal must come out the
// same in all three, which shows that arguments are judged first.
TEST_P(RefusedArgumentTest, IsRefusedWhateverTheDisplay) {
    const Refused& row = GetParam();
    // The keys are only labels for the trace below; :7 has no socket in desktop_sockets, so it is
    // the dead one.
    const std::map<std::string, Environment> displays = {
        {"on_x11", on_x11}, {"no_desktop", no_desktop}, {"dead_display", {{"DISPLAY", ":7"}}}};
    for (const auto& [display, environment] : displays) {
        // Adds the label to a failure's message; without it the three rounds of the loop would
        // look alike.
        SCOPED_TRACE(display);
        // A new fake for each round, so that questions asked in one are not counted in the next.
        const FakeProbe fake{desktop_sockets};
        const StartDecision decision =
            decide_before_toolkit(row.arguments, lookup(environment), fake.probe());
        // An accepted row is compared with a start without arguments in the same environment. On
        // no_desktop both must fail with the same message, so acceptance does not mean that a
        // window opens. The count is not checked here, as both calls share the fake.
        if (row.line.empty()) {
            // Accepted: what follows depends on the display alone.
            const StartDecision plain =
                decide_before_toolkit({}, lookup(environment), fake.probe());
            EXPECT_EQ(decision.open_window, plain.open_window);
            EXPECT_EQ(decision.standard_error, plain.standard_error);
            continue;
        }
        EXPECT_FALSE(decision.open_window);
        // Status 2 sets a wrong command line apart from a missing or dead display, which gives 1.
        EXPECT_EQ(decision.exit_status, 2);
        EXPECT_EQ(decision.standard_output, "");
        // Even on the live display nothing may be asked: the refusal has to come before the first
        // probe.
        EXPECT_EQ(*fake.questions, 0) << "a display was probed";
        const std::string& err = decision.standard_error;
        // The text up to the first newline, without it. The usage check below therefore starts one
        // character further on, and wants exactly usage_text() from there to the end.
        const std::string first_line = err.substr(0, err.find('\n'));
        EXPECT_EQ(first_line, "quorvex: " + row.line);
        // The usage follows the one line.
        EXPECT_EQ(err.substr(first_line.size() + 1), usage_text());
    }
}

// The rows fix how arguments are split. An option that takes a value swallows the next argument
// whatever it looks like, so "-qwindowtitle --frobnicate" is accepted. In "-style fusion -reverse
// plan.txt", fusion belongs to -style and -reverse takes nothing, so plan.txt is left over and
// refused. After "--" nothing is an option any more, so even "--help" is an unexpected argument.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedArgumentTest,
    testing::Values(
        Refused{"nothing", {}, ""}, Refused{"end_of_options_alone", {"--"}, ""},
        Refused{"unknown_long_option", {"--frobnicate"}, "unrecognised option '--frobnicate'"},
        Refused{"unknown_short_option", {"-x"}, "unrecognised option '-x'"},
        Refused{"a_file_name", {"plan.txt"}, "unexpected argument 'plan.txt'"},
        Refused{"lone_dash", {"-"}, "unexpected argument '-'"},
        Refused{"after_the_end_of_options", {"--", "--help"}, "unexpected argument '--help'"},
        Refused{"after_qt_options",
                {"-style", "fusion", "-reverse", "plan.txt"},
                "unexpected argument 'plan.txt'"},
        Refused{"qt_option_without_its_value", {"-style"}, "option '-style' requires an argument"},
        Refused{"platform_without_its_value",
                {"-reverse", "--platform"},
                "option '--platform' requires an argument"},
        Refused{"value_where_qt_takes_none",
                {"-platform=offscreen"},
                "unrecognised option '-platform=offscreen'"},
        Refused{"qt_options_with_values",
                {"-style", "fusion", "-qwindowtitle", "plan.txt", "-platformtheme", "gtk3",
                 "-session", "id", "-qwindowgeometry", "449x392"},
                ""},
        Refused{"qt_options_with_values_attached",
                {"-style=fusion", "--stylesheet=plan.qss", "-qmljsdebugger=port:1234"},
                ""},
        Refused{"qt_flags", {"-reverse", "--reverse", "-nograb", "-widgetcount"}, ""},
        Refused{"x11_options", {"-name", "planner", "-geometry", "449x392", "-title", "plan"}, ""},
        Refused{"value_that_looks_like_an_option", {"-qwindowtitle", "--frobnicate"}, ""}),
    testing_support::RowName{});

} // namespace
} // namespace quorvex
