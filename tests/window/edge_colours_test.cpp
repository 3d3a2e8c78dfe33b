// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "edge_colours.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvex {
namespace {

struct Palette {
    const char* name;
    QColor base, window, text;
    bool room_for_both; // whether the theme's colours allow a distinct fill with legible text
};
void PrintTo(const Palette& c, std::ostream* os) {
    *os << c.name;
}

class ReadOnlyFill : public testing::TestWithParam<Palette> {};

// Told apart from an editable field's fill at a glance, with its text at 4.5:1 or more.
TEST_P(ReadOnlyFill, StandsApartFromTheEditableFillWithItsTextLegible) {
    const Palette& p = GetParam();
    const QColor fill = read_only_fill(p.base, p.window, p.text);
    EXPECT_GE(contrast_ratio(fill, p.text), 4.5) << fill.name().toStdString();
    if (p.room_for_both) {
        EXPECT_GE(contrast_ratio(fill, p.base), 1.15) << fill.name().toStdString();
    }
    // The edge drawn around it stands out against it and against the window.
    const QColor edge = edge_colour(fill, p.window, p.text);
    EXPECT_GE(contrast_ratio(edge, fill), 3.0);
    EXPECT_GE(contrast_ratio(edge, p.window), 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, ReadOnlyFill,
    testing::Values(Palette{"light", QColor(QRgb(0xffffff)), QColor(QRgb(0xefefef)),
                            QColor(QRgb(0x000000)), true},
                    Palette{"dark", QColor(QRgb(0x242424)), QColor(QRgb(0x323232)),
                            QColor(QRgb(0xf0f0f0)), true},
                    // The window as white as the fields: the fill moves towards the text.
                    Palette{"high_contrast_light", QColor(QRgb(0xffffff)), QColor(QRgb(0xffffff)),
                            QColor(QRgb(0x000000)), true},
                    Palette{"high_contrast_dark", QColor(QRgb(0x000000)), QColor(QRgb(0x000000)),
                            QColor(QRgb(0xffffff)), true},
                    // Grey text barely legible on white: legibility comes first.
                    Palette{"faint_text", QColor(QRgb(0xffffff)), QColor(QRgb(0xefefef)),
                            QColor(QRgb(0x767676)), false}),
    testing_support::RowName{});

} // namespace
} // namespace quorvex
