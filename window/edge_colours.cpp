// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "edge_colours.h"

#include <algorithm>
#include <cmath>

namespace quorvex {

namespace {

// A margin above the 3:1 that the edges need, so that a theme's colours a shade away from the
// ones measured still leave them there.
constexpr qreal wanted_ratio = 3.3;
constexpr int steps = 100;
// How far a read-only field's fill stands from an editable one's: a step a reader sees at a
// glance, between the window and the field of a light theme and of a dark one alike.
constexpr qreal read_only_ratio = 1.25;
// The text on that fill keeps a margin above 4.5:1.
constexpr qreal text_ratio = 4.8;

qreal relative_luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The first colour on the way from `from` to `to` that stands at the wanted ratio against every
// one of `against`; `to` itself if none does.
QColor reaching(const QColor& from, const QColor& to, std::initializer_list<QColor> against) {
    for (int step = 0; step <= steps; ++step) {
        const QColor colour = mixed(from, to, qreal(step) / steps);
        if (std::all_of(against.begin(), against.end(), [&](const QColor& other) {
                return contrast_ratio(colour, other) >= wanted_ratio;
            })) {
            return colour;
        }
    }
    return to;
}

} // namespace

qreal contrast_ratio(const QColor& a, const QColor& b) {
    const qreal la = relative_luminance(a);
    const qreal lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixed(const QColor& from, const QColor& to, qreal share_of_to) {
    const auto mix = [&](float a, float b) { return a + (b - a) * float(share_of_to); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

QColor edge_colour(const QColor& fill, const QColor& ground, const QColor& ink) {
    return reaching(fill, ink, {fill, ground});
}

QColor focus_edge_colour(const QColor& highlight, const QColor& edge, const QColor& fill,
                         const QColor& ink) {
    return reaching(highlight, ink, {edge, fill});
}

QColor read_only_fill(const QColor& base, const QColor& window, const QColor& text) {
    // Along the way from the base to the window's colour and on towards the text, as far as the
    // fill needs to stand apart and no further than the text stays legible on it.
    QColor fill = base;
    for (int step = 1; step <= 2 * steps; ++step) {
        const QColor next = step <= steps ? mixed(base, window, qreal(step) / steps)
                                          : mixed(window, text, qreal(step - steps) / steps);
        if (contrast_ratio(next, text) < text_ratio) {
            break;
        }
        fill = next;
        if (contrast_ratio(next, base) >= read_only_ratio) {
            break;
        }
    }
    return fill;
}

QColor disabled_edge_colour(const QColor& fill, const QColor& edge) {
    return mixed(fill, edge, 0.5);
}

} // namespace quorvex
