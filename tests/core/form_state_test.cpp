// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/form_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex {
namespace {

// Checks the form's state container: texts, flags, slider and progress value, and the
// notifications that writes set off. A text write that changes something first tells the observers
// and then runs the field's handler, both before the write returns, so handlers may write again
// and nest. The slider feeds the same path by mirroring its position into the bits field. Each
// test builds its own state and logs the calls it receives to check their order and number.
TEST(FormState, StartsWithEveryFieldEmptyButBitsAndEveryFlagOff) {
    FormState state;
    for (std::size_t i = 0; i < field_count; ++i) {
        const auto field = static_cast<Field>(i);
        // The bits field mirrors the slider, which starts at 0, so it is the one field that does
        // not start empty.
        EXPECT_EQ(state.text(field), field == Field::bits ? U"0" : U"") << field_name(field);
    }
    for (std::size_t i = 0; i < flag_count; ++i) {
        EXPECT_FALSE(state.flag(static_cast<Flag>(i))) << flag_name(static_cast<Flag>(i));
    }
    EXPECT_EQ(state.slider_position(), 0);
    EXPECT_EQ(state.progress_value(), 0);
    // The enumerator needs its underscore because class is a C++ keyword; the field's name does
    // without it.
    EXPECT_EQ(field_name(Field::class_), "class");
}

TEST(FormState, AWriteRunsTheFieldsHandlerInsideTheWriteAfterObserversSawTheText) {
    FormState state;
    std::vector<std::string> events;
    state.add_observer([&](const Change& change) {
        if (change.kind == Change::Kind::text) {
            events.push_back("observed " + std::string(field_name(change.field)));
        }
    });
    state.set_change_handler(Field::ip2, [&] {
        events.push_back("handler sees " + to_utf8(state.text(Field::ip2)));
        // This condition ends the recursion: the nested run sees "12", writes nothing and returns.
        if (state.text(Field::ip2) == U"12.") {
            state.set_text(Field::ip2, U"12"); // nested write, nested run
        }
        events.push_back("handler done");
    });
    state.set_text(Field::ip2, U"12.");
    // The inner run finishes before the outer one resumes, so both "handler done" entries come
    // last.
    const std::vector<std::string> expected{"observed ip2",    "handler sees 12.", "observed ip2",
                                            "handler sees 12", "handler done",     "handler done"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(state.text(Field::ip2), U"12");
}

// The hosts write has no handler to run, and the second write of "1" changes nothing, which leaves
// one run.
TEST(FormState, FieldsWithoutHandlersAndUnchangedWritesRunNoHandler) {
    FormState state;
    int runs = 0;
    state.set_change_handler(Field::ip1, [&] { ++runs; });
    state.set_text(Field::hosts, U" 62");
    state.set_text(Field::ip1, U"1");
    state.set_text(Field::ip1, U"1");
    EXPECT_EQ(runs, 1);
}

TEST(FormState, AnAppendTellsObserversHowMuchWasAddedAndRunsTheHandler) {
    FormState state;
    std::vector<std::size_t> appended;
    // Logs each change of whatever kind, so the list also shows how many notifications were sent.
    state.add_observer([&](const Change& change) { appended.push_back(change.appended); });
    int runs = 0;
    state.set_change_handler(Field::ip3, [&] { ++runs; });
    state.set_text(Field::ip3, U"1");
    state.append_text(Field::ip3, U"92");
    state.append_text(Field::ip3, U"");
    EXPECT_EQ(state.text(Field::ip3), U"192");
    // A replacing write reports 0, appending "92" reports 2, and the empty append sends no
    // notification. The extra parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(appended, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(runs, 2);
}

TEST(FormState, SelectingOneOptionButtonDeselectsTheOthers) {
    FormState state;
    state.set_flag(Flag::Option1_selected, true);
    state.set_flag(Flag::Option3_selected, true);
    EXPECT_FALSE(state.flag(Flag::Option1_selected));
    EXPECT_FALSE(state.flag(Flag::Option2_selected));
    EXPECT_TRUE(state.flag(Flag::Option3_selected));
    // Switching the selected button off directly is allowed and is not turned back into a
    // selection.
    state.set_flag(Flag::Option3_selected, false);
    EXPECT_FALSE(state.flag(Flag::Option3_selected));
}

TEST(FormState, TheSliderClampsItsPositionAndMirrorsEveryChangeIntoBits) {
    FormState state;
    std::vector<std::u32string> bits_seen;
    state.set_change_handler(Field::bits, [&] { bits_seen.push_back(state.text(Field::bits)); });
    // The position is still 0 here, so this adds no entry to the recorded bits.
    state.set_slider_maximum(22);
    state.set_slider_position(10);
    state.set_slider_position(99);
    state.set_slider_position(-3);
    // Brings the position above 6 again, so that lowering the maximum on the next line has
    // something to pull down.
    state.set_slider_position(10);
    state.set_slider_maximum(6);  // lowering the maximum pulls the position down
    state.set_slider_maximum(22); // raising it moves nothing
    EXPECT_EQ(state.slider_position(), 6);
    EXPECT_EQ(state.text(Field::bits), U"6");
    // 99 is cut to 22 and -3 to 0. The pull down to 6 passes through the bits handler just like a
    // direct move, and raising the maximum adds nothing.
    const std::vector<std::u32string> expected{U"10", U"22", U"0", U"10", U"6"};
    EXPECT_EQ(bits_seen, expected);
}

// Out-of-range values are cut to the nearest end, not rejected: 150 becomes 100 and -5 becomes 0.
TEST(FormState, TheProgressValueStaysWithinZeroToHundred) {
    FormState state;
    state.set_progress_value(150);
    EXPECT_EQ(state.progress_value(), 100);
    state.set_progress_value(-5);
    EXPECT_EQ(state.progress_value(), 0);
}

} // namespace
} // namespace quorvex
