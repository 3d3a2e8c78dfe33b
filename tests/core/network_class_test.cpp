// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/network_class.h"

#include "quorvex/testing/wired_form.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace quorvex {
namespace {

using testing_support::WiredForm;

// Everything the class determination sets, in one line that a failing row shows whole.
std::string outcome(const FormState& s) {
    // Each flag becomes a single digit, so a group such as enabled=010 reads in the order of the
    // three options.
    auto on = [&](Flag f) { return s.flag(f) ? "1" : "0"; };
    std::string selected;
    // The first element spells out std::pair so that the list gets its element type; the other two
    // braces convert to it.
    for (auto [flag, name] : {std::pair{Flag::Option1_selected, "A"},
                              {Flag::Option2_selected, "B"},
                              {Flag::Option3_selected, "C"}}) {
        // Letters pile up rather than replace one another: no selection gives an empty string, and
        // two buttons selected at once would show as "AB", which matches no expected line.
        selected += s.flag(flag) ? name : "";
    }
    return "selected=" + selected + " enabled=" + on(Flag::Option1_enabled) +
           on(Flag::Option2_enabled) + on(Flag::Option3_enabled) + " mask=" +
           to_utf8(s.text(Field::sub1) + U"." + s.text(Field::sub2) + U"." + s.text(Field::sub3) +
                   U"." + s.text(Field::sub4)) +
           " max=" + std::to_string(s.slider_maximum()) + " slider=" + on(Flag::Slider1_enabled) +
           " class=" + to_utf8(s.text(Field::class_)) + " read_only=" + on(Flag::ip2_read_only) +
           on(Flag::ip3_read_only) + on(Flag::ip4_read_only) +
           " hint=" + to_utf8(s.text(Field::Label3));
}

// The maximum is two below the host bits that the mask leaves: 24 - 2 = 22 here, 16 - 2 = 14 for
// class B and 8 - 2 = 6 for class C. The line ends at "hint=", so it also demands an empty hint.
const std::string class_a =
    "selected=A enabled=100 mask=255.0.0.0 max=22 slider=1 class=1 read_only=111 hint=";
const std::string class_b =
    "selected=B enabled=010 mask=255.255.0.0 max=14 slider=1 class=2 read_only=001 hint=";
const std::string class_c =
    "selected=C enabled=001 mask=255.255.255.0 max=6 slider=1 class=3 read_only=001 hint=";
// Must be defined before refused_silently, which is built from it during start-up. It ends in a
// blank so that a row can append its own read_only and hint parts.
const std::string untouched_start = "selected= enabled=000 mask=... max=6 slider=0 class= ";
const std::string refused_silently = untouched_start + "read_only=111 hint=";

// The octet is a double because the rows also pass fractions, infinity and NaN.
struct ClassCase {
    const char* name;
    double first_octet;
    std::string expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows run as Boundaries/NetworkClass; the plain tests further down use the same suite name
// but not this fixture.
class NetworkClass : public testing::TestWithParam<ClassCase> {};

// Calls network_class directly on a form without handlers, so the outcome comes from that one
// call.
TEST_P(NetworkClass, SetsWhatFollowsFromTheFirstOctetOnAFreshForm) {
    FormState state;
    network_class(state, GetParam().first_octet);
    EXPECT_EQ(outcome(state), GetParam().expected);
}

// Both ends of each range are tried, and a half step between neighbours. 126 is class A and 127 is
// loopback, yet 126.5 is neither, so a bound written as "below 127" would break that row. NaN and
// infinity must also end in the silent refusal. Loopback on a fresh form is the one row that ends
// with read_only=000.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, NetworkClass,
    testing::Values(
        ClassCase{"zero", 0, refused_silently}, ClassCase{"one", 1, class_a},
        ClassCase{"126", 126, class_a},
        ClassCase{"between_a_and_loopback", 126.5, refused_silently},
        ClassCase{"loopback", 127,
                  untouched_start +
                      "read_only=000 hint=Invalid IP address (Used for loopback test)"},
        ClassCase{"between_loopback_and_b", 127.5, refused_silently},
        ClassCase{"128", 128, class_b}, ClassCase{"191", 191, class_b},
        ClassCase{"between_b_and_c", 191.5, refused_silently}, ClassCase{"192", 192, class_c},
        ClassCase{"223", 223, class_c}, ClassCase{"between_c_and_d", 223.5, refused_silently},
        ClassCase{"224", 224,
                  untouched_start + "read_only=111 hint=Invalid IP address (Class D Address)"},
        ClassCase{"239", 239,
                  untouched_start + "read_only=111 hint=Invalid IP address (Class D Address)"},
        ClassCase{"between_d_and_e", 239.5, refused_silently},
        ClassCase{"240", 240, untouched_start + "read_only=111 hint=Invalid IP address (Class E)"},
        ClassCase{"255", 255, untouched_start + "read_only=111 hint=Invalid IP address (Class E)"},
        ClassCase{"256", 256, refused_silently}, ClassCase{"negative", -192, refused_silently},
        ClassCase{"infinite", std::numeric_limits<double>::infinity(), refused_silently},
        ClassCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), refused_silently}),
    testing_support::RowName{});

// The octet grows as if typed. Loopback adds its message but leaves class A's results in place,
// including read_only=111, where the same octet on a fresh form ends with 000.
TEST(NetworkClass, LoopbackAfterClassAKeepsClassAWithTheSliderUpTo22) {
    WiredForm w;
    w.paste(Field::ip1, U"1");
    w.paste(Field::ip1, U"12");
    w.paste(Field::ip1, U"127");
    EXPECT_EQ(outcome(w.state),
              "selected=A enabled=100 mask=255.0.0.0 max=22 slider=1 class=1 read_only=111 "
              "hint=Invalid IP address (Used for loopback test)");
}

// Button C stays selected although it is disabled, and the slider is disabled without losing its
// maximum.
TEST(NetworkClass, ClassDAfterClassCGreysTheSelectedButtonAndKeepsCodeAndMask) {
    WiredForm w;
    w.paste(Field::ip1, U"192");
    w.paste(Field::ip1, U"230");
    EXPECT_EQ(outcome(w.state), "selected=C enabled=000 mask=255.255.255.0 max=6 slider=0 class=3 "
                                "read_only=111 hint=Invalid IP address (Class D Address)");
}

// Unlike class C above, class B loses its selected button, while the class text stays at 2. The
// octet 250 lies in the range whose rows carry the Class E hint.
TEST(NetworkClass, ClassDDeselectsClassB) {
    WiredForm w;
    w.paste(Field::ip1, U"150");
    w.paste(Field::ip1, U"250");
    EXPECT_FALSE(w.state.flag(Flag::Option2_selected));
    EXPECT_EQ(w.text(Field::class_), "2");
}

TEST(NetworkClass, AValidClassLeavesAnEarlierMessageStanding) {
    WiredForm w;
    w.paste(Field::ip1, U"127");
    w.paste(Field::ip1, U"10");
    EXPECT_EQ(w.text(Field::Label3), "Invalid IP address (Used for loopback test)");
}

TEST(NetworkClass, ALoweredMaximumPullsTheBitsDownInsideTheCall) {
    WiredForm w;
    w.paste(Field::ip1, U"10");
    w.state.set_slider_position(10);
    // Counted after the slider was set, so the run caused by moving it to 10 is left out.
    const int runs_before = w.bits_changes;
    // Called directly rather than by pasting an octet, so no other handler adds to the count. 200
    // is class C: the maximum falls from 22 to 6, which pulls the slider from 10 to 6 and runs the
    // bits handler once.
    network_class(w.state, 200);
    EXPECT_EQ(w.bits_changes, runs_before + 1);
    EXPECT_EQ(w.state.slider_position(), 6);
    EXPECT_EQ(w.text(Field::bits), "6");
}

} // namespace
} // namespace quorvex
