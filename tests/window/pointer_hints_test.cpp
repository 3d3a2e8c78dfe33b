// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/testing/stated_hints.h"
#include "quorvex/testing/window_fixture.h"

#include <QLabel>

namespace quorvex {
namespace {

namespace hints = testing_support::stated_hints;

// Checks how the hint line, Label3, changes as the pointer moves from one widget to the next:
// written, cleared or left as it was. The tests first point at an octet or type a refused value so
// that the line holds a text, then move on and compare.
class PointerHints : public testing_support::WindowTest {
protected:
    QString hint() const { return find<QLabel>("Label3")->text(); }
};

// Every widget's hint, and the widgets that write none: stated_layout_test.cpp.

TEST_F(PointerHints, MovingFromTheFirstOctetToTheSecondCapitalisesHere) {
    point_at("ip1");
    EXPECT_EQ(hint(), hints::first_octet);
    point_at("ip2");
    EXPECT_EQ(hint(), hints::octet);
}

TEST_F(PointerHints, TheBackgroundClearsARefusalMessage) {
    type("127");
    EXPECT_EQ(hint(), "Invalid IP address (Used for loopback test)");
    point_at_background({5, 5});
    EXPECT_EQ(hint(), "");
}

TEST_F(PointerHints, LabelsTheReportBoxFramesAndBitsLeaveTheHintStanding) {
    point_at("ip1");
    for (const char* quiet :
         {"Label1", "Label5", "txtList", "Frame2", "Frame3", "Label6", "bits"}) {
        point_at(quiet);
        EXPECT_EQ(hint(), hints::first_octet) << quiet;
    }
    // The report box's scroll bar is part of the box.
    point_at("txtList", find("txtList")->rect().bottomRight() - QPoint(3, 3));
    // The box is 401 by 105 pixels, so bottomRight() is (400, 104) and the pointer lands at (397,
    // 101).
    EXPECT_EQ(hint(), hints::first_octet);
}

TEST_F(PointerHints, TheDisabledReportButtonCountsAsBackgroundUntilItIsEnabled) {
    point_at("ip1");
    point_at("SSCommand1");
    EXPECT_EQ(hint(), "");
    type("200");
    drag_slider_to(2);
    // Stops here if the button is still disabled, since the hint check below would then fail for
    // another reason.
    ASSERT_TRUE(find("SSCommand1")->isEnabled());
    point_at("ip4");
    point_at("SSCommand1");
    EXPECT_EQ(hint(), hints::report_button);
}

TEST_F(PointerHints, DisabledClassButtonsCountAsTheirFrameAndChangeNothing) {
    point_at("ip4");
    point_at("Option2");
    EXPECT_EQ(hint(), hints::octet);
}

TEST_F(PointerHints, TheDisabledSliderClearsTheLine) {
    // Fills the line first; on an empty line the final check would pass even if the slider did
    // nothing.
    point_at("ip1");
    point_at("Slider1");
    EXPECT_EQ(hint(), "");
}

} // namespace
} // namespace quorvex
