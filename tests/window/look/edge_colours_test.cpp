// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The edge colours without a screen: the contrast measure against the accessibility guidelines'
// definition, and every control's edge and focused edge over palettes from light to dark.
#include "look/edge_colours.h"

#include "quorvex/testing/named_rows.h"

#include <QPalette>
#include <gtest/gtest.h>

#include <ostream>

namespace quorvex {
namespace {

using testing_support::RowName;

// Pairs whose ratio was worked out by hand from the WCAG 2 definition: each channel c/255 made
// linear (c/12.92 up to 0.03928, else ((c+0.055)/1.055)^2.4), the relative luminance
// L = 0.2126 R + 0.7152 G + 0.0722 B, and the ratio (L1 + 0.05) / (L2 + 0.05), lighter first.
struct KnownPair {
    const char* name;
    QColor a;
    QColor b;
    double ratio;
};

const KnownPair known_pairs[] = {
    {"black_on_white", QColor(0, 0, 0), QColor(255, 255, 255), 21.0},
    {"the_same_colour", QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6), 1.0},
    // 0x76: 118/255 = 0.4627, linear 0.1812; 1.05 / 0.2312.
    {"grey_76_on_white", QColor(0x76, 0x76, 0x76), QColor(255, 255, 255), 4.542},
    // 0x77: 119/255 = 0.4667, linear 0.1845; 1.05 / 0.2345, just under 4.5.
    {"grey_77_on_white", QColor(0x77, 0x77, 0x77), QColor(255, 255, 255), 4.478},
    // Red alone: L = 0.2126; 1.05 / 0.2626.
    {"red_on_white", QColor(255, 0, 0), QColor(255, 255, 255), 3.998},
    // Green alone: L = 0.7152; 0.7652 / 0.05, in either order.
    {"black_on_green", QColor(0, 0, 0), QColor(0, 255, 0), 15.304},
    // Blue alone: L = 0.0722; 1.05 / 0.1222.
    {"blue_on_white", QColor(0, 0, 255), QColor(255, 255, 255), 8.592},
};

void PrintTo(const KnownPair& pair, std::ostream* out) {
    *out << pair.name;
}

class ContrastRatio : public testing::TestWithParam<KnownPair> {};

TEST_P(ContrastRatio, AgreesWithTheGuidelinesDefinition) {
    const KnownPair& pair = GetParam();
    EXPECT_NEAR(contrast_ratio(pair.a, pair.b), pair.ratio, 0.002);
    EXPECT_NEAR(contrast_ratio(pair.b, pair.a), pair.ratio, 0.002);
}

INSTANTIATE_TEST_SUITE_P(KnownPairs, ContrastRatio, testing::ValuesIn(known_pairs), RowName{});

// A palette as a desktop theme hands it over: the roles that the form's edges are taken from.
struct Theme {
    const char* name;
    QPalette palette;
};

QPalette palette(QColor window, QColor window_text, QColor base, QColor text, QColor button,
                 QColor button_text, QColor highlight) {
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, window_text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, button_text);
    p.setColor(QPalette::Highlight, highlight);
    return p;
}

QPalette computed_from_button(QColor button, QColor highlight) {
    // Qt derives every role from the button colour, as it does for a theme that gives only one.
    QPalette p(button);
    p.setColor(QPalette::Highlight, highlight);
    return p;
}

const Theme themes[] = {
    // The style's own light palette.
    {"light", palette(QColor(0xef, 0xef, 0xef), Qt::black, Qt::white, Qt::black,
                      QColor(0xef, 0xef, 0xef), Qt::black, QColor(0x30, 0x8c, 0xc6))},
    // A dark GNOME desktop's, as Qt's GTK platform theme hands it over (Adwaita:dark).
    {"dark", palette(QColor(0x32, 0x32, 0x32), QColor(0xf0, 0xf0, 0xf0), QColor(0x24, 0x24, 0x24),
                     QColor(0xf0, 0xf0, 0xf0), QColor(0x32, 0x32, 0x32), QColor(0xf0, 0xf0, 0xf0),
                     QColor(0x30, 0x8c, 0xc6))},
    // Dark, with buttons a shade lighter than the window: a button's edge then lies so near its
    // light text that a focus edge 3.3:1 beyond it does not exist.
    {"dark_with_lighter_buttons",
     palette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
             QColor(0xee, 0xee, 0xec), QColor(0x3a, 0x3a, 0x3a), QColor(0xee, 0xee, 0xec),
             QColor(0x15, 0x53, 0x9e))},
    // White on black with a yellow focus, as high-contrast themes draw it.
    {"high_contrast", palette(Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::white,
                              QColor(0xff, 0xff, 0x00))},
    // Grey throughout, every role computed from one colour: light text and a black field on a mid
    // grey, where a focus edge on the text's side of a button's edge does not exist.
    {"mid_grey", computed_from_button(QColor(0x80, 0x80, 0x80), QColor(0x60, 0x60, 0x60))},
    {"light_grey_computed",
     computed_from_button(QColor(0xc0, 0xc0, 0xc0), QColor(0x30, 0x8c, 0xc6))},
    // Plasma's Breeze and Breeze Dark, as the KDE platform theme hands over their colour schemes
    // (/usr/share/color-schemes): a soft dark grey text, not black, on the light window.
    {"breeze",
     palette(QColor(239, 240, 241), QColor(35, 38, 41), QColor(255, 255, 255), QColor(35, 38, 41),
             QColor(252, 252, 252), QColor(35, 38, 41), QColor(61, 174, 233))},
    {"breeze_dark",
     palette(QColor(32, 35, 38), QColor(252, 252, 252), QColor(20, 22, 24), QColor(252, 252, 252),
             QColor(41, 44, 48), QColor(252, 252, 252), QColor(61, 174, 233))},
    // A pure green highlight, nearly as light as the white field it rings.
    {"saturated_highlight", palette(QColor(0xef, 0xef, 0xef), Qt::black, Qt::white, Qt::black,
                                    QColor(0xef, 0xef, 0xef), Qt::black, QColor(0, 255, 0))},
};

// Each control's edge lies between its fill and the window around it and is drawn towards the
// colour of its text; a focused control's edge replaces the unfocused one. (The groove takes no
// focus of its own; the handle shows it.)
struct Control {
    const char* name;
    QPalette::ColorRole fill;
    QPalette::ColorRole ink;
};

// One row for each kind of edge: the text fields, the report box and the slider's groove are edged
// alike, and so are the push buttons and the slider's handle.
const Control controls[] = {
    {"fields_report_box_and_groove", QPalette::Base, QPalette::Text},
    {"buttons_and_slider_handle", QPalette::Button, QPalette::ButtonText},
    {"option_indicators", QPalette::Base, QPalette::WindowText},
};

void PrintTo(const Theme& theme, std::ostream* out) {
    *out << theme.name;
}

class Edges : public testing::TestWithParam<Theme> {};

// 3:1 is what a control's boundary and its focus indicator need to be seen.
constexpr double seen = 3.0;

TEST_P(Edges, EveryEdgeStandsOutFromItsFillAndTheWindowAndEveryFocusFromTheEdgeAndTheFill) {
    const QPalette& p = GetParam().palette;
    const QColor ground = p.color(QPalette::Window);
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        const QColor fill = p.color(control.fill);
        const QColor ink = p.color(control.ink);
        const QColor edge = edge_colour(fill, ground, ink);
        EXPECT_GE(contrast_ratio(edge, fill), seen) << edge.name().toStdString();
        EXPECT_GE(contrast_ratio(edge, ground), seen) << edge.name().toStdString();
        const QColor focus = focus_edge_colour(p.color(QPalette::Highlight), edge, fill, ink);
        EXPECT_GE(contrast_ratio(focus, edge), seen) << focus.name().toStdString();
        EXPECT_GE(contrast_ratio(focus, fill), seen) << focus.name().toStdString();
    }
}

// A group frame's outline is plainly seen on the window at 2:1, and stays between the window's
// colour and its text's.
TEST_P(Edges, AGroupFrameIsSeenOnTheWindowAndStaysShortOfItsText) {
    const QPalette& p = GetParam().palette;
    const QColor ground = p.color(QPalette::Window);
    const QColor ink = p.color(QPalette::WindowText);
    const QColor frame = group_frame_colour(ground, ink);
    EXPECT_GE(contrast_ratio(frame, ground), 2.0) << frame.name().toStdString();
    EXPECT_LT(contrast_ratio(frame, ground), contrast_ratio(ink, ground))
        << frame.name().toStdString();
}

// The slider's tick marks stand out from the window as an edge does, between its colour and its
// text's.
TEST_P(Edges, TickMarksAreSeenOnTheWindowAsAnEdgeIs) {
    const QPalette& p = GetParam().palette;
    const QColor ground = p.color(QPalette::Window);
    const QColor ink = p.color(QPalette::WindowText);
    const QColor ticks = tick_mark_colour(ground, ink);
    EXPECT_GE(contrast_ratio(ticks, ground), seen) << ticks.name().toStdString();
    EXPECT_LE(contrast_ratio(ticks, ground), contrast_ratio(ink, ground))
        << ticks.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Palettes, Edges, testing::ValuesIn(themes), RowName{});

// A read-only field's fill, for the colours of a field, its window and its text.
struct FieldColours {
    const char* name;
    QColor base, window, text;
    bool room_for_both; // whether the theme's colours allow a distinct fill with legible text
};
void PrintTo(const FieldColours& c, std::ostream* os) {
    *os << c.name;
}

class ReadOnlyFill : public testing::TestWithParam<FieldColours> {};

// Told apart from an editable field's fill at a glance, with its text at 4.5:1 or more.
TEST_P(ReadOnlyFill, StandsApartFromTheEditableFillWithItsTextLegible) {
    const FieldColours& p = GetParam();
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
    testing::Values(FieldColours{"light", QColor(QRgb(0xffffff)), QColor(QRgb(0xefefef)),
                                 QColor(QRgb(0x000000)), true},
                    FieldColours{"dark", QColor(QRgb(0x242424)), QColor(QRgb(0x323232)),
                                 QColor(QRgb(0xf0f0f0)), true},
                    // The window as white as the fields: the fill moves towards the text.
                    FieldColours{"high_contrast_light", QColor(QRgb(0xffffff)),
                                 QColor(QRgb(0xffffff)), QColor(QRgb(0x000000)), true},
                    FieldColours{"high_contrast_dark", QColor(QRgb(0x000000)),
                                 QColor(QRgb(0x000000)), QColor(QRgb(0xffffff)), true},
                    // Grey text barely legible on white: legibility comes first.
                    FieldColours{"faint_text", QColor(QRgb(0xffffff)), QColor(QRgb(0xefefef)),
                                 QColor(QRgb(0x767676)), false}),
    RowName{});

} // namespace
} // namespace quorvex
