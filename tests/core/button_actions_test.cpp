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

struct Buttons : testing_support::WiredForm {
    RecordingPrinter printer;
    CountingBeeper beeper;
    std::vector<std::pair<bool, int>> bar; // visible flag and value after every progress step

    void report() {
        press_report_button(state, [this] {
            bar.emplace_back(state.flag(Flag::ProgressBar1_visible), state.progress_value());
        });
    }
};

TEST(ReportButton, ShowsTheBarFromZeroToHundredAndHidesItAfterwards) {
    Buttons b;
    b.plan_class_c(2);
    b.report();
    const std::vector<std::pair<bool, int>> expected{{true, 0}, {true, 50}, {true, 100}};
    EXPECT_EQ(b.bar, expected);
    EXPECT_FALSE(b.state.flag(Flag::ProgressBar1_visible));
    EXPECT_NE(b.state.text(Field::txtList).find(U"192.168.1.129\tto\t192.168.1.190"),
              std::u32string::npos);
}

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
    EXPECT_EQ(b.printer.jobs, std::vector<std::u32string>{GetParam().job});
    EXPECT_EQ(b.beeper.beeps, 0);
    EXPECT_EQ(b.state.text(Field::txtList), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PrintButton,
    testing::Values(PrintCase{"spaces_trimmed", U"  a\r\nb  ", U"a\r\nb\r\n"},
                    PrintCase{"only_spaces_give_one_empty_line", U"   ", U"\r\n"},
                    PrintCase{"tabs_and_line_ends_stay", U"\t x \r\n", U"\t x \r\n\r\n"}),
    testing_support::RowName{});

TEST(PrintButton, AnEmptyBoxShowsTheNothingToPrintPanelAndBeepsEveryTime) {
    Buttons b;
    EXPECT_EQ(press_print_button(b.state, b.printer, b.beeper).outcome,
              PrintAttempt::Outcome::nothing_to_print);
    EXPECT_TRUE(b.state.flag(Flag::SSPanel1_visible));
    EXPECT_TRUE(b.state.flag(Flag::SSCommand3_visible));
    press_print_button(b.state, b.printer, b.beeper);
    EXPECT_EQ(b.beeper.beeps, 2);
    EXPECT_TRUE(b.printer.jobs.empty());
    press_nothing_to_print_ok(b.state);
    EXPECT_FALSE(b.state.flag(Flag::SSPanel1_visible));
    EXPECT_FALSE(b.state.flag(Flag::SSCommand3_visible));
}

TEST(PrintButton, AFailedJobBeepsReportsWhyAndChangesNothing) {
    Buttons b;
    b.plan_class_c(3);
    b.report();
    const std::u32string report = b.state.text(Field::txtList);
    b.printer.refusal = "The print server is not running.";
    const PrintAttempt attempt = press_print_button(b.state, b.printer, b.beeper);
    EXPECT_EQ(attempt.outcome, PrintAttempt::Outcome::failed);
    EXPECT_EQ(attempt.error, "The print server is not running.");
    EXPECT_EQ(b.beeper.beeps, 1);
    EXPECT_EQ(b.state.text(Field::txtList), report);
    EXPECT_FALSE(b.state.flag(Flag::SSPanel1_visible));
}

TEST(AboutButton, ShowsThePanelUntilItsOkIsPressed) {
    Buttons b;
    press_about_button(b.state);
    press_about_button(b.state);
    EXPECT_TRUE(b.state.flag(Flag::SSPanel2_visible));
    press_about_ok(b.state);
    EXPECT_FALSE(b.state.flag(Flag::SSPanel2_visible));
}

} // namespace
} // namespace quorvex
