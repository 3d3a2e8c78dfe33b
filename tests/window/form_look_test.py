#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Reads from screenshots how the window shows what can be typed into and the slider's handle: the
program on a real X server of its own with real X input, in the light palette and under a dark
desktop's (the GTK platform theme with Adwaita's dark variant).

- At 1x: every field that takes no typing (the mask, the bit count, the two counts, and the octets
  that a class makes read-only) is filled apart from an editable one, its text at 4.5:1 or more
  and its edge at 3:1 against its fill and the window; a class B first octet after a class A one
  gives the second and third octets the editable fill again at once.
- At 1x, 1.25x, 1.5x and 2x (QT_SCALE_FACTOR): the slider's handle whole, its top, bottom, left
  and right sides each at 3:1 against the window, at the slider's minimum without the focus and
  at its maximum with the focus, and where the style lays it out inside the slider
  (quorvex_widget_rectangles --drawn); every tick mark beside the handle at 3:1 against the
  window; the groove filled from the minimum's end up to the handle and unfilled beyond it, in
  the editable fields' colour; and the disabled report button's edge dimmed against the enabled
  Print button's, yet still seen.

  form_look_test.py PROGRAM RECTANGLES SHOTS

RECTANGLES is quorvex_widget_rectangles: every area read and every point clicked comes from where
the widget table puts the widgets. The screenshots are left in SHOTS as PNG files. Exit status:
0 passed, 1 failed, 77 skipped (with CI=true it fails instead)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_packages,  # noqa: E402
                         require_tools, wait_until)
from quorvex_e2e import project  # noqa: E402
from quorvex_e2e.display import X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.verdicts import Verdicts  # noqa: E402
from quorvex_e2e.pixels import (background, contrast, hex_colour, inset,  # noqa: E402
                                side_contrast, text_colour)

THEMES = {"light": {}, "dark": project.DARK_GNOME}
SCALES = (1, 1.25, 1.5, 2)
# The octet fields take typing; every other text field of the widget table (the mask, the bit
# count and the counts) never does.
OCTETS = ("ip1", "ip2", "ip3", "ip4")


# The most subnet bits of class B, the slider's maximum there.
CLASS_B_BITS = 14
# How far apart the two fills must stand to be told apart at a glance.
FILLS_APART = 1.15


def always_read_only(table):
    return tuple(name for name in table.of_kind("text_field") if name not in OCTETS)


class Window:
    """The program's window: screenshots that show what the keys sent did."""

    def __init__(self, program):
        self.program, self.table = program, program.table
        self.count = 0

    def shot(self, label):
        self.count += 1
        return self.program.settled_shot(f"{self.program.name}-{self.count}",
                                         f"{self.program.name} {label}", keep=False)

    def hint_inked(self, shot):
        left, top, right, bottom = shot.box(inset(self.table["Label3"], 2))
        pixels = [shot.at(x, y) for y in range(top, bottom) for x in range(left, right)]
        back = background(pixels)
        return any(contrast(c, back) >= 3 for c in pixels)

    def after(self, *keys):
        """Sends the keys and returns a screenshot that shows what they did: the pointer moves
        onto the background (the hint line empties), the keys go, then the pointer moves over
        sub1, whose hint the window paints only after it has handled the keys before it, in the
        same or a later paint than what they changed."""
        self.program.move_to_background()
        wait_until("the hint line empty", lambda: not self.hint_inked(self.shot("no hint")))
        for key in keys:
            self.program.type(key) if key.isdigit() else self.program.keys(key)
        self.program.move_to("sub1")
        return wait_until("the hint of sub1 shown",
                          lambda: (lambda s: s if self.hint_inked(s) else None)(self.shot("keys")))


def fill_of(shot, rect):
    """The colour most of a field's inside shows."""
    return background(shot.area(inset(rect, 3)))


def window_colour(shot, table):
    """The window's colour, from the strip between the mask fields and the slider."""
    x, y, w, _ = table["Slider1"]
    return background(shot.area((x, y - 4, w, 3)))


def check_fills(shot, table, read_only, editable, what):
    """The read-only fields' fills apart from the editable ones', their texts and edges legible;
    the editable fields alike."""
    failures = []
    ground = window_colour(shot, table)
    editable_fills = {n: fill_of(shot, table[n]) for n in editable}
    for name in read_only:
        fill = fill_of(shot, table[name])
        for other, other_fill in editable_fills.items():
            if contrast(fill, other_fill) < FILLS_APART:
                failures.append(f"{what}: read-only {name} ({hex_colour(fill)}) is not told apart "
                                f"from editable {other} ({hex_colour(other_fill)}): "
                                f"{contrast(fill, other_fill):.2f}:1")
        left, top, right, _ = shot.box(table[name])
        edge = shot.at((left + right) // 2, top)
        for against, colour in (("its fill", fill), ("the window", ground)):
            if contrast(edge, colour) < 3:
                failures.append(f"{what}: {name}'s edge {hex_colour(edge)} at "
                                f"{contrast(edge, colour):.2f}:1 against {against}")
        # Inside its edge, less what the fields next to it cover (networks and hosts overlap).
        fields = table.of_kind("text_field")
        ink = text_colour(shot.area(inset(table.visible(name, fields, False), 2)), fill)
        if contrast(ink, fill) >= 1.5 and contrast(ink, fill) < 4.5:
            failures.append(f"{what}: {name}'s text {hex_colour(ink)} at "
                            f"{contrast(ink, fill):.2f}:1 on {hex_colour(fill)}")
        print(f"{what}: read-only {name} filled {hex_colour(fill)}, edge {hex_colour(edge)}, "
              f"text {contrast(ink, fill):.1f}:1")
    fills = set(editable_fills.values())
    if len(fills) > 1 and max(contrast(a, b) for a in fills for b in fills) >= 1.05:
        filled = {n: hex_colour(c) for n, c in editable_fills.items()}
        failures.append(f"{what}: the editable fields are filled unlike each other: {filled}")
    print(f"{what}: editable {', '.join(editable)} filled "
          f"{', '.join(sorted(hex_colour(c) for c in fills))}")
    return failures


def longest_run(column):
    """The longest stretch of True in a list: (length, first, last)."""
    best, start = (0, -1, -1), None
    for i, on in enumerate(column + [False]):
        if on and start is None:
            start = i
        elif not on and start is not None:
            if i - start > best[0]:
                best = (i - start, start, i - 1)
            start = None
    return best


class Handle:
    """The handle as the screen shows it inside the slider's rectangle: its two sides are the
    columns that stand out from the window over at least half the slider's height (the groove and
    the tick marks are lower); its top and bottom the rows where those sides end. In the shot's
    pixels; `found` is False when no such pair of sides is seen."""

    def __init__(self, shot, table):
        self.ground = window_colour(shot, table)
        left, top, right, bottom = shot.box(table["Slider1"])
        self.seen = {(x, y): contrast(shot.at(x, y), self.ground) >= 3
                     for y in range(top, bottom) for x in range(left, right)}
        self.runs = {x: longest_run([self.seen[x, y] for y in range(top, bottom)])
                     for x in range(left, right)}
        self.sides = [x for x in range(left, right) if self.runs[x][0] >= (bottom - top) / 2]
        self.found = bool(self.sides) and self.sides[-1] - self.sides[0] >= 4 * shot.scale
        if self.found:
            self.first, self.last = self.sides[0], self.sides[-1]
            self.upper = top + min(self.runs[self.first][1], self.runs[self.last][1])
            self.lower = top + max(self.runs[self.first][2], self.runs[self.last][2])


def check_handle(shot, table, what, drawn=None):
    """The handle whole: its top and bottom stand out along the whole width between its sides,
    and the sides over the rows between; given where the style lays out the handle at the
    slider's minimum (`drawn`), it stands there on the screen, a pixel either way for rounding."""
    handle = Handle(shot, table)
    if not handle.found:
        return [f"{what}: no handle with two sides seen in the slider (columns {handle.sides})"]
    seen, runs, ground = handle.seen, handle.runs, handle.ground
    first, last, upper, lower = handle.first, handle.last, handle.upper, handle.lower
    left, top, right, bottom = shot.box(table["Slider1"])
    failures = []
    if drawn is not None:
        d_left, d_top, d_right, d_bottom = shot.box(drawn)
        slack = 1 if shot.scale == int(shot.scale) else 2
        for side, seen_at, laid_out, origin in (
                ("left", first, d_left, left), ("right", last, d_right - 1, left),
                ("top", upper, d_top, top), ("bottom", lower, d_bottom - 1, top)):
            if abs(seen_at - laid_out) > slack:
                failures.append(f"{what}: the handle's {side} side is seen at "
                                f"{seen_at - origin} px into the slider, laid out at "
                                f"{laid_out - origin}")
    for side, row in (("top", upper), ("bottom", lower)):
        along = [seen[x, row] for x in range(first, last + 1)]
        share = sum(along) / len(along)
        if share < 0.9:
            failures.append(f"{what}: the handle's {side} side (row {row - top}) stands out from "
                            f"the window {hex_colour(ground)} along {share:.0%} of its width")
    for side, x in (("left", first), ("right", last)):
        if runs[x][0] < lower - upper:
            failures.append(f"{what}: the handle's {side} side stands out over {runs[x][0]} of "
                            f"its {lower - upper + 1} rows")
    print(f"{what}: handle {last - first + 1}x{lower - upper + 1} px at column {first - left}, "
          f"row {upper - top} of the slider ({right - left}x{bottom - top})")
    return failures


def check_ticks(shot, table, what, maximum):
    """The tick marks below the groove, each at 3:1 against the window: the columns beside the
    handle that stand out in the rows below the groove, as many runs of them as there are ticks
    (one for each bit from 0 to `maximum`) less the one under the handle."""
    handle = Handle(shot, table)
    if not handle.found:
        return [f"{what}: no handle seen, so no tick marks beside it"]
    left, top, right, bottom = shot.box(table["Slider1"])
    # The groove is a bar five pixels high on the handle's middle; the ticks lie below it.
    below = (handle.upper + handle.lower) // 2 + round(3 * shot.scale) + 1
    marked = [x for x in range(left, right) if not handle.first <= x <= handle.last and
              any(handle.seen[x, y] for y in range(below, bottom))]
    runs = sum(1 for i, x in enumerate(marked) if i == 0 or marked[i - 1] != x - 1)
    strongest = max((contrast(shot.at(x, y), handle.ground) for x in range(left, right)
                     for y in range(below, bottom)
                     if not handle.first <= x <= handle.last), default=1)
    print(f"{what}: {runs} tick marks at 3:1 beside the handle, the strongest at "
          f"{strongest:.2f}:1 against {hex_colour(handle.ground)}")
    if runs != maximum:
        return [f"{what}: {runs} tick marks stand out at 3:1 from the window beside the handle, "
                f"not {maximum} (0 to {maximum} bits, one under the handle); the strongest "
                f"pixel below the groove is at {strongest:.2f}:1"]
    return []


def groove_colour(shot, table, handle, beside):
    """The colour most of the groove's middle row shows left or right of the handle."""
    left, _, right, _ = shot.box(table["Slider1"])
    row = (handle.upper + handle.lower) // 2
    margin = round(2 * shot.scale) + 1
    xs = (range(left + margin, handle.first - margin) if beside == "left"
          else range(handle.last + margin, right - margin))
    return background([shot.at(x, row) for x in xs])


def check_groove(at_minimum, at_maximum, table, what):
    """The groove is filled from the minimum's end (the left) up to the handle: at the maximum,
    left of the handle, a colour apart from the editable fields'; at the minimum, right of the
    handle, the editable fields' own colour, unfilled."""
    handles = Handle(at_minimum, table), Handle(at_maximum, table)
    if not all(h.found for h in handles):
        return [f"{what}: no handle seen, so no groove beside it"]
    unfilled = groove_colour(at_minimum, table, handles[0], "right")
    filled = groove_colour(at_maximum, table, handles[1], "left")
    field = fill_of(at_minimum, table["ip1"])
    print(f"{what}: the groove filled {hex_colour(filled)} up to the handle, unfilled "
          f"{hex_colour(unfilled)} beyond it; an editable field {hex_colour(field)}")
    failures = []
    if contrast(unfilled, field) >= 1.05:
        failures.append(f"{what}: right of the handle at the minimum the groove shows "
                        f"{hex_colour(unfilled)}, not the unfilled field colour "
                        f"{hex_colour(field)}")
    if contrast(filled, field) < 1.5:
        failures.append(f"{what}: left of the handle at the maximum the groove shows "
                        f"{hex_colour(filled)}, not filled apart from {hex_colour(field)}")
    return failures


def check_disabled_edge(shot, table, what):
    """The disabled report button's edge dimmed: nearer the window than the enabled Print
    button's, and still seen (at 1.15:1, as a light theme's dimmed edge is)."""
    ground = window_colour(shot, table)

    def top_edge(name):
        left, top, right, bottom = shot.box(table[name])
        return side_contrast(shot, (left, top, right - left, bottom - top), "top", ground)
    disabled, enabled = top_edge("SSCommand1"), top_edge("SSCommand2")
    print(f"{what}: the disabled button's edge at {disabled:.2f}:1 against the window, the "
          f"enabled one's at {enabled:.2f}:1")
    failures = []
    if disabled >= enabled / 1.3:
        failures.append(f"{what}: the disabled button's edge ({disabled:.2f}:1) is not dimmed "
                        f"against the enabled one's ({enabled:.2f}:1)")
    if disabled < 1.15:
        failures.append(f"{what}: the disabled button's edge ({disabled:.2f}:1) is not seen")
    return failures


def run(program, theme, scale, shots):
    name = f"{theme}-{scale}x"
    program.name = name
    table = program.table
    failures = []
    try:
        program.start(scale, **THEMES[theme])
        window = Window(program)
        program.focus()
        if scale == 1:
            start = window.after()
            start.png(os.path.join(shots, f"{name}-start.png"))
            failures += check_fills(start, table, always_read_only(table), OCTETS,
                                    f"{name} at the start")
            class_a = window.after("10")
            class_a.png(os.path.join(shots, f"{name}-class-a.png"))
            failures += check_fills(class_a, table, always_read_only(table) + ("ip2", "ip3", "ip4"),
                                    ("ip1",), f"{name} with class A")
            class_b = window.after("ctrl+a", "150")
        else:
            class_b = window.after("150")
        class_b.png(os.path.join(shots, f"{name}-class-b.png"))
        if scale == 1:
            failures += check_fills(class_b, table, always_read_only(table) + ("ip4",),
                                    ("ip1", "ip2", "ip3"), f"{name} with class B after class A")
        drawn = table.drawn(program.environment(**THEMES[theme]))["Slider1.handle"]
        failures += check_handle(class_b, table, f"{name}, the slider at 0 without the focus",
                                 drawn)
        failures += check_ticks(class_b, table, f"{name}, class B", CLASS_B_BITS)
        failures += check_disabled_edge(class_b, table, f"{name}, class B")
        # Alt+B gives the slider the focus; End moves it to its maximum.
        focused = window.after("alt+b", "End")
        focused.png(os.path.join(shots, f"{name}-slider-end.png"))
        failures += check_handle(focused, table, f"{name}, the slider at its end with the focus")
        failures += check_ticks(focused, table, f"{name}, class B at its end", CLASS_B_BITS)
        failures += check_groove(class_b, focused, table, name)
    except Failed as failure:
        failures.append(f"{name}: {failure}\n{program.log_tail()}")
    program.stop()
    return failures


def main(program_path, rectangles, shots):
    require_tools("xvfb, xdotool, imagemagick", "Xvfb", "xdotool", "import")
    require_packages(*project.dark_gnome_packages())
    table = WidgetTable(rectangles)
    os.makedirs(shots, exist_ok=True)
    verdicts = Verdicts()
    with Workspace("form-look") as work, Processes() as processes:
        display = X11Display(processes, work, "1280x1024").start()
        program = Program(program_path, display, work, processes, table, shots)
        for theme in THEMES:
            for scale in SCALES:
                verdicts.check(f"{theme} at {scale}x",
                               lambda: run(program, theme, scale, shots))
    return verdicts.exit_status(f"screenshots in {shots}", f"screenshots in {shots}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
