// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "edge_colours.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quorvex {

namespace {

// What an edge needs to show where a control is, and where the focus is.
constexpr qreal needed_ratio = 3.0;
// A margin above that, so that a theme's colours a shade away from the ones measured still leave
// the edges there.
constexpr qreal wanted_ratio = 3.3;
constexpr int steps = 100;
// How far a read-only field's fill stands from an editable one's: a step a reader sees at a
// glance, between the window and the field of a light theme and of a dark one alike.
constexpr qreal read_only_ratio = 1.25;
// The text on that fill keeps a margin above 4.5:1.
constexpr qreal text_ratio = 4.8;
// A group frame's outline: a third of the way to the text, and at least a margin above the 2:1
// at which a line is plainly seen.
constexpr qreal group_frame_share_of_text = 1.0 / 3;
constexpr qreal group_frame_ratio = 2.2;

qreal relative_luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The first colour on the way from `from` to `to` that stands at `ratio` or more against every
// one of `against`, if any does.
std::optional<QColor> reaching(const QColor& from, const QColor& to,
                               std::initializer_list<QColor> against, qreal ratio) {
    for (int step = 0; step <= steps; ++step) {
        const QColor colour = mixed(from, to, qreal(step) / steps);
        if (std::all_of(against.begin(), against.end(), [&](const QColor& other) {
                return contrast_ratio(colour, other) >= ratio;
            })) {
            return colour;
        }
    }
    return std::nullopt;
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
    // The margin is kept where a focused edge still finds room between this edge and the text;
    // where only the bare need leaves that room, the margin is given up for it.
    const std::optional<QColor> with_margin = reaching(fill, ink, {fill, ground}, wanted_ratio);
    if (with_margin && contrast_ratio(*with_margin, ink) >= needed_ratio) {
        return *with_margin;
    }
    if (const std::optional<QColor> bare = reaching(fill, ink, {fill, ground}, needed_ratio);
        bare && contrast_ratio(*bare, ink) >= needed_ratio) {
        return *bare;
    }
    return with_margin.value_or(ink);
}

QColor focus_edge_colour(const QColor& highlight, const QColor& edge, const QColor& fill,
                         const QColor& ink) {
    // Towards the text, as the edge went. Where the edge already lies near the text's light (a
    // lighter button on a dark window, light text on mid grey), the margin is given up first,
    // and then the way leads to the other end of the scale, beyond the fill.
    const QColor other_end = relative_luminance(ink) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    for (const auto& [towards, ratio] :
         {std::pair{ink, wanted_ratio}, std::pair{ink, needed_ratio},
          std::pair{other_end, wanted_ratio}, std::pair{other_end, needed_ratio}}) {
        if (const std::optional<QColor> colour =
                reaching(highlight, towards, {edge, fill}, ratio)) {
            return *colour;
        }
    }
    return ink;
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

QColor tick_mark_colour(const QColor& ground, const QColor& ink) {
    for (const qreal ratio : {wanted_ratio, needed_ratio}) {
        if (const std::optional<QColor> colour = reaching(ground, ink, {ground}, ratio)) {
            return *colour;
        }
    }
    return ink;
}

QColor group_frame_colour(const QColor& ground, const QColor& ink) {
    const QColor third = mixed(ground, ink, group_frame_share_of_text);
    return reaching(third, ink, {ground}, group_frame_ratio).value_or(ink);
}

} // namespace quorvex
