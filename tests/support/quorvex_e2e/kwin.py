# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Plasma's KWin headless behind the harness's Compositor: a virtual output, QPainter rendering.
KWin takes keys and pointer through its fake-input protocol, which quorvex_wayland_input
speaks."""
import os
import subprocess

from .patience import Failed, wait_until
from .compositor import Input, as_user
from .desktop_compositor import LoggedClientCompositor, start_shared_bus
from .project import plasma_packages


class KWin(LoggedClientCompositor):
    """kwin_wayland --virtual: one virtual output, QPainter rendering (no render node), with its
    own session bus, under the test's user id. Its fake input is open to the test's input tool
    by KWIN_WAYLAND_NO_PERMISSION_CHECKS, which only this KWin sees. The program runs as a
    Plasma session runs it, with the KDE platform theme (plasma-integration), which asks KWin
    to draw the window's frame. Without that theme, this KWin has Qt draw the frame itself, and
    Qt 6.8 then passed the pointer's moves and buttons (seen in its Wayland log) to no widget,
    while keys still arrived."""

    name = "kwin"
    TOOLS = ("kwin_wayland", "dbus-daemon", "setpriv")
    PACKAGES = "kwin-wayland, dbus, util-linux, libnss-wrapper"
    # What the desktop's session gives its programs beside the compositor.
    SESSION_PACKAGES = plasma_packages()
    SOCKET = "quorvex-kwin"
    BELL_APPLICATION = "kwin_wayland"
    # What a Plasma session tells its programs.
    DESKTOP_ENV = {"XDG_CURRENT_DESKTOP": "KDE"}

    def start(self, size="1280x1024", sound_server=None):
        self.size = tuple(int(v) for v in size.split("x"))
        self.bus_address = start_shared_bus(self.processes, self.workspace, self.uid, "kwin")
        env = {"PATH": "/usr/bin:/bin", "HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime,
               "DBUS_SESSION_BUS_ADDRESS": self.bus_address, "LANG": "C.UTF-8",
               "KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1"}
        if sound_server:
            env["PULSE_SERVER"] = sound_server
        log = self.workspace.log("kwin.log")
        self.process = self.processes.start(
            "kwin", as_user(self.uid) + [
                "kwin_wayland", "--virtual", "--width", str(self.size[0]), "--height",
                str(self.size[1]), "--socket", self.SOCKET], env=env, stdout=log,
            stderr=subprocess.STDOUT)

        def ready():
            if self.process.poll() is not None:
                raise Failed("kwin_wayland exited at start: " + self.workspace.tail("kwin.log"))
            return os.path.exists(os.path.join(self.runtime, self.SOCKET))

        wait_until("kwin_wayland makes its Wayland socket", ready)
        self.wayland_display = os.path.join(self.runtime, self.SOCKET)

    def stop(self):
        self.processes.stop(self.process)

    def prepare_input(self, tool, env):
        """The fake input's devices, made before the client connects. KWin's fake input brings
        a touch screen with its pointer and keyboard; a client that sees the seat's capabilities
        grow under it makes a second pointer for the seat (Qt 6.8 then calls the seat's pointer
        ambiguous and passes no pointer event to its widgets), so the seat has all three before
        the program starts. Each command returns once KWin has handled it, but KWin may give
        the seat the devices' capabilities later: the program starts once the seat has all
        three."""
        self.input = Input(self.processes, tool, dict(env, WAYLAND_DISPLAY=self.wayland_display))
        self.input.send("hold shift")
        self.input.send("release shift")
        self.input.send("move 0 0")
        wait_until("the seat has the fake input's pointer, keyboard and touch screen",
                   lambda: self.input.capabilities() & 7 == 7)

    def start_input(self, tool, env):
        wait_until("the client's seat has a keyboard and a pointer", lambda: any(
            int(c) & 3 == 3
            for c in self.client_log.events(r"wl_seat[#@]\d+\.capabilities\((\d+)\)")))
        return self.input
