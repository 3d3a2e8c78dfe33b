# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Where the widget table puts each widget, as quorvex_widget_rectangles prints it: the only place
a test learns where a widget lies, in the window's pixels at 1x."""
import subprocess


class WidgetTable:
    """`table[name]` is (x, y, width, height); `caption` the window's caption; `client_size` the
    client area's (width, height); `centre(name)` a widget's middle; `visible(name, among)` its
    rectangle less the strips that the widgets named in `among` cover."""

    def __init__(self, tool):
        def run(*args):
            return subprocess.run([tool, *args], check=True, capture_output=True,
                                  text=True).stdout
        self.tool = tool
        self.caption = run("--caption").rstrip("\n")
        self.rects = {}
        for line in run().splitlines():
            name, *numbers = line.split()
            self.rects[name] = tuple(int(n) for n in numbers)
        name, *numbers = run("Form1").split()
        self.form = tuple(int(n) for n in numbers)
        self.client_size = self.form[2:4]

    def __getitem__(self, name):
        return self.form if name == "Form1" else self.rects[name]

    def __contains__(self, name):
        return name == "Form1" or name in self.rects

    def centre(self, name, dx=None):
        x, y, w, h = self[name]
        return x + (w / 2 if dx is None else dx), y + h / 2

    def visible(self, name, among, only_above=True):
        """The widget's rectangle less the strips where the widgets named in `among` touch it
        (the octet fields overlap by a column, networks and hosts by three rows): those stacked
        above it, later in the table, or with `only_above` false all of them."""
        x, y, w, h = self.rects[name]
        right, bottom = x + w, y + h
        names = list(self.rects)
        for other in among:
            if other == name or (only_above and names.index(other) < names.index(name)):
                continue
            ox, oy, ow, oh = self.rects[other]
            if ox >= right or ox + ow <= x or oy >= bottom or oy + oh <= y:
                continue
            if ox > x + w // 2:
                right = min(right, ox)
            elif ox + ow < x + w // 2:
                x = max(x, ox + ow)
            elif oy > y + h // 2:
                bottom = min(bottom, oy)
            elif oy + oh < y + h // 2:
                y = max(y, oy + oh)
        return (x, y, right - x, bottom - y)
