#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What the window shows, read from screenshots: the program on a real X server of its own (no
window manager), driven by real X input, under each theme of THEMES: the light palette; a dark
GNOME desktop's (the GTK platform theme with Adwaita's dark variant); and Plasma's look, the KDE
platform theme with the Breeze style in the Breeze and Breeze Dark colour schemes, each given in a
kdeglobals of a private configuration folder as Plasma writes it. In each (the measures are the
harness's quorvex_e2e.screen_measures, which the Wayland test shares; screen_checks.py holds what
only this test checks):
- the window in the theme's style and colours: dark or light, and in a colour scheme's window
  colour;
- at the start, the focused ip1's edge at 3:1 against an unfocused field's;
- the nothing-to-print and About panels: their texts and "OK" buttons at a contrast of at least
  4.5 to their own background, each button's face in its panel's grey and its edge at 3:1;
- a long report (a first octet of 192 and 40,000 blanks, 6 subnet bits) built with the pointer
  outside the window: once the bar is gone from the hint line's strip, no pixel of its chunk
  colour is left there; every control with text at a contrast of at least 4.5; the group frames'
  edges seen against the window; every text field's edge at 3:1 against its fill, and the push
  buttons', report box's, slider's and enabled indicator's against the window;
- the option buttons' indicators whole and alike.
And at each of the theme's scales (QT_SCALE_FACTOR 1, 1.25 and 1.5 in the light palette and both
Breeze schemes): every caption, hint and panel text whole, the indicators whole, and the report's
columns lined up; at 2x the indicators whole.

  screen_test.py PROGRAM SHOTS RECTANGLES [THEME...]

RECTANGLES is quorvex_widget_rectangles, which says where the widget table puts each widget and,
run in the program's environment, what the theme's style lays out inside them (a group frame's
outline, the report's text area): the test clicks there, and every area it reads comes from
there. THEMES names the themes to run (all by default). Each step waits for its state on a private
accessibility bus (a panel shown, the focus moved, a field's text) and then for the screen to
settle; the screenshots are left in SHOTS as PNG files. Exit status: 0 passed, 1 failed, 77
skipped where a tool or package is missing (with CI=true it fails instead)."""
import configparser
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_module,  # noqa: E402
                         require_packages, require_tools, wait_until)
from quorvex_e2e import buses, project  # noqa: E402
from quorvex_e2e import screen_measures as measures  # noqa: E402
from quorvex_e2e.display import X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.verdicts import Verdicts  # noqa: E402
import screen_checks as checks  # noqa: E402


class Theme:
    """A desktop's look as the program gets it: the environment that selects it, whether its
    window is dark, the style it brings (Qt's own Fusion without a platform theme and under
    GTK's), the Debian packages it needs, the KDE colour scheme that a Plasma session
    would have written into the user's kdeglobals (a file of /usr/share/color-schemes), and the
    scales at which the fits are checked (at 2x only the indicators: a whole scale draws what 1x
    does, twice the size)."""

    def __init__(self, name, env, dark, style, packages=(), colour_scheme=None, scales=()):
        self.name, self.env, self.dark, self.style = name, env, dark, style
        self.packages, self.colour_scheme, self.scales = packages, colour_scheme, scales

    def scheme_file(self):
        return os.path.join(COLOUR_SCHEMES, f"{self.colour_scheme}.colors")

    def window_colour(self):
        """The window's colour as the colour scheme gives it, or None without a scheme: a scheme
        that did not take leaves the window in another colour."""
        if self.colour_scheme is None:
            return None
        scheme = configparser.RawConfigParser(strict=False)
        scheme.read(self.scheme_file())
        return tuple(int(v) for v in scheme["Colors:Window"]["BackgroundNormal"].split(","))


# Plasma's look: the KDE platform theme, which gives the program the Breeze style and the colour
# scheme's palette.
PLASMA = {"QT_QPA_PLATFORMTHEME": "kde"}
PLASMA_PACKAGES = project.plasma_packages()
THEMES = {
    "light": Theme("light", {}, dark=False, style="fusion", scales=(1, 1.25, 1.5, 2)),
    "dark": Theme("dark", project.DARK_GNOME,
                  dark=True, style="fusion",
                  packages=project.dark_gnome_packages()),
    "breeze": Theme("breeze", PLASMA, dark=False, style="breeze", packages=PLASMA_PACKAGES,
                    colour_scheme="BreezeLight", scales=(1, 1.25, 1.5, 2)),
    "breeze-dark": Theme("breeze-dark", PLASMA, dark=True, style="breeze",
                         packages=PLASMA_PACKAGES, colour_scheme="BreezeDark",
                         scales=(1, 1.25, 1.5, 2)),
}
COLOUR_SCHEMES = "/usr/share/color-schemes"
NOTHING_TO_PRINT = "There is nothing to Print..."
ABOUT = "About Quorvex"


# The first octet to paste: 192 and 40,000 blanks, still class C, and long enough that building
# its report spans many frames.
LONG_OCTET = "192" + " " * 40000


class ScreenTest:
    """The program on `display`, driven and shot by the harness's Program, its verdicts in one
    Verdicts; `t` is the widget table with what the theme's style lays out inside the widgets."""

    def __init__(self, program, shots, table, work, processes, display, bus):
        self.table, self.t = table, table
        self.work = work
        self.verdicts = Verdicts()
        self.check = self.verdicts.check
        self.program = Program(program, display, work, processes, table, shots, bus=bus)
        # What each text and indicator measures at 1x, by theme.
        self.sizes = {}

    # --- The program, its window and the bus ---------------------------------------------

    def start_program(self, scale=1, **extra):
        # What the style lays out inside the widgets in this theme and scale.
        self.t = self.table.drawn(self.program.environment(scale, **extra))
        self.program.table = self.t
        self.program.start(scale, **extra)

    def until(self, what, test):
        """Once the program has handled the input sent before, what it shows is judged at once:
        a wrong value fails the step there."""
        self.verdicts.require_settled(self.program, what, test)

    def settled(self, name, what, changed_from=None, where=None):
        """A screenshot once the window shows what the last input asked for, kept as NAME.png."""
        return self.program.settled_shot(name, what, changed_from, where)

    # --- The panels ----------------------------------------------------------------------

    def open_panel(self, button, panel, widget, shot_name, before):
        self.program.click(button)
        self.until(f"{panel!r} shows", lambda: self.program.showing(panel))
        return self.settled(shot_name, f"the {panel!r} panel", before, widget)

    def close_panel(self, button, panel):
        self.program.click(button)
        self.until(f"{panel!r} is hidden", lambda: not self.program.showing(panel))

    # --- The themes ----------------------------------------------------------------------

    def theme_env(self, theme, **extra):
        """The environment that gives the program `theme`: with a colour scheme, a private
        configuration folder whose kdeglobals holds the scheme, as Plasma's colour settings write
        it (the scheme's file whole, its name under [General] with it)."""
        env = dict(theme.env, **extra)
        if theme.colour_scheme is not None:
            config = self.work.mkdir(f"config-{theme.name}")
            shutil.copyfile(theme.scheme_file(), os.path.join(config, "kdeglobals"))
            env["XDG_CONFIG_HOME"] = config
        return env

    def run_theme(self, theme):
        print(f"=== {theme.name}")
        env = self.theme_env(theme)
        style = self.table.style(self.program.environment(1, **env))
        print(f"the program's style: {style}")
        self.check(f"style {theme.name}", [] if style == theme.style else [
            f"{theme.name}: the program's style is {style}, not {theme.style}: the theme did not "
            "take"])
        self.start_program(**env)
        self.program.focus()
        self.until("the focus is in ip1", lambda: self.program.focused() == "IP address octet 1")
        start = self.settled(f"{theme.name}-start", "the focus in ip1, nothing typed")
        self.check(f"scene start {theme.name}", lambda: checks.theme_took(start, theme, self.t)
                   + measures.focus_ring(start, self.t))
        shot = self.open_panel("SSCommand2", NOTHING_TO_PRINT, "SSPanel1",
                               f"{theme.name}-nothing-to-print", start)
        self.check(f"scene nothing-to-print {theme.name}",
                   lambda: checks.theme_took(shot, theme, self.t)
                   + measures.panel_scene("nothing-to-print", shot, self.t))
        shot = self.open_panel("SSCommand4", ABOUT, "SSPanel2", f"{theme.name}-about", shot)
        self.check(f"scene about {theme.name}", lambda: checks.theme_took(shot, theme, self.t)
                   + measures.panel_scene("about", shot, self.t))
        self.close_panel("SSCommand5", ABOUT)
        self.close_panel("SSCommand3", NOTHING_TO_PRINT)

        # The long first octet, pasted, then 168, 1 and a dot; 6 subnet bits.
        program = self.program
        program.click("ip1")
        self.until("the focus is in ip1", lambda: program.focused() == "IP address octet 1")
        program.paste(LONG_OCTET)
        self.until("the long first octet is pasted",
                   lambda: program.text("IP address octet 1").startswith("192")
                   and len(program.text("IP address octet 1")) > 3)
        program.keys("Tab")
        self.until("Tab moves the focus to ip2",
                   lambda: program.focused() == "IP address octet 2")
        program.type("168")
        program.type("1.")
        self.until("168, 1 and a dot fill ip2 and ip3",
                   lambda: program.text("IP address octet 2") == "168"
                   and program.text("IP address octet 3") == "1")
        program.click("Slider1", 5)  # the slider's handle, still at its left end
        self.until("the click gives the slider the focus",
                   lambda: program.focused() == "Bits used for subnet")
        program.keys("End")
        self.until("End gives 6 subnet bits",
                   lambda: program.text("Bits used for subnet") == "6")
        hint = program.hint()
        program.move_to("SSCommand1")  # over Display IP address: its hint shows
        self.until("the hint of Display IP address shows",
                   lambda: program.hint() not in (hint, ""))
        before = self.settled("before", "the hint of Display IP address")

        # Press it, and leave the window with the pointer while the report is built.
        program.display.input.click()
        program.leave()
        chunk = [None]

        def bar_gone():
            colour = checks.bar(before, program.shot("now", keep=False), self.t)
            if colour is not None:
                chunk[0] = colour
            return chunk[0] is not None and colour is None
        try:
            wait_until("the progress bar showed on the hint line's strip and went", bar_gone,
                       every=0)
        except Failed as failure:
            self.check(f"the bar {theme.name}", [f"{theme.name}: {failure}"])
        self.until("the report holds as many subnet lines as the plan has networks", lambda: sum(
            line.startswith("SubNet ") for line in program.text("Report").splitlines())
            == int(program.text("Number of Networks")))
        report = self.settled(f"{theme.name}-report", "the report built")
        if chunk[0] is not None:
            self.check(f"stale {theme.name}", lambda: checks.stale(report, chunk[0], self.t))
        self.check(f"scene report {theme.name}",
                   lambda: checks.theme_took(report, theme, self.t)
                   + measures.report_scene(report, self.t)
                   + measures.hint_fits(report, self.t, "SSCommand1"))
        self.check(f"indicators {theme.name}", lambda: measures.indicators_whole(report, self.t))
        program.stop()

    def run_scale(self, theme, scale):
        """At a scale, in a theme: the panels' texts, every caption and every hint whole, the
        indicators whole, and the columns of the report's subnet lines lined up."""
        print(f"=== {theme.name} at {scale}x")
        name = f"{theme.name}-{scale}x"
        program = self.program
        self.start_program(scale, **self.theme_env(theme))
        program.focus()
        bare = self.settled(f"{name}-start", "the window at its start")
        shot = self.open_panel("SSCommand2", NOTHING_TO_PRINT, "SSPanel1",
                               f"{name}-nothing-to-print", bare)
        sizes = self.sizes.setdefault(theme.name, {})
        self.check(f"fit nothing-to-print {name}",
                   lambda: measures.panel_fits("nothing-to-print", shot, self.t, sizes))
        self.close_panel("SSCommand3", NOTHING_TO_PRINT)
        shot = self.open_panel("SSCommand4", ABOUT, "SSPanel2", f"{name}-about", bare)
        self.check(f"fit about {name}",
                   lambda: measures.panel_fits("about", shot, self.t, sizes))
        self.close_panel("SSCommand5", ABOUT)

        # 192.168.100 with 3 subnet bits: six subnets, their last octets of two and three
        # digits, the longest lines as wide as a class C plan's get.
        program.click("ip1")
        self.until("the focus is in ip1", lambda: program.focused() == "IP address octet 1")
        program.type("192168100")
        self.until("192, 168 and 100 fill the first three octets",
                   lambda: [program.text(f"IP address octet {i}") for i in (1, 2, 3)]
                   == ["192", "168", "100"])
        program.click("Slider1", 5)
        self.until("the click gives the slider the focus",
                   lambda: program.focused() == "Bits used for subnet")
        program.keys("Right", "Right")
        self.until("two steps right give 3 subnet bits",
                   lambda: program.text("Bits used for subnet") == "3")
        program.click("SSCommand1")
        self.until("the report holds six subnet lines", lambda: sum(
            line.startswith("SubNet ") for line in program.text("Report").splitlines()) == 6)
        report = self.settled(f"{name}-report", "the report built")
        self.check(f"fit report {name}", lambda: measures.captions_fit(report, self.t, sizes))
        self.check(f"indicators {name}",
                   lambda: measures.indicators_whole(report, self.t, sizes))
        # Each hint in turn, the longest ("Displays address ranges ...") last.
        hint_failures = []
        for widget in ("ip1", "ip2", "sub1", "networks", "hosts", "Slider1", "SSCommand2",
                       "SSCommand4", "SSCommand1"):
            hint = program.hint()
            program.move_to(widget)
            self.until(f"the hint of {widget} shows", lambda: program.hint() not in (hint, ""))
            shot = self.settled(f"{name}-hint-{widget}", f"the hint of {widget}")
            hint_failures += measures.hint_fits(shot, self.t, widget, sizes)
        self.check(f"fit hint {name}", hint_failures)
        program.click("txtList")
        self.until("the click gives the report box the focus",
                   lambda: program.focused() == "Report")
        program.keys("ctrl+End", "Home")  # the last lines, from their start
        shot = self.settled(f"{name}-report-end", "the report's last lines", report, "txtList")
        self.check(f"fit report-end {name}", lambda: measures.report_columns(shot, self.t))
        program.stop()

    def run_2x(self, theme):
        """At 2x, a whole scale that draws as 1x does at twice the size: the indicators whole."""
        print(f"=== {theme.name} at 2x")
        self.start_program(2, **self.theme_env(theme))
        shot = self.settled(f"{theme.name}-2x", "the window at 2x")
        self.check(f"indicators {theme.name}-2x", lambda: measures.indicators_whole(
            shot, self.t, self.sizes.get(theme.name)))
        self.program.stop()

    def run(self, themes):
        for theme in themes:
            self.run_theme(theme)
            for scale in theme.scales:
                if scale == 2:
                    self.run_2x(theme)
                else:
                    self.run_scale(theme, scale)


def main(program, shots, rectangles, *names):
    themes = [THEMES[name] for name in (names or THEMES)]
    require_tools("xvfb, xdotool, xclip, imagemagick, dbus, at-spi2-core", "Xvfb", "xdotool",
                  "xclip", "import", "dbus-daemon", buses.BUS_LAUNCHER)
    require_module("pyatspi", "python3-pyatspi")
    require_packages(*[package for theme in themes for package in theme.packages])
    if not os.access(program, os.X_OK):
        print(f"FAILED: no program at {program}")
        return 1
    os.makedirs(shots, exist_ok=True)
    table = WidgetTable(rectangles)
    with Workspace("screen") as work, Processes() as processes:
        # Room for the window at 2x. Nothing is printed: the print button is pressed with an
        # empty report box only, and the program has no print server.
        display = X11Display(processes, work, "1280x1024").start()
        bus = buses.start_buses(processes, work.plain_env())
        test = ScreenTest(program, shots, table, work, processes, display, bus)
        try:
            test.run(themes)
        except Failed as failure:
            test.check("stopped", [str(failure)])
    return test.verdicts.exit_status(f"screenshots in {shots}",
                                     f"see above; screenshots in {shots}")


if __name__ == "__main__":
    if len(sys.argv) < 4 or any(name not in THEMES for name in sys.argv[4:]):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
