# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Where the widget table puts each widget, as quorvex_widget_rectangles prints it: the only place
a test learns where a widget lies, in the window's pixels at 1x; and, under a theme, what the
style lays out inside the widgets (`drawn`)."""
import copy
import os
import subprocess

from .patience import Failed


class WidgetTable:
    """`table[name]` is (x, y, width, height); `caption` the window's caption; `client_size` the
    client area's (width, height); `centre(name)` a widget's middle; `visible(name, among)` its
    rectangle less the strips that the widgets named in `among` cover; `drawn(env)` the same table
    with the parts a style lays out inside the widgets; `kind`, `of_kind`, `accessible_name` and
    `hinted` what the table says each widget is (quorvex_widget_rectangles --described). What a
    widget must show is stated in stated.py, not taken from here."""

    def __init__(self, tool):
        self.tool = tool
        self.caption = self._run("--caption").rstrip("\n")
        self.rects = self._rows(self._run())
        name, *numbers = self._run("Form1").split()
        self.form = tuple(int(n) for n in numbers)
        self.client_size = self.form[2:4]
        # Each widget's kind, parent, accessible name and hint, as the table gives them.
        self.described = {}
        for line in self._run("--described").splitlines():
            name, kind, parent, accessible_name, hint = line.split("\t")
            self.described[name] = (kind, parent, accessible_name, hint)

    def _run(self, *args, env=None):
        done = subprocess.run([self.tool, *args], capture_output=True, text=True, env=env)
        if done.returncode != 0:
            raise Failed(f"{os.path.basename(self.tool)} {' '.join(args)} ended with status "
                         f"{done.returncode}:\n{done.stderr}")
        return done.stdout

    @staticmethod
    def _rows(text):
        rows = {}
        for line in text.splitlines():
            name, *numbers = line.split()
            rows[name] = tuple(int(n) for n in numbers)
        return rows

    def drawn(self, env):
        """This table and, as rows named "WIDGET.PART", what the style of the program's
        environment `env` (its platform theme and scale) lays out inside the widgets, as the
        window built by the program has it (quorvex_widget_rectangles --drawn, run without a
        display): "FrameN.frame", a group frame's outline, and "txtList.text", the report's text
        area inside its edge and scroll bars."""
        drawn = copy.copy(self)
        drawn.parts = self._rows(self._run("--drawn", env=dict(env, QT_QPA_PLATFORM="offscreen")))
        return drawn

    def style(self, env):
        """The name of the style that the program's environment `env` gives it."""
        return self._run("--style", env=dict(env, QT_QPA_PLATFORM="offscreen")).strip()

    parts = {}

    def kind(self, name):
        return self.described[name][0]

    def of_kind(self, *kinds, in_panels=True):
        """The widgets of those kinds (text_field, push_button, ...), in the table's order; with
        `in_panels` False, only those outside the panels, which are hidden at the start."""
        return [name for name, (kind, _, _, _) in self.described.items()
                if kind in kinds and (in_panels or not self.in_panel(name))]

    def in_panel(self, name):
        """Whether a widget lies in a panel (a panel's own row counts)."""
        while name:
            kind, parent, _, _ = self.described[name]
            if kind == "panel":
                return True
            name = parent
        return False

    def accessible_name(self, name):
        """The accessible name the table gives a widget, by which the bus finds it."""
        return self.described[name][2]

    def hinted(self):
        """The widgets that show a hint under the pointer, in the table's order."""
        return [name for name, (_, _, _, hint) in self.described.items() if hint]

    def __getitem__(self, name):
        if name == "Form1":
            return self.form
        return self.parts[name] if "." in name else self.rects[name]

    def __contains__(self, name):
        return name == "Form1" or name in self.rects or name in self.parts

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
