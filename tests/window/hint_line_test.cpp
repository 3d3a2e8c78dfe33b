// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/testing/window_fixture.h"

#include <QLabel>

namespace quorvex {
namespace {

// Moves the pointer over the built window's widgets and reads back the hint line, the label named
// Label3. One suite checks a row per widget; the fixture tests check moves in sequence, where a
// widget may write its text, clear the line or leave the last text standing. Refusal messages
// share that label, so the tests read both through the same helper.
class HintLine : public testing_support::WindowTest {
protected:
    QString hint() const { return find<QLabel>("Label3")->text(); }
};

struct HintCase {
    const char* widget;
    const char* hint;
};
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.widget;
}

class HintTexts : public testing::WithParamInterface<HintCase>, public HintLine {};

TEST_P(HintTexts, PointingAtTheWidgetShowsItsHint) {
    // Both steps come before the pointing, in this order: the slider takes a drag only once an
    // octet enables it, and the report button, while disabled, would clear the line instead of
    // showing its hint.
    type("192");       // enables the slider
    drag_slider_to(2); // enables the report button
    point_at(GetParam().widget);
    EXPECT_EQ(hint(), GetParam().hint);
}

// The widget name doubles as the test's name suffix, so it must be unique here and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Widgets, HintTexts,
    testing::Values(
        HintCase{"ip1", "Enter IP address here."}, HintCase{"ip2", "Enter IP address Here."},
        HintCase{"ip4", "Enter IP address Here."},
        HintCase{"sub3", "This is the subnet used to get all results."},
        HintCase{"networks", "This will display the total number of network for this mask."},
        HintCase{"hosts", "Number of hosts per network."},
        HintCase{"Slider1", "Slide to change number of bits used for subnet mask."},
        HintCase{"SSCommand1", "Displays address ranges by SubNets.  Only for Class C Networks."},
        HintCase{"SSCommand2", "Prints out a hard copy of the IP address space."},
        HintCase{"SSCommand4", "Information about this program."}),
    [](const testing::TestParamInfo<HintCase>& info) { return info.param.widget; });

TEST_F(HintLine, MovingFromTheFirstOctetToTheSecondCapitalisesHere) {
    point_at("ip1");
    EXPECT_EQ(hint(), "Enter IP address here.");
    point_at("ip2");
    EXPECT_EQ(hint(), "Enter IP address Here.");
}

TEST_F(HintLine, TheBackgroundClearsARefusalMessage) {
    type("127");
    EXPECT_EQ(hint(), "Invalid IP address (Used for loopback test)");
    point_at_background({5, 5});
    EXPECT_EQ(hint(), "");
}

TEST_F(HintLine, LabelsTheReportBoxFramesAndBitsLeaveTheHintStanding) {
    point_at("ip1");
    for (const char* quiet :
         {"Label1", "Label5", "txtList", "Frame2", "Frame3", "Label6", "bits"}) {
        // The line is not refilled between turns, so a widget that changed it would fail the later
        // turns too.
        point_at(quiet);
        EXPECT_EQ(hint(), "Enter IP address here.") << quiet;
    }
    // The report box's scroll bar is part of the box.
    point_at("txtList", find("txtList")->rect().bottomRight() - QPoint(3, 3));
    EXPECT_EQ(hint(), "Enter IP address here.");
}

TEST_F(HintLine, TheDisabledReportButtonCountsAsBackgroundUntilItIsEnabled) {
    point_at("ip1");
    point_at("SSCommand1");
    EXPECT_EQ(hint(), "");
    type("200");
    drag_slider_to(2);
    ASSERT_TRUE(find("SSCommand1")->isEnabled());
    point_at("ip4");
    point_at("SSCommand1");
    EXPECT_EQ(hint(), "Displays address ranges by SubNets.  Only for Class C Networks.");
}

TEST_F(HintLine, DisabledClassButtonsCountAsTheirFrameAndChangeNothing) {
    point_at("ip4");
    // Option2 sits in Frame2, which leaves the hint alone; a disabled widget directly on the
    // background clears it.
    point_at("Option2");
    EXPECT_EQ(hint(), "Enter IP address Here.");
}

TEST_F(HintLine, TheDisabledSliderClearsTheLine) {
    point_at("ip1");
    point_at("Slider1");
    EXPECT_EQ(hint(), "");
}

} // namespace
} // namespace quorvex
