// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/button_actions.h"

#include "quorvex/entry_events.h"
#include "quorvex/testing/recorders.h"
#include "quorvex/testing/wired_form.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex {
namespace {

using testing_support::CountingBeeper;
using testing_support::RecordingPrinter;

// Presses the form's report, print, about and OK buttons on a wired form, with a recording printer
// and a counting beeper standing in for devices, and checks the flags, texts, jobs and beeps that
// follow. Report tests plan a network first, while most print tests put their text straight into
// the box. A refusal text set on the printer makes its jobs fail with that text until it is
// cleared.
struct Buttons : testing_support::WiredForm {
    RecordingPrinter printer;
    CountingBeeper beeper;
    std::vector<std::pair<bool, int>> bar; // visible flag and value after every progress step

    // The callback runs while the report is being built, so bar catches the states in between,
    // which can no longer be seen once press_report_button has returned.
    void report() {
        press_report_button(state, [this] {
            bar.emplace_back(state.flag(Flag::ProgressBar1_visible), state.progress_value());
        });
    }
};

struct RefusalCase {
    const char* name;
    std::u32string first_octet;
};
// GoogleTest finds this overload through the row's namespace and shows the name in its messages
// instead of the row's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportButtonAfterARefusal : public testing::TestWithParam<RefusalCase> {};

// A refused first octet keeps class, mask and bits, but no report is offered for it.
TEST_P(ReportButtonAfterARefusal, IsDisabledWhileClassAndBitsStay) {
    testing_support::WiredForm w;
    w.paste(Field::ip1, U"192");
    w.state.set_slider_position(2);
    // The button has to be enabled first, or finding it disabled later would say nothing about the
    // refused octet.
    ASSERT_TRUE(w.state.flag(Flag::SSCommand1_enabled));
    w.paste(Field::ip1, GetParam().first_octet);
    EXPECT_FALSE(w.state.flag(Flag::SSCommand1_enabled));
    EXPECT_EQ(w.text(Field::class_), "3");
    EXPECT_EQ(w.text(Field::bits), "2");
    // Still the mask of the accepted 192 with two subnet bits: the top two bits of the last octet
    // are 128 + 64 = 192.
    EXPECT_EQ(w.mask(), "255.255.255.192");
}

// The rows are refused for different reasons. 230 and 127 are well-formed octets and are turned
// down for the kind of address they begin, the others for their form.
INSTANTIATE_TEST_SUITE_P(RefusedOctets, ReportButtonAfterARefusal,
                         testing::Values(RefusalCase{"fourth_digit", U"1921"},
                                         RefusalCase{"deleted", U""},
                                         RefusalCase{"class_d", U"230"},
                                         RefusalCase{"loopback", U"127"},
                                         RefusalCase{"letters", U"abc"}),
                         testing_support::RowName{});

TEST(ReportButton, EveryBuildShowsTheBarFromZeroToHundredAndHidesItAfterwards) {
    Buttons b;
    b.plan_class_c(2);
    const std::vector<std::pair<bool, int>> expected{{true, 0}, {true, 50}, {true, 100}};
    // Repeating the build on one form shows that the bar starts again from 0 and is not left at
    // 100 by the build before. Clearing bar keeps the steps of each build apart.
    for (int build = 1; build <= 3; ++build) {
        b.bar.clear();
        b.report();
        EXPECT_EQ(b.bar, expected) << "build " << build;
        EXPECT_FALSE(b.state.flag(Flag::ProgressBar1_visible)) << "build " << build;
    }
    // Two subnet bits make blocks of 64 addresses. In the block from 128 to 191 the first address
    // names the subnet and the last is its broadcast address, which leaves hosts 129 to 190.
    EXPECT_NE(b.state.text(Field::txtList).find(U"192.168.1.129\tto\t192.168.1.190"),
              std::u32string::npos);
}

// The box text before the press, and the exact text the printer must then receive.
struct PrintCase {
    const char* name;
    std::u32string box;
    std::u32string job;
};
void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintButton : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintButton, SendsOneJobOfTheBoxTrimmedOfSpacesWithALineEnd) {
    Buttons b;
    b.state.set_text(Field::txtList, GetParam().box);
    const PrintAttempt attempt = press_print_button(b.state, b.printer, b.beeper);
    EXPECT_EQ(attempt.outcome, PrintAttempt::Outcome::printed);
    // Comparing the whole list checks the number of jobs as well as the text, so a second job
    // would fail here.
    EXPECT_EQ(b.printer.jobs, std::vector<std::u32string>{GetParam().job});
    EXPECT_EQ(b.beeper.beeps, 0);
    // Trimming applies to the job alone; the box keeps its spaces.
    EXPECT_EQ(b.state.text(Field::txtList), GetParam().box);
}

// Spaces go from both ends of the whole text, and a line end is then added whatever the text ends
// with. The last row therefore ends in two line ends, its own and the added one, and its leading
// tab protects the space behind it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PrintButton,
    testing::Values(PrintCase{"spaces_trimmed", U"  a\r\nb  ", U"a\r\nb\r\n"},
                    PrintCase{"only_spaces_give_one_empty_line", U"   ", U"\r\n"},
                    PrintCase{"tabs_and_line_ends_stay", U"\t x \r\n", U"\t x \r\n\r\n"}),
    testing_support::RowName{});

TEST(PrintButton, AnEmptyBoxShowsTheNothingToPrintPanelAndBeepsEveryTime) {
    Buttons b;
    // The box of a fresh form is empty, so no text has to be set.
    EXPECT_EQ(press_print_button(b.state, b.printer, b.beeper).outcome,
              PrintAttempt::Outcome::nothing_to_print);
    EXPECT_TRUE(b.state.flag(Flag::SSPanel1_visible));
    EXPECT_TRUE(b.state.flag(Flag::SSCommand3_visible));
    // The panel is already showing, yet this press must beep again.
    press_print_button(b.state, b.printer, b.beeper);
    EXPECT_EQ(b.beeper.beeps, 2);
    EXPECT_TRUE(b.printer.jobs.empty());
    press_nothing_to_print_ok(b.state);
    EXPECT_FALSE(b.state.flag(Flag::SSPanel1_visible));
    EXPECT_FALSE(b.state.flag(Flag::SSCommand3_visible));
}

// Both panels stand in one place, the failure's above: a standing failure would hide the answer.
TEST(PrintButton, AnEmptyBoxAfterAFailureShowsNothingToPrintInsteadOfTheOldFailure) {
    Buttons b;
    b.state.set_text(Field::txtList, U"x");
    b.printer.refusal = "The printer refused the job.";
    press_print_button(b.state, b.printer, b.beeper);
    // The failure panel must be standing before the second press, or its absence afterwards would
    // prove nothing.
    ASSERT_TRUE(b.state.flag(Flag::printFailurePanel_visible));
    b.state.set_text(Field::txtList, U"");
    EXPECT_EQ(press_print_button(b.state, b.printer, b.beeper).outcome,
              PrintAttempt::Outcome::nothing_to_print);
    EXPECT_FALSE(b.state.flag(Flag::printFailurePanel_visible));
    EXPECT_TRUE(b.state.flag(Flag::SSPanel1_visible));
    // One beep for the refused job and one for the empty box.
    EXPECT_EQ(b.beeper.beeps, 2);
}

TEST(PrintButton, AFailedJobShowsWhyOnItsPanelBeepsAndChangesNothingElse) {
    Buttons b;
    b.plan_class_c(3);
    // The report fills the box, so the press reaches the printer instead of ending as nothing to
    // print, and the form holds real values that a stray change would disturb.
    b.report();
    std::vector<Text> texts_before;
    // The casts rely on the fields being numbered from 0 to field_count - 1 without gaps; the
    // flags below are walked in the same way.
    for (std::size_t i = 0; i < field_count; ++i) {
        texts_before.push_back(b.state.text(static_cast<Field>(i)));
    }
    std::vector<bool> flags_before;
    for (std::size_t i = 0; i < flag_count; ++i) {
        flags_before.push_back(b.state.flag(static_cast<Flag>(i)));
    }
    b.printer.refusal = "The print server is not running.";
    const PrintAttempt attempt = press_print_button(b.state, b.printer, b.beeper);
    EXPECT_EQ(attempt.outcome, PrintAttempt::Outcome::failed);
    EXPECT_EQ(attempt.error, "The print server is not running.");
    EXPECT_EQ(b.beeper.beeps, 1);
    EXPECT_TRUE(b.state.flag(Flag::printFailurePanel_visible));
    EXPECT_EQ(b.state.text(Field::printFailureMessage), U"The print server is not running.");
    // Each text is compared with its copy from before the press, except the message, which the
    // failure is meant to set. The loop over the flags leaves out the panel's own flag for the
    // same reason.
    for (std::size_t i = 0; i < field_count; ++i) {
        if (static_cast<Field>(i) != Field::printFailureMessage) {
            EXPECT_EQ(b.state.text(static_cast<Field>(i)), texts_before[i])
                << field_name(static_cast<Field>(i));
        }
    }
    for (std::size_t i = 0; i < flag_count; ++i) {
        if (static_cast<Flag>(i) != Flag::printFailurePanel_visible) {
            EXPECT_EQ(b.state.flag(static_cast<Flag>(i)), flags_before[i])
                << flag_name(static_cast<Flag>(i));
        }
    }
}

// Showing a standing panel anew, so that a second failure is announced too, is the window's part.
TEST(PrintButton, EveryFailureShowsItsPanelWithItsWordsUntilItsOk) {
    Buttons b;
    b.state.set_text(Field::txtList, U"x");
    std::vector<bool> shown; // every change of the panel's visible flag
    // The observer records changes as they happen, so a panel hidden and shown again between two
    // presses would leave extra entries.
    b.state.add_observer([&](const Change& change) {
        if (change.kind == Change::Kind::flag && change.flag == Flag::printFailurePanel_visible) {
            shown.push_back(b.state.flag(Flag::printFailurePanel_visible));
        }
    });
    b.printer.refusal = "The printer refused the job.";
    press_print_button(b.state, b.printer, b.beeper);
    b.printer.refusal = "No default printer is set up. Nothing was printed.";
    press_print_button(b.state, b.printer, b.beeper);
    // Two failures give one entry: the panel was already visible at the second, and only its
    // message was replaced.
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    EXPECT_EQ(b.state.text(Field::printFailureMessage),
              U"No default printer is set up. Nothing was printed.");
    // A job that prints leaves the panel standing; its OK hides it.
    b.printer.refusal.clear();
    EXPECT_EQ(press_print_button(b.state, b.printer, b.beeper).outcome,
              PrintAttempt::Outcome::printed);
    EXPECT_TRUE(b.state.flag(Flag::printFailurePanel_visible));
    press_print_failure_ok(b.state);
    EXPECT_FALSE(b.state.flag(Flag::printFailurePanel_visible));
    // The two failures beeped; the job that printed did not.
    EXPECT_EQ(b.beeper.beeps, 2);
}

TEST(AboutButton, ShowsThePanelUntilItsOkIsPressed) {
    Buttons b;
    press_about_button(b.state);
    // The second press shows that the button does not toggle: the panel stays visible.
    press_about_button(b.state);
    EXPECT_TRUE(b.state.flag(Flag::SSPanel2_visible));
    press_about_ok(b.state);
    EXPECT_FALSE(b.state.flag(Flag::SSPanel2_visible));
}

} // namespace
} // namespace quorvex
