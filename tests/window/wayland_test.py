# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The program as a native Wayland client, end to end, under a compositor of the test's own: sway,
GNOME's Mutter or Plasma's KWin, each headless. Real input reaches the window through the
compositor's seat, the widgets' texts and states are read over a private accessibility bus, a
private print server with a PDF queue prints and a private sound server plays the bells. One road
runs under each: the window's mapping (native, app id, caption, size), the hint line under the
pointer, clicks, addresses pasted from the clipboard and the primary selection where the row
offers them, a slider drag, the keyboard road, both panels, the report and a print read back
from its PDF, the beep for an empty box (the compositor's own bell where it offers one, the sound
theme's where it offers none), every hint, and then, where the compositor gives screenshots, at
each of its output scales, the X11 screen test's measures (quorvex_e2e.screen_measures): every
caption, hint and panel text whole, the option indicators whole and alike, the columns of the
report's subnet lines lined up, and at 1x every text's contrast, every edge and the focus ring.
COMPOSITORS says what each compositor offers and how the road reaches it.

  wayland_test.py PROGRAM RECTANGLES INPUT SHOTS [COMPOSITOR]

RECTANGLES is quorvex_widget_rectangles, INPUT quorvex_wayland_input; the screenshots are left in
SHOTS. COMPOSITOR is a row of COMPOSITORS (default sway). QUORVEX_APP_ID in the environment is the
app id the window must map with (ctest sets it from the build). The compositors refuse to run as
root, or need not, and the print server needs root: the test runs as root (or through
password-less sudo) and starts the compositor and the sound server under a user id that no account
and no process uses. Everything it starts is stopped by its PID. Exit status: 0 passed, 1 failed,
77 skipped where it cannot run (with CI=true it fails instead).
"""
import dataclasses
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, become_root,  # noqa: E402
                         require_module, require_packages, require_tools,
                         wait_until)
from quorvex_e2e import buses, cups, pixels, project, pulse, stated  # noqa: E402
from quorvex_e2e import screen_measures as measures  # noqa: E402
from quorvex_e2e.compositor import as_user, unused_user_id  # noqa: E402
from quorvex_e2e.display import WaylandDisplay  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.sway import Sway  # noqa: E402
from quorvex_e2e.verdicts import Verdicts  # noqa: E402

APP_ID = os.environ["QUORVEX_APP_ID"]  # the build's, which ctest passes on


@dataclasses.dataclass(frozen=True)
class Row:
    """One compositor, and what it offers the road. Each field says how the road gets at
    something; where a compositor cannot give it, the field says why."""
    # A quorvex_e2e Compositor class (a callable: mutter and kwin import late).
    compositor: object
    # How the window is found and measured.
    mapping: str
    # "none": the compositor's window is the client area; "toolkit": Qt draws the frame inside
    # the window's geometry.
    decoration: str
    # How keys and the pointer reach the window.
    input: str
    # Whether the compositor gives screenshots, and how the screen is read, or why it is not.
    screenshots: bool
    screens: str
    # The output scales the road's last part runs at; its pixel checks need screenshots, so
    # without them 1x alone.
    scales: tuple
    # "compositor": the beep rings xdg_system_bell_v1, which plays the compositor's bell;
    # "theme": the sound theme's bell, played by the program. And how the bell is observed.
    bell: str
    heard: str
    # Whether the GTK theme's check runs, or why not.
    gtk_theme: str
    # How addresses are offered to paste, or why they are not.
    clipboard: str = "not run: no selection offered to paste from under this compositor yet"
    # What the row needs beside the compositor's own packages.
    packages: tuple = ()


def mutter():
    from quorvex_e2e.mutter import Mutter
    return Mutter


def kwin():
    from quorvex_e2e.kwin import KWin
    return KWin


COMPOSITORS = {
    "sway": Row(
        compositor=lambda: Sway,
        mapping="swaymsg -t get_tree: app id, shell, title and the window's rectangle on the "
                "output",
        decoration="none",
        input="quorvex_wayland_input: one virtual keyboard and one virtual pointer (wlroots' "
              "protocols) for the whole test",
        screenshots=True,
        screens="grim, in the output's pixels at its scale",
        scales=(1, 1.25, 1.5),
        bell="theme",
        heard="sway offers no xdg_system_bell_v1: the program plays the sound theme's bell, a "
              "stream of event id bell on the private PulseAudio",
        gtk_theme="the program restarted with the GTK theme and Adwaita dark",
        clipboard="wl-copy through wlroots' data-control protocol: the clipboard, pasted with "
                  "Ctrl+V, and the primary selection, pasted with the middle button",
        packages=("wl-clipboard",),
    ),
    "mutter": Row(
        compositor=mutter,
        mapping="the client's WAYLAND_DEBUG log: set_app_id, set_title, wl_surface.enter of the "
                "output and the window geometry, which holds Qt's frame; the client area's size "
                "from the toolkit over the accessibility bus; the surface's place from where "
                "the pointer enters it",
        decoration="toolkit",
        input="org.gnome.Mutter.RemoteDesktop on Mutter's session bus: keysyms, buttons, and "
              "absolute motion through a linked ScreenCast stream (PipeWire)",
        screenshots=True,
        screens="org.gnome.Mutter.ScreenCast: one frame of a stream of the monitor, without "
                "the pointer, read by GStreamer's pipewiresrc (WirePlumber links it)",
        # Its virtual monitor of 1280x1024 takes 1x alone: gdctl lists its supported scales
        # as [1.0] and refuses 1.5 and 2 ("not supported by mode"); fractional scales need
        # Mutter's experimental scale-monitor-framebuffer, and 2x a monitor of twice the size.
        scales=(1,),
        bell="compositor",
        heard="Mutter offers xdg_system_bell_v1 and plays bell-window-system through libcanberra:"
              " a stream of application name Mutter on the private PulseAudio",
        gtk_theme="the program restarted with the GTK theme and Adwaita dark",
        packages=("libnss-wrapper", "wireplumber", "gstreamer1.0-pipewire",
                  "gstreamer1.0-plugins-base", "gstreamer1.0-tools"),
    ),
    "kwin": Row(
        compositor=kwin,
        mapping="the client's WAYLAND_DEBUG log, as under Mutter; KWin draws the frame itself "
                "(server-side), so the window geometry is the client area",
        decoration="none",
        input="quorvex_wayland_input on KWin's org_kde_kwin_fake_input (opened by "
              "KWIN_WAYLAND_NO_PERMISSION_CHECKS), its devices made before the program starts",
        screenshots=False,
        screens="none: KWin has no screenshot or screen-cast without OpenGL",
        scales=(1,),
        bell="theme",
        heard="KWin 6.3 without OpenGL offers no xdg_system_bell_v1 (its bell effect needs "
              "OpenGL): the program plays the sound theme's bell, as under sway",
        gtk_theme="not run: a Plasma session's programs take the KDE platform theme",
        packages=("libnss-wrapper",),
    ),
}

HINTS = stated.HINTS
SIX_SUBNETS = stated.class_c_subnets("192.168.1", 3)


def subnets(text):
    """The subnets a printed report lists, as (number, first host's last octet, last's)."""
    found = [re.match(r"SubNet +(\d+): +192\.168\.1\.(\d+)\s+to\s+192\.168\.1\.(\d+)", line)
             for line in text.splitlines()]
    return [tuple(int(g) for g in m.groups()) for m in found if m]


class Test:
    def __init__(self, program, table, input_tool, shots, work, processes, compositor):
        self.program_path, self.input_tool, self.shots = program, input_tool, shots
        self.work, self.processes = work, processes
        # The caption, the client area's size and every widget's place come from the widget
        # table, as every place does.
        self.table = table
        self.caption = table.caption
        self.rects = dict(table.rects, Form1=table.form)
        self.verdicts = Verdicts()
        self.uid = unused_user_id()
        self.row = COMPOSITORS[compositor]
        self.compositor = self.row.compositor()(processes, work, self.uid)
        self.display = WaylandDisplay(self.compositor, APP_ID, self.row.screenshots)

    # What the road judges it judges in the harness's one collector.
    def check(self, failures):
        self.verdicts.check(None, failures)

    def expect(self, condition, failure):
        return self.verdicts.expect(condition, failure)

    def judge(self, what, test):
        return self.verdicts.judge(what, test)

    def expect_settled(self, what, test):
        return self.verdicts.judge_settled(self.program, what, test)

    def expect_eventually(self, what, test):
        return self.verdicts.eventually(what, test)

    # --- What the test starts --------------------------------------------------------------

    def start_servers(self):
        # The sound server first: a compositor that plays its own bell plays it there.
        self.sound = pulse.SoundServer(self.processes, self.work, self.uid, as_user(self.uid))
        self.sound.start()
        if self.row.bell == "compositor":
            self.display.start(sound_server=self.sound.server)
        else:
            self.display.start()
        self.bus_address = buses.start_buses(self.processes, self.work.plain_env())
        self.print_server = cups.PrintServer(self.processes, self.work)
        self.print_server.start()
        self.print_server.add_queue()
        self.program = Program(self.program_path, self.display, self.work, self.processes,
                               self.table, self.shots, bus=self.bus_address,
                               print_server=self.print_server, sound_server=self.sound.server)

    def start_program(self, **extra):
        self.program.start(**extra)
        self.window = self.program.window

    # --- Input, screenshots and the bus (the harness's Program) ------------------------------

    def layout(self):
        """Where the client area is on the output (Program.locate)."""
        self.program.locate()
        self.window = self.program.window

    def shoot(self, name):
        """The window's client area on the screen, or None where the compositor gives no
        screenshots (the checks that read pixels then do not run: the row says why)."""
        return self.program.shot(name)

    def settled_shot(self, name, what, changed_from=None, where=None):
        return self.program.settled_shot(name, what, changed_from, where)

    def text(self, name, role=None):
        return self.program.text(name, role)

    def hint(self):
        return self.program.hint()

    def has_state(self, name, role, state):
        return self.program.has_state(name, role, state)

    def expect_hint(self, what, move, expected):
        """The hint line once the pointer has moved (by `move`) from the bare window, as a
        user's pointer comes to a widget, judged once the program has handled the move."""
        self.program.move_to_background()
        move()
        return self.expect_settled(what, self.hint_reads(expected))

    def hint_reads(self, expected):
        return lambda: self.hint() == expected or f"it reads {self.hint()!r}"

    def fields_read(self, expected):
        """A test that the named fields hold the given texts (`expected` maps accessible names
        to texts), saying which do not."""
        def test():
            wrong = {name: self.text(name) for name, text in expected.items()
                     if self.text(name) != text}
            return not wrong or f"found {wrong}"
        return test

    def focus_in(self, name):
        """A test that the keyboard focus is on the widget of that accessible name."""
        return lambda: (self.program.focused() == name
                        or f"the focus is on {self.program.focused()!r}")

    def client_size(self):
        """The window's client area in pixels at scale 1, as the widget table gives it."""
        return self.table.client_size

    # --- The steps -------------------------------------------------------------------------

    def mapping(self):
        window = self.window
        self.expect(window.get("shell") == "xdg_shell",
                    f"the window is not a native Wayland window: shell {window.get('shell')}")
        self.expect(window.get("name") == self.caption,
                    f"the caption is {window.get('name')!r}, not {self.caption!r}")
        self.app_accessible = self.program.root
        size = (window["rect"]["width"], window["rect"]["height"])
        wanted = self.client_size()
        if self.row.decoration == "none":
            self.expect(size == wanted,
                        f"the window is {size[0]}x{size[1]}, not {wanted[0]}x{wanted[1]}")
        else:
            # Qt draws the frame inside the window's geometry: the client area is what the
            # toolkit says its window is, and the frame around it has borders of one width on
            # the left, the right and the bottom and its title bar above.
            frame = self.app_accessible.getChildAtIndex(0)
            extents = frame.queryComponent().getExtents(self.pyatspi.WINDOW_COORDS)
            client = (extents.width, extents.height)
            self.expect(client == wanted, f"the toolkit's window is {client[0]}x{client[1]}, "
                        f"not {wanted[0]}x{wanted[1]}")
            side = (size[0] - client[0]) / 2
            top = size[1] - client[1] - side
            self.expect(side >= 0 and top > side,
                        f"the window is {size[0]}x{size[1]}: no frame of the toolkit's around "
                        f"a client area of {client[0]}x{client[1]}")
        print(f"ok: mapped natively as {window.get('app_id')}, {size[0]}x{size[1]}"
              f"{' with its frame' if self.row.decoration == 'toolkit' else ''}")

    def road(self):
        pyatspi = self.pyatspi
        before = self.shoot("wayland-start")
        # The hint line under the pointer: lower-case "here", capital "Here", and cleared over
        # the bare window.
        # The pointer enters the window over its bare background first, as a user's does.
        self.program.move_to_background()
        for name in ("ip1", "ip2"):
            self.expect_hint(f"over {name} the hint line reads {HINTS[name]!r}",
                             lambda: self.program.move_to(name), HINTS[name])
        strip = self.rects["Label3"]
        shown = self.shoot("wayland-hint-shown")
        if shown:
            self.expect(pixels.text_extent(shown, strip) is not None,
                        "the hint line shows no text on the screen while it holds a hint")
        self.program.move_to_background()
        self.expect_settled("over the bare window the hint line is cleared", self.hint_reads(""))
        cleared = self.shoot("wayland-hint-cleared")
        if cleared:
            self.expect(pixels.text_extent(cleared, strip) is None,
                        "the hint line still shows text on the screen after it was cleared")

        # Print with the box empty: the nothing-to-print panel and the beep; OK hides it.
        self.theme_bells = self.sound.bells_played()
        self.program.click("SSCommand2")
        self.expect_settled("Print with an empty box shows the nothing-to-print panel",
                            lambda: self.has_state("There is nothing to Print...",
                                                   None, pyatspi.STATE_SHOWING))
        panel = self.shoot("wayland-nothing-to-print")
        self.expect_bell()
        if panel:
            self.check(self.drawn_over(before, panel, "SSPanel1"))
        self.program.click("SSCommand3")
        self.expect_settled("its OK hides the panel",
                            lambda: not self.has_state("There is nothing to Print...",
                                                       None,
                                                       pyatspi.STATE_SHOWING))

        self.pasted_addresses()

        # The keyboard road: 192, auto-advance, 168, 1 and a dot removed, ip4 read-only.
        self.program.click("ip1")
        self.program.type("192")
        self.expect_settled("192 in the first octet moves the focus to the second",
                            self.focus_in("IP address octet 2"))
        self.expect_settled("class C gives the mask 255.255.255.0", self.fields_read({
            "Subnet mask octet 1": "255", "Subnet mask octet 2": "255",
            "Subnet mask octet 3": "255", "Subnet mask octet 4": "0"}))
        self.program.type("168")
        self.program.type("1.")
        self.expect_settled("168, 1 and a dot leave the focus in the fourth octet",
                            self.focus_in("IP address octet 4"))
        self.expect_settled("the dot is removed", self.fields_read({
            "IP address octet 2": "168", "IP address octet 3": "1"}))
        self.expect(self.has_state("IP address octet 4", pyatspi.ROLE_TEXT,
                                   pyatspi.STATE_READ_ONLY), "the fourth octet is not read-only")
        self.program.keys("shift+Tab")
        self.expect_settled("Shift+Tab goes back to the third octet",
                            self.focus_in("IP address octet 3"))

        # A drag of the slider's handle from its left end to past its right end: 6 bits.
        self.program.drag("Slider1", 5, self.rects["Slider1"][2] * 10 / 9, steps=10)
        self.expect_settled("dragging the slider to its right end gives 6 bits",
                            self.fields_read({"Bits used for subnet": "6",
                                              "Subnet mask octet 4": "252",
                                              "Number of Networks": "62",
                                              "Number of hosts / Network": " 2"}))
        # Alt+B and the arrows: three steps down to 3, then 2, where a step down stays; Home
        # gives 0 and a step up from 0 goes straight to 2.
        self.program.keys("alt+b")
        self.expect_settled("Alt+B puts the focus on the slider", lambda: self.has_state(
            "Bits used for subnet", pyatspi.ROLE_SLIDER, pyatspi.STATE_FOCUSED))
        for key, bits in (("Left", "5"), ("Left", "4"), ("Left", "3"), ("Left", "2"),
                          ("Left", "2"), ("Home", "0"), ("Right", "2"), ("Right", "3")):
            self.program.keys(key)
            self.expect_settled(f"{key} leaves {bits} bits",
                                self.fields_read({"Bits used for subnet": bits}))
        self.expect_settled("3 bits give 6 networks of 30 hosts", self.fields_read({
            "Subnet mask octet 4": "224", "Number of Networks": "6",
            "Number of hosts / Network": " 30"}))

        # The report, then its print on the private queue.
        self.program.click("SSCommand1")
        # The report is built before the program handles the next input: no event loop runs
        # during the build.
        self.expect_settled("Display IP address writes the six subnets into the report",
                            lambda: self.report_ok(self.text("Report")))
        self.program.click("SSCommand2")
        # A box with no report shows the nothing-to-print panel, and no PDF will come: that
        # fails here at once, and the panel's OK leaves the window as the road goes on.
        if self.expect_settled("Print IP Address with a report shows no nothing-to-print panel",
                               lambda: not self.has_state("There is nothing to Print...", None,
                                                          pyatspi.STATE_SHOWING)):
            try:
                _, text = self.print_server.wait_for_pdf("Print IP Address prints the report")
                self.expect(subnets(text) == SIX_SUBNETS, f"the printed PDF reads {text!r}")
                print("ok: the printed PDF lists the six subnets")
            except Failed as failure:
                self.check([f"{failure}\n{self.print_server.log_tail()}"])
        else:
            self.program.click("SSCommand3")

        # The About panel covers the buttons; its OK shows them again.
        shown = self.shoot("wayland-before-about")
        self.program.click("SSCommand4")
        self.expect_settled("About shows the About panel", lambda: self.has_state(
            "About Quorvex", None, pyatspi.STATE_SHOWING))
        about = self.shoot("wayland-about")
        if about:
            self.check(self.drawn_over(shown, about, "SSCommand4"))
        self.program.click("SSCommand5")
        self.expect_settled("its OK hides it", lambda: not self.has_state(
            "About Quorvex", None, pyatspi.STATE_SHOWING))
        if shown:
            # A label under the panel (the About button now has the focus and shows it).
            self.expect_eventually(
                "after the About panel's OK the window under it is drawn as before",
                lambda: self.same_area(shown, self.shoot("wayland-after-about"), "Label5"))

    def pasted_addresses(self):
        """An address copied with its line end and pasted with Ctrl+V, and one selected and
        pasted with the middle button: each fills the boxes from the first. The first box is
        emptied again for the keyboard road."""
        if self.row.clipboard.startswith("not run"):
            print(f"the pasted addresses: {self.row.clipboard}")
            return
        for selection, text, octets in (
                ("clipboard", " 172.16.5.0\n", ("172", "16", "5")),
                ("primary", "192.168.1.0", ("192", "168", "1"))):
            self.program.paste(text, selection, on="ip1")
            self.expect_settled(
                f"{text!r} pasted from the {selection} fills the boxes with "
                f"{'/'.join(octets)}", self.fields_read({
                    f"IP address octet {n}": octet for n, octet in enumerate(octets, 1)}))
        self.program.click("ip1")
        self.program.keys("ctrl+a", "BackSpace")
        self.expect_settled("the first box emptied", self.fields_read({
            "IP address octet 1": "", "IP address octet 2": ""}))

    def expect_bell(self, scale=""):
        """The beep, as the row says the compositor answers it: its own bell where it offers
        xdg_system_bell_v1 (played on the sound server under its own name), else the sound
        theme's bell that the program plays."""
        offered = self.compositor.globals_offered()
        if offered is not None:
            rings = self.row.bell == "compositor"
            self.expect(("xdg_system_bell_v1" in offered) == rings,
                        f"{self.compositor.name} {'does not offer' if rings else 'offers'}"
                        " xdg_system_bell_v1, unlike what its row says")
        if self.row.bell == "compositor":
            application = self.compositor.BELL_APPLICATION
            self.compositor_bells = self.one_more_bell(
                f"{scale}the beep rings the compositor's bell: {self.compositor.name} plays its "
                "bell sound on the sound server", lambda: self.sound.streams_of(application),
                self.compositor_bells)
        else:
            self.theme_bells = self.one_more_bell(
                f"{scale}the beep plays the sound theme's bell on the sound server",
                self.sound.bells_played, self.theme_bells)

    def one_more_bell(self, what, played, before):
        """One bell more than `before` on the sound server, which reaches it by its own way: the
        wait ends as soon as any came, and a second one fails at once. Returns how many there
        are, which the next bell counts on."""
        try:
            now = wait_until(what, lambda: played() > before and played())
        except Failed as failure:
            self.check([str(failure)])
            return before
        self.expect(now == before + 1, f"{what}: {now - before} bells, not one")
        if now == before + 1:
            print(f"ok: {what}")
        return now

    def report_ok(self, report):
        subnet_lines = [line for line in report.splitlines() if line.startswith("SubNet")]
        return subnet_lines == stated.subnet_lines("192.168.1", 3)

    def same_area(self, a, b, name):
        return pixels.same_area(a, b, self.rects[name])

    def drawn_over(self, before, after, name):
        if self.same_area(before, after, name):
            return [f"the screen shows nothing new where {name} lies"]
        return []

    # --- The scales ------------------------------------------------------------------------

    def scene_checks(self, sizes):
        """At the output's scale, the screen measures that the X11 screen test takes too
        (quorvex_e2e.screen_measures), in the areas that the program's style lays out, at 1x
        (the shot scales them): every hint, caption and panel text whole, the option indicators
        whole and alike, and the columns of the report's last lines lined up; at 1x also every
        text's contrast, every edge and the focus ring, as the X11 test judges its light scenes.
        `sizes` keeps what each text and indicator measured at 1x, against which the other scales
        are judged."""
        pyatspi = self.pyatspi
        scale = self.program.scale
        t = self.table.drawn(self.program.environment())
        screens = self.row.screenshots
        # Every hint, read from the bus and from the screen, once the hint line shows it; the
        # first drawn over the empty hint line.
        self.program.move_to_background()
        self.expect_settled(f"{scale}x: over the bare window the hint line is empty",
                            self.hint_reads(""))
        shot = (self.settled_shot(f"hint-before-{scale}x", f"{scale}x: the empty hint line")
                if self.row.screenshots else None)
        seen = set()
        for widget in self.table.hinted():
            hint = stated.hint(widget)
            right = self.expect_hint(f"{scale}x: over {widget} the hint line reads {hint!r}",
                                     lambda: self.program.move_to(widget), hint)
            # A text shown once is measured once: the hint line looks the same again. A wrong
            # hint has failed already and is not measured.
            if screens and right and hint not in seen:
                seen.add(hint)
                shot = self.settled_shot(f"hint-{widget}-{scale}x",
                                         f"{scale}x: the hint of {widget}", shot,
                                         "Label3")
                self.check(measures.hint_fits(shot, t, widget, sizes))
        if screens:
            os.remove(os.path.join(self.shots, f"hint-before-{scale}x.png"))
        self.program.move_to_background()

        if screens:
            scene = self.settled_shot(f"report-{scale}x", f"{scale}x: the bare window",
                                      shot, "Label3")
            self.check(measures.captions_fit(scene, t, sizes))
            self.check(measures.indicators_whole(scene, t, sizes))
            if scale == 1:
                self.check(measures.report_scene(scene, t))
            # The report's last lines, from their start: its subnet lines.
            self.program.click("txtList")
            self.program.keys("ctrl+End", "Home")
            self.program.settle()
            end = self.settled_shot(f"report-end-{scale}x",
                                    f"{scale}x: the report's last lines", scene,
                                    "txtList")
            self.check(measures.report_columns(end, t))
            if scale == 1:
                # The focus ring, as the X11 test reads it at its start: with the pointer off
                # the field, whose hover the style draws on its edge.
                self.program.click("ip1")
                self.program.move_to_background()
                self.expect_settled(f"{scale}x: a click puts the focus in ip1",
                                    self.focus_in("IP address octet 1"))
                focused = self.settled_shot(f"focus-{scale}x", f"{scale}x: the focus in ip1", end,
                                            "ip1")
                self.check(measures.focus_ring(focused, t))

        # The About panel, then the nothing-to-print panel with the box emptied.
        self.program.click("SSCommand4")
        self.expect_settled(f"{scale}x: the About panel shows", lambda: self.has_state(
            "About Quorvex", None, pyatspi.STATE_SHOWING))
        if screens:
            about = self.settled_shot(f"about-{scale}x", f"{scale}x: the About panel",
                                      scene, "SSPanel2")
            self.check(measures.panel_fits("about", about, t, sizes))
            if scale == 1:
                self.check(measures.panel_scene("about", about, t))
        self.program.click("SSCommand5")
        self.program.click("txtList")
        self.program.keys("ctrl+a", "BackSpace")
        self.expect_settled(f"{scale}x: the report box is emptied",
                            lambda: self.text("Report") == "")
        self.program.click("SSCommand2")
        self.expect_settled(f"{scale}x: the nothing-to-print panel shows",
                            lambda: self.has_state("There is nothing to Print...", None,
                                                   pyatspi.STATE_SHOWING))
        self.expect_bell(f"{scale}x: again ")
        if screens:
            panel = self.settled_shot(f"nothing-to-print-{scale}x",
                                      f"{scale}x: the nothing-to-print panel", scene,
                                      "SSPanel1")
            self.check(measures.panel_fits("nothing-to-print", panel, t, sizes))
            if scale == 1:
                self.check(measures.panel_scene("nothing-to-print", panel, t))
        self.program.click("SSCommand3")
        self.program.click("SSCommand1")
        self.expect_settled(f"{scale}x: the report is built again",
                            lambda: self.report_ok(self.text("Report")))

    # --- The accessibility bus under the GTK platform theme ----------------------------------

    def call(self, address, destination, path, interface, method, *args):
        """One call on a bus, its reply read from the peer itself, never from a cache: the reply,
        or the error that the peer answered with; None when no answer comes within two
        seconds."""
        result = subprocess.run(
            ["dbus-send", f"--bus={address}", "--print-reply", "--reply-timeout=2000",
             f"--dest={destination}", path, f"{interface}.{method}", *args],
            capture_output=True, text=True, timeout=10)
        if result.returncode == 0:
            return result.stdout
        return None if "NoReply" in result.stderr else "error " + result.stderr

    def one_application_under_the_gtk_theme(self):
        """With a dark GNOME desktop's platform theme (Qt's GTK theme loads GTK into the
        process), the accessibility bus lists one application for the program, and every
        application on the bus answers its calls."""
        # The pointer off where the new window maps: a compositor that learns the window's
        # place from where the pointer enters it must see it enter on its move alone.
        self.program.leave()
        self.program.stop()
        if self.program.scale != 1:
            self.compositor.set_scale(1)
        # The new window's place is learnt anew.
        self.start_program(**project.DARK_GNOME)
        self.layout()
        reply = self.call(self.bus_address, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                          "GetAddress")
        if reply is None:
            raise Failed("the accessibility bus does not give its address")
        address = re.search(r'string "(.*)"', reply).group(1)
        accessible = "org.a11y.atspi.Accessible"
        properties = "org.freedesktop.DBus.Properties"

        def applications():
            reply = self.call(address, "org.a11y.atspi.Registry",
                              "/org/a11y/atspi/accessible/root", accessible, "GetChildren")
            return re.findall(r'string "([^"]*)"\s+object path "([^"]*)"', reply or "")

        # The window is on the bus once the registry lists an application with children.
        def listed():
            found = []
            for name, path in applications():
                answer = self.call(address, name, path, properties, "Get",
                                   f"string:{accessible}", "string:Name")
                found.append((name, path, answer))
            return found if any(a is not None and "uorvex" in a for _, _, a in found) else None
        found = wait_until("the program is not listed on the accessibility bus", listed)
        ours = []
        for name, path, answer in found:
            named = re.search(r'string "(.*)"', answer or "")
            label = named.group(1) if named else None
            calls = {
                "Name": answer,
                "ChildCount": self.call(address, name, path, properties, "Get",
                                        f"string:{accessible}", "string:ChildCount"),
                "GetChildren": self.call(address, name, path, accessible, "GetChildren"),
                "GetRole": self.call(address, name, path, accessible, "GetRole"),
                "GetState": self.call(address, name, path, accessible, "GetState"),
                "GetInterfaces": self.call(address, name, path, accessible, "GetInterfaces"),
                "GetAttributes": self.call(address, name, path, accessible, "GetAttributes"),
                "GetChildAtIndex": self.call(address, name, path, accessible, "GetChildAtIndex",
                                             "int32:0"),
                "GetApplication": self.call(address, name, path, accessible, "GetApplication"),
            }
            silent = [call for call, reply in calls.items() if reply is None]
            count = re.search(r"int32 (\d+)", calls["ChildCount"] or "")
            print(f"on the bus: {name} {path} named {label!r}, "
                  f"{count.group(1) if count else 'unknown'} children; "
                  f"unanswered: {', '.join(silent) or 'none'}")
            self.expect(not silent, f"the application {name} ({label!r}) on the accessibility bus"
                        f" does not answer {', '.join(silent)}")
            if label is not None and "uorvex" in label.lower():
                ours.append((name, calls["ChildCount"]))
        self.expect(len(ours) == 1, f"the accessibility bus lists {len(ours)} applications for "
                    "the program, not one")
        if len(ours) == 1:
            children = re.search(r"int32 (\d+)", ours[0][1] or "")
            if self.expect(children is not None and int(children.group(1)) >= 1,
                           "the program's application on the accessibility bus has no window"):
                print("ok: one application of the program on the accessibility bus under the "
                      "GTK theme, with its window")
        # The theme took (else GTK was never loaded and one application proves nothing): the
        # bare window is dark.
        shot = self.shoot("wayland-gtk-dark")
        window = pixels.background(shot.area(measures.window_background(self.table)))
        self.expect(pixels.luminance(window) < 0.2,
                    f"the window is not dark under GTK_THEME=Adwaita:dark: #{bytes(window).hex()}")

    # --- The whole test --------------------------------------------------------------------

    def run(self):
        started = time.monotonic()
        self.start_servers()
        import pyatspi
        self.pyatspi = pyatspi
        self.compositor_bells = 0
        # A compositor whose input devices must exist before the program's seat is made.
        self.display.prepare_input(self.input_tool, self.work.plain_env())
        self.start_program()
        self.display.start_input(self.input_tool, self.work.plain_env())
        self.layout()
        self.mapping()
        self.road()
        sizes = {}
        for scale in self.row.scales:
            if scale != 1:
                self.program.set_scale(scale)
            print(f"=== scale {scale}")
            self.scene_checks(sizes)
        if self.row.bell == "compositor":
            # By now a bell of the program's own, played beside the compositor's, has long
            # reached the sound server.
            self.expect_eventually("the program played no bell of its own beside the "
                                   "compositor's", lambda: self.sound.bells_played() == 0)
        if self.row.gtk_theme.startswith("not run"):
            print(f"the GTK theme's check: {self.row.gtk_theme}")
        else:
            self.one_application_under_the_gtk_theme()
        print(f"The Wayland test under {self.compositor.name} took "
              f"{time.monotonic() - started:.0f} s")


def describe(name, row):
    print(f"The road under {name}:")
    for field in dataclasses.fields(row):
        if field.name not in ("compositor", "packages"):
            print(f"  {field.name}: {getattr(row, field.name)}")


def main(argv):
    if len(argv) not in (5, 6) or (len(argv) == 6 and argv[5] not in COMPOSITORS):
        print(__doc__)
        return 2
    program, rectangles, input_tool, shots = argv[1:5]
    name = argv[5] if len(argv) == 6 else "sway"
    row = COMPOSITORS[name]
    become_root()
    kind = row.compositor()
    require_tools(f"{kind.PACKAGES}, dbus, at-spi2-core, pulseaudio, pulseaudio-utils, "
                  f"{cups.PACKAGES}", *kind.TOOLS, "dbus-daemon", buses.BUS_LAUNCHER,
                  "pulseaudio", "pactl", *cups.TOOLS)
    require_module("pyatspi", "python3-pyatspi")
    if name == "mutter":
        require_module("gi", "python3-gi")
    require_packages("qt6-wayland", "libcanberra-pulse", "sound-theme-freedesktop",
                     "printer-driver-cups-pdf", *project.dark_gnome_packages(),
                     *row.packages, *kind.SESSION_PACKAGES)
    describe(name, row)
    if row.screenshots:
        os.makedirs(shots, exist_ok=True)
    table = WidgetTable(rectangles)
    with Workspace(f"wayland-{name}") as work, Processes() as processes:
        test = Test(program, table, input_tool, shots, work, processes, name)
        try:
            test.run()
        except Failed as failure:
            test.check([str(failure)])
        finally:
            processes.stop_all()
            if test.verdicts.failures:
                for log in (f"{name}.log", "pulse.log"):
                    print(f"--- {log} (last lines)\n" + work.tail(log, 1500))
                # The program writes into its Wayland log.
                client_log = test.compositor.client_log
                print("--- the program's own lines (last ones)\n" + client_log.program_lines())
                # What the program's seat was told, and how many pointers it made: a seat whose
                # devices came after the program started leaves Qt with a pointer it calls
                # ambiguous.
                seat = client_log.events(r"wl_seat[#@]\d+\.capabilities\((\d+)\)")
                pointers = set(re.findall(r"wl_pointer[#@](\d+)", client_log.text()))
                print(f"the program's seat capabilities, in order: {seat}; "
                      f"pointers: {len(pointers)}")
    return test.verdicts.exit_status(
        f"the Wayland road under {name}; screenshots in {shots}",
        f"{len(test.verdicts.failures)} checks under {name}; screenshots in {shots}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
