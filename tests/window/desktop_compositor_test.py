#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The program as a native Wayland client under a desktop's own compositor, end to end, as a
GNOME or Plasma user runs it: Mutter or KWin headless, real input through the compositor
(Mutter's remote-desktop interface, KWin's fake input), the widgets' texts and states read over a
private accessibility bus, a private print server with a PDF queue and a private sound server.
It checks the window's mapping (app id, caption, client area), the hint line under the pointer,
both panels, the beep (the compositor's own bell where it offers one, which Mutter plays on the
sound server; the sound theme's bell where it offers none, as KWin without OpenGL), the keyboard
road, a slider drag, the report and a print read back from its PDF.

  desktop_compositor_test.py COMPOSITOR PROGRAM RECTANGLES INPUT

COMPOSITOR is mutter or kwin; RECTANGLES is quorvex_widget_rectangles, INPUT
quorvex_wayland_input (KWin's fake input); QUORVEX_APP_ID in the environment is the app id the
window must map with (ctest sets it from the build). The compositor, PipeWire and the sound server run
under a user id that no account and no process uses; the test runs as root (or through
password-less sudo) for the print server. Everything it starts is stopped by its PID.
Exit status: 0 passed, 1 failed, 77 skipped where it cannot run (with CI=true it fails instead).
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, become_root,  # noqa: E402
                         require_module, require_packages, require_tools, wait_until)
from quorvex_e2e.compositor import as_user, unused_user_id  # noqa: E402

APP_ID = os.environ["QUORVEX_APP_ID"]  # the build's, which ctest passes on
HINTS = {
    "ip1": "Enter IP address here.",
    "ip2": "Enter IP address Here.",
    "SSCommand2": "Prints out a hard copy of the IP address space.",
}
NOTHING_TO_PRINT = "There is nothing to Print..."


def compositor_class(name):
    from quorvex_e2e import desktops
    kinds = {"mutter": desktops.Mutter, "kwin": desktops.KWin}
    if name not in kinds:
        raise SystemExit(f"unknown compositor {name!r} ({', '.join(kinds)})")
    return kinds[name]


class Road:
    def __init__(self, compositor, table, processes, work, printer, sound):
        import pyatspi
        from quorvex_e2e import accessible
        self.pyatspi, self.a11y = pyatspi, accessible
        self.compositor, self.table = compositor, table
        self.processes, self.work, self.printer, self.sound = processes, work, printer, sound
        self.failures = []

    def expect(self, what, test):
        try:
            wait_until(what, test)
            print(f"ok: {what}", flush=True)
        except Failed as failure:
            print(f"FAIL: {failure}", flush=True)
            self.failures.append(str(failure))

    # --- Where things are ------------------------------------------------------------------

    def locate(self, window):
        """The client area's top left on the monitor. The surface's origin comes from the
        pointer (the compositor's answer); inside it, the window's geometry less the toolkit's
        decoration (a title bar above, borders of one width on the other three sides)."""
        ox, oy = self.compositor.surface_origin()
        gx, gy, width, height = window["geometry"]
        client_w, client_h = self.table.client_size
        side = (width - client_w) / 2
        top = height - client_h - side
        self.origin = (ox + gx + side, oy + gy + top)

    def point(self, name, dx=None):
        x, y = self.table.centre(name, dx)
        return self.origin[0] + x, self.origin[1] + y

    def move_to(self, name, dx=None):
        x, y = self.point(name, dx)
        self.input.send(f"move {x:.2f} {y:.2f}")

    def move_to_background(self):
        """A stretch of bare window, left of the Network Class frame."""
        self.input.send(f"move {self.origin[0] + 4:.2f} {self.origin[1] + 140:.2f}")

    def click(self, name, dx=None):
        self.move_to(name, dx)
        self.input.send("click")

    # --- What the bus says -----------------------------------------------------------------

    def text(self, name):
        return self.a11y.text_of(self.a11y.find(self.app, name, self.pyatspi.ROLE_TEXT))

    def fields_read(self, expected):
        return lambda: all(self.text(name) == text for name, text in expected.items())

    def showing(self, name):
        return self.a11y.has_state(self.app, name, None, self.pyatspi.STATE_SHOWING)

    def hint(self):
        return self.a11y.text_of(self.a11y.hint_line(self.app))

    # --- The steps -------------------------------------------------------------------------

    def mapping(self, program):
        def mapped():
            if program.poll() is not None:
                raise Failed("the program exited: " + self.work.tail("client-wayland.log"))
            return self.compositor.find_window(APP_ID)
        window = wait_until("the window maps on the compositor's output", mapped)
        ok = window["shell"] == "xdg_shell" and window["name"] == self.table.caption
        client_w, client_h = self.table.client_size
        width, height = window["geometry"][2:]
        # The toolkit draws the decoration around the client area (the compositor draws none).
        fits = width >= client_w and height >= client_h
        if not (ok and fits):
            self.failures.append(f"mapped as {window}, wanted the caption "
                                 f"{self.table.caption!r} around a {client_w}x{client_h} area")
            print(f"FAIL: {self.failures[-1]}")
        else:
            print(f"ok: mapped natively as {window['app_id']} with the caption "
                  f"{window['name']!r}, {width}x{height} with its decoration")
        self.app = self.a11y.wait_for_application(self.table.caption, program)
        return window

    def bell_offered(self):
        return "xdg_system_bell_v1" in self.compositor.globals_offered()

    def road(self):
        pyatspi = self.pyatspi
        # The hint line under the pointer; the first motion into the window only enters it.
        self.move_to_background()
        for name in ("ip1", "ip2"):
            self.move_to(name)
            self.expect(f"over {name} the hint line reads {HINTS[name]!r}",
                        lambda: self.hint() == HINTS[name])
        self.move_to_background()
        self.expect("over the bare window the hint line is cleared", lambda: self.hint() == "")

        # Print with the box empty: the nothing-to-print panel and the beep, which the
        # compositor plays as its own bell where it offers one; OK hides the panel.
        compositor_bells = self.sound.streams_of(self.compositor.BELL_APPLICATION)
        theme_bells = self.sound.bells_played()
        self.click("SSCommand2")
        self.expect("Print with an empty box shows the nothing-to-print panel",
                    lambda: self.showing(NOTHING_TO_PRINT))
        if self.bell_offered():
            self.expect(f"the beep rings the compositor's bell: {self.compositor.name} plays "
                        "its bell sound on the sound server", lambda: self.sound.streams_of(
                            self.compositor.BELL_APPLICATION) == compositor_bells + 1)
        else:
            self.expect("the compositor offers no bell: the beep plays the sound theme's bell",
                        lambda: self.sound.bells_played() == theme_bells + 1)
        self.click("SSCommand3")
        self.expect("its OK hides the panel", lambda: not self.showing(NOTHING_TO_PRINT))

        # The keyboard road: 192, auto-advance, 168, 1 and a dot removed, ip4 read-only.
        self.click("ip1")
        self.input.send("type 192")
        self.expect("192 in the first octet moves the focus to the second",
                    lambda: self.a11y.focused(self.app) == "IP address octet 2")
        self.expect("class C gives the mask 255.255.255.0", self.fields_read({
            "Subnet mask octet 1": "255", "Subnet mask octet 2": "255",
            "Subnet mask octet 3": "255", "Subnet mask octet 4": "0"}))
        self.input.send("type 168")
        self.input.send("type 1.")
        self.expect("168, 1 and a dot leave the focus in the fourth octet",
                    lambda: self.a11y.focused(self.app) == "IP address octet 4")
        self.expect("the dot is removed", self.fields_read({
            "IP address octet 2": "168", "IP address octet 3": "1"}))
        self.input.keys_with("shift", "Tab")
        self.expect("Shift+Tab goes back to the third octet",
                    lambda: self.a11y.focused(self.app) == "IP address octet 3")

        # A drag of the slider's handle from its left end to past its right end: 6 bits.
        self.move_to("Slider1", 5)
        self.input.send("down")
        x0, y = self.point("Slider1", 5)
        for step in range(1, 11):
            self.input.send(f"move {x0 + step * self.table['Slider1'][2] / 9:.2f} {y:.2f}")
        self.input.send("up")
        self.expect("dragging the slider to its right end gives 6 bits", self.fields_read({
            "Bits used for subnet": "6", "Subnet mask octet 4": "252",
            "Number of Networks": "62", "Number of hosts / Network": " 2"}))
        # Alt+B and the arrows down to 3 bits.
        self.input.keys_with("alt", "b")
        self.expect("Alt+B puts the focus on the slider", lambda: self.a11y.has_state(
            self.app, "Bits used for subnet", pyatspi.ROLE_SLIDER, pyatspi.STATE_FOCUSED))
        for bits in ("5", "4", "3"):
            self.input.send("key Left")
            self.expect(f"Left leaves {bits} bits", self.fields_read({"Bits used for subnet": bits}))
        self.expect("3 bits give 6 networks of 30 hosts", self.fields_read({
            "Subnet mask octet 4": "224", "Number of Networks": "6",
            "Number of hosts / Network": " 30"}))

        # The report, then its print on the private queue, read back from the PDF.
        self.click("SSCommand1")
        self.expect("Display IP address writes the six subnets into the report",
                    lambda: subnets(self.a11y.text_of(
                        self.a11y.find(self.app, "Report", pyatspi.ROLE_TEXT))) == SIX_SUBNETS)
        self.click("SSCommand2")
        try:
            _, text = self.printer.wait_for_pdf("Print IP Address prints the report")
            if subnets(text) == SIX_SUBNETS:
                print("ok: the printed PDF lists the six subnets", flush=True)
            else:
                self.failures.append(f"the printed PDF reads {text!r}")
        except Failed as failure:
            self.failures.append(f"{failure}\n{self.printer.log_tail()}")

        # The About panel, and its OK.
        self.click("SSCommand4")
        self.expect("About shows the About panel", lambda: self.showing("About Quorvex"))
        self.click("SSCommand5")
        self.expect("its OK hides it", lambda: not self.showing("About Quorvex"))
        if self.bell_offered():
            # By now a bell of the program's own, played beside the compositor's, has long
            # reached the sound server.
            self.expect("the program played no bell of its own beside the compositor's",
                        lambda: self.sound.bells_played() == theme_bells)


# Subnet i of 192.168.1 with 3 bits: from i * 32 + 1 to (i + 1) * 32 - 2.
SIX_SUBNETS = [(i, i * 32 + 1, (i + 1) * 32 - 2) for i in range(1, 7)]


def subnets(text):
    found = [re.match(r"SubNet +(\d+): +192\.168\.1\.(\d+)\s+to\s+192\.168\.1\.(\d+)", line)
             for line in text.splitlines()]
    return [tuple(int(g) for g in m.groups()) for m in found if m]


def main(name, program, rectangles, input_tool):
    kind = compositor_class(name)
    become_root()
    require_tools(kind.PACKAGES, *kind.TOOLS)
    require_tools("pulseaudio, pulseaudio-utils, cups, at-spi2-core, poppler-utils",
                  "pulseaudio", "pactl", "cupsd", "/usr/libexec/at-spi-bus-launcher", "pdftotext")
    require_packages("qt6-wayland", "libcanberra-pulse", "sound-theme-freedesktop",
                     "printer-driver-cups-pdf", "libnss-wrapper")
    require_module("pyatspi", "python3-pyatspi")
    if name == "mutter":
        require_module("gi", "python3-gi")
    require_packages(*kind.SESSION_PACKAGES)
    from quorvex_e2e.buses import start_buses
    from quorvex_e2e.cups import PrintServer
    from quorvex_e2e.pulse import SoundServer

    table = WidgetTable(rectangles)
    with Workspace(f"{name}-wayland") as work, Processes() as processes:
        uid = unused_user_id()
        sound = SoundServer(processes, work, uid, as_user(uid))
        sound.start()
        printer = PrintServer(processes, work)
        printer.start()
        printer.add_queue()
        compositor = kind(processes, work, uid)
        compositor.start(sound_server=sound.server)
        bus = start_buses(processes, dict(work.env, PATH="/usr/bin:/bin"))
        env = compositor.client_env(dict(
            work.env, PATH="/usr/bin:/bin", LANG="C.UTF-8", QT_QPA_PLATFORM="wayland",
            DBUS_SESSION_BUS_ADDRESS=bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            PULSE_SERVER=sound.server, **compositor.DESKTOP_ENV, **printer.env))
        compositor.prepare_input(input_tool, dict(work.env, PATH="/usr/bin:/bin"))
        log = open(compositor.client_log.path, "w")
        program_process = processes.start("program", [program], env=env, stdout=log,
                                          stderr=log)
        road = Road(compositor, table, processes, work, printer, sound)
        try:
            window = road.mapping(program_process)
            print(f"{name} offers xdg_system_bell_v1: {road.bell_offered()}", flush=True)
            road.input = compositor.start_input(input_tool, dict(work.env, PATH="/usr/bin:/bin"))
            road.locate(window)
            road.road()
        except Failed as failure:
            road.failures.append(str(failure))
        if road.failures:
            print(f"FAIL: {len(road.failures)} checks failed under {name}:")
            for failure in road.failures:
                print(f"  {failure}")
            # What the program's seat was told, and how many pointers it made: a seat whose
            # devices came after the program started leaves Qt with a pointer it calls ambiguous.
            seat = compositor.client_log.events(r"wl_seat[#@]\d+\.capabilities\((\d+)\)")
            pointers = set(re.findall(r"wl_pointer[#@](\d+)", compositor.client_log.text()))
            print(f"  the program's seat capabilities, in order: {seat}; pointers: {len(pointers)}")
            return 1
        print(f"PASS: the Wayland road under {name}")
        return 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
