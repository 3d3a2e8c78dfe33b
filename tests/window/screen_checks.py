# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What the screen test checks under X11 beside the screen measures that the Wayland test shares
(quorvex_e2e.screen_measures): that a theme took, and the progress bar on the hint line's strip.
Each check returns a list of failures, empty when it passes.

  theme_took(shot, theme, t)   the window is dark or light as the theme says (in its colour
                               scheme's colour, where it has one)
  bar(before, now, t)          the chunk colour of a bar standing on the hint line's strip in
                               NOW and not in BEFORE, or None
  stale(shot, colour, t)       the strip holds no pixel of the bar's colour

t is the widget table with what the theme's style lays out inside the widgets
(WidgetTable.drawn)."""
from quorvex_e2e.pixels import background, hex_colour, luminance
from quorvex_e2e.screen_measures import hint_area, window_background


def theme_took(shot, theme, t):
    """A theme that did not take would pass every measure in the light palette's colours."""
    failures = []
    window = background(shot.area(window_background(t)))
    print(f"the window's background: {hex_colour(window)}")
    if (luminance(window) > 0.4) == theme.dark:
        failures.append(f"the window's background {hex_colour(window)} is not "
                        f"{'dark' if theme.dark else 'light'}")
    expected = theme.window_colour()
    if expected is not None and window != expected:
        failures.append(f"the window's background {hex_colour(window)} is not the colour "
                        f"scheme's {hex_colour(expected)}: the scheme did not take")
    return failures


# How near a pixel's channels may lie to the bar's colour and still count as that colour: the
# smoothing along the chunk's edges.
BAR_COLOUR_SPREAD = 24


def near(colour, other, spread=BAR_COLOUR_SPREAD):
    return max(abs(a - b) for a, b in zip(colour, other)) <= spread


def bar(before, now, t):
    known = set(before.area(hint_area(t)))
    x, y, w, h = hint_area(t)
    row = [now.at(i, y + h // 2) for i in range(x + 2, x + w)]
    # A bar fills the strip from its left: a run of one new colour from there. Its empty groove
    # may show first, as bare as the strip's own fill (white on the light one); only a colour
    # that stands apart from everything the strip held before is the chunk's, the colour that
    # `stale` can tell from the strip's own.
    run = 0
    while run < len(row) and row[run] == row[0]:
        run += 1
    if run >= 8 and not any(near(row[0], colour) for colour in known):
        return row[0]
    return None


def stale(shot, colour, t):
    left = [c for c in shot.area(hint_area(t)) if near(c, colour)]
    if left:
        return [f"the hint line's strip still holds {len(left)} pixels of the bar's chunk colour "
                f"{hex_colour(colour)}"]
    print(f"the hint line's strip holds no pixel of the bar's chunk colour {hex_colour(colour)}")
    return []
