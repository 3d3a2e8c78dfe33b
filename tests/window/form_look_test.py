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
  at its maximum with the focus.

  form_look_test.py PROGRAM RECTANGLES SHOTS

RECTANGLES is quorvex_widget_rectangles: every area read and every point clicked comes from where
the widget table puts the widgets. The screenshots are left in SHOTS as PNG files. Exit status:
0 passed, 1 failed, 77 skipped (with CI=true it fails instead)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_packages,  # noqa: E402
                         require_tools, wait_until)
from quorvex_e2e import x11  # noqa: E402
from quorvex_e2e.pixels import background, contrast, hex_colour, inset, text_colour  # noqa: E402

THEMES = {"light": {}, "dark": {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}}
SCALES = (1, 1.25, 1.5, 2)
ALWAYS_READ_ONLY = ("sub1", "sub2", "sub3", "sub4", "bits", "networks", "hosts")
FIELDS = ("ip1", "ip2", "ip3", "ip4") + ALWAYS_READ_ONLY
# How far apart the two fills must stand to be told apart at a glance.
FILLS_APART = 1.15


class Window:
    """The program's window: its screenshots, and input that is known to have been handled."""

    def __init__(self, table, window, work, scale, name):
        self.table, self.window, self.work, self.scale, self.name = table, window, work, scale, name
        self.count = 0
        self.background_point = self.empty_point()

    def empty_point(self):
        """A point of the window's background, where no widget of the table lies."""
        rects = [self.table[n] for n in self.table.rects if n != "Frame1"]
        for y in range(2, self.table.client_size[1], 4):
            for x in range(2, self.table.client_size[0], 4):
                if not any(rx <= x < rx + w and ry <= y < ry + h for rx, ry, w, h in rects):
                    return x, y
        raise Failed("no background between the widgets")

    def move(self, x, y):
        x11.xdotool("mousemove", "--window", self.window, str(round(x * self.scale)),
                    str(round(y * self.scale)))

    def shot(self, label):
        self.count += 1
        path = self.work.path(f"{self.name}-{self.count}.ppm")
        return x11.settled_shot(self.window, path, self.scale, f"{self.name} {label}")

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
        self.move(*self.background_point)
        wait_until("the hint line empty", lambda: not self.hint_inked(self.shot("no hint")))
        for key in keys:
            x11.xdotool("type", "--delay", "40", key) if key.isdigit() else \
                x11.xdotool("key", key)
        self.move(*self.table.centre("sub1"))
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
        ink = text_colour(shot.area(inset(table.visible(name, FIELDS, False), 2)), fill)
        if contrast(ink, fill) >= 1.5 and contrast(ink, fill) < 4.5:
            failures.append(f"{what}: {name}'s text {hex_colour(ink)} at "
                            f"{contrast(ink, fill):.2f}:1 on {hex_colour(fill)}")
        print(f"{what}: read-only {name} filled {hex_colour(fill)}, edge {hex_colour(edge)}, "
              f"text {contrast(ink, fill):.1f}:1")
    fills = set(editable_fills.values())
    if len(fills) > 1 and max(contrast(a, b) for a in fills for b in fills) >= 1.05:
        failures.append(f"{what}: the editable fields are filled unlike each other: "
                        f"{ {n: hex_colour(c) for n, c in editable_fills.items()} }")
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


def check_handle(shot, table, what):
    """The handle inside the slider's rectangle: its two sides are the columns that stand out from
    the window over at least half the slider's height (the groove and the tick marks are lower);
    its top and bottom the rows where those sides end, which must stand out along the whole width
    between them."""
    ground = window_colour(shot, table)
    left, top, right, bottom = shot.box(table["Slider1"])
    seen = {(x, y): contrast(shot.at(x, y), ground) >= 3
            for y in range(top, bottom) for x in range(left, right)}
    runs = {x: longest_run([seen[x, y] for y in range(top, bottom)]) for x in range(left, right)}
    sides = [x for x in range(left, right) if runs[x][0] >= (bottom - top) / 2]
    if not sides or sides[-1] - sides[0] < 4 * shot.scale:
        return [f"{what}: no handle with two sides seen in the slider (columns {sides})"]
    first, last = sides[0], sides[-1]
    upper = top + min(runs[first][1], runs[last][1])
    lower = top + max(runs[first][2], runs[last][2])
    failures = []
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


def run(program, table, work, processes, theme, scale, shots):
    name = f"{theme}-{scale}x"
    env = dict(os.environ, **work.env, **THEMES[theme], QT_SCALE_FACTOR=str(scale))
    env.pop("QT_QPA_PLATFORM", None)
    if theme == "light":
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.pop("GTK_THEME", None)
    app = processes.start(name, [program], env=env, stdout=work.log(f"{name}.log"),
                          stderr=subprocess.STDOUT)
    failures = []
    try:
        window = Window(table, x11.wait_for_window("the window", name=table.caption,
                                                   process=app), work, scale, name)
        x11.focus(window.window)
        if scale == 1:
            start = window.after()
            start.png(os.path.join(shots, f"{name}-start.png"))
            failures += check_fills(start, table, ALWAYS_READ_ONLY, ("ip1", "ip2", "ip3", "ip4"),
                                    f"{name} at the start")
            class_a = window.after("10")
            class_a.png(os.path.join(shots, f"{name}-class-a.png"))
            failures += check_fills(class_a, table, ALWAYS_READ_ONLY + ("ip2", "ip3", "ip4"),
                                    ("ip1",), f"{name} with class A")
            class_b = window.after("ctrl+a", "150")
        else:
            class_b = window.after("150")
        class_b.png(os.path.join(shots, f"{name}-class-b.png"))
        if scale == 1:
            failures += check_fills(class_b, table, ALWAYS_READ_ONLY + ("ip4",),
                                    ("ip1", "ip2", "ip3"), f"{name} with class B after class A")
        failures += check_handle(class_b, table, f"{name}, the slider at 0 without the focus")
        # Alt+B gives the slider the focus; End moves it to its maximum.
        focused = window.after("alt+b", "End")
        focused.png(os.path.join(shots, f"{name}-slider-end.png"))
        failures += check_handle(focused, table, f"{name}, the slider at its end with the focus")
    except Failed as failure:
        failures.append(f"{name}: {failure}\n{work.tail(f'{name}.log')}")
    processes.stop(app)
    return failures


def main(program, rectangles, shots):
    require_tools("xvfb, xdotool, imagemagick", "Xvfb", "xdotool", "import")
    require_packages("qt6-gtk-platformtheme", "gnome-themes-extra")
    table = WidgetTable(rectangles)
    os.makedirs(shots, exist_ok=True)
    failures = []
    with Workspace("form-look") as work, Processes() as processes:
        x11.start_xvfb(processes, "1280x1024")
        for theme in THEMES:
            for scale in SCALES:
                failures += run(program, table, work, processes, theme, scale, shots)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        print(f"FAILED: screenshots in {shots}")
        return 1
    print(f"PASS: screenshots in {shots}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
