# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What the desktops' own compositors (mutter.py, kwin.py) share, each headless under the test's
user id with a session bus of its own.

Neither gives a test a window list it can read as simply as sway's, so both learn what they need
from the client's own Wayland log (WAYLAND_DEBUG, see `client_env`): what the compositor answered
(the surface entering the output, the configured size, the seat's devices, where the pointer
entered the surface)."""
import re
import subprocess

from .patience import wait_until
from .compositor import Compositor

# A private bus that a test user's process and the test (root) both reach. dbus-daemon looks up
# each peer's user, and the test's user id has no account: nss_wrapper gives it one for the bus
# daemon alone, from files in the test's workspace; nothing of the system's is changed.
NSS_WRAPPER = "libnss_wrapper.so"
BUS_CONFIG = """<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <policy context="default"><allow user="*"/></policy>
</busconfig>
"""


def start_shared_bus(processes, workspace, uid, name):
    """A session bus of the test's own that `uid` and root may both use; returns its address."""
    passwd, group = workspace.path(f"{name}.passwd"), workspace.path(f"{name}.group")
    with open(passwd, "w") as f:
        f.write(f"root:x:0:0:root:/root:/bin/sh\nquorvex-test:x:{uid}:{uid}::/:/bin/sh\n")
    with open(group, "w") as f:
        f.write(f"root:x:0:\nquorvex-test:x:{uid}:\n")
    config = workspace.path(f"{name}.conf")
    with open(config, "w") as f:
        f.write(BUS_CONFIG)
    socket = workspace.path(f"{name}.socket")
    address = f"unix:path={socket}"
    processes.start(f"{name} bus", ["dbus-daemon", f"--config-file={config}",
                                    f"--address={address}", "--nofork", "--nopidfile"],
                    env={"PATH": "/usr/bin:/bin", "LD_PRELOAD": NSS_WRAPPER,
                         "NSS_WRAPPER_PASSWD": passwd, "NSS_WRAPPER_GROUP": group},
                    stdout=subprocess.DEVNULL, stderr=workspace.log(f"{name}-bus.log"))
    wait_until(f"the {name} bus answers", lambda: subprocess.run(
        ["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"],
        capture_output=True).returncode == 0)
    return address


def wake_devices(input, client_log):
    """Both compositors make their virtual keyboard and pointer at the first event, and only
    then give the seat those capabilities: a Shift tap and a move to the output's corner make
    them, and the client's log says when its seat has both (capability bits 1 and 2)."""
    input.send("hold shift")
    input.send("release shift")
    input.send("move 0 0")
    wait_until("the client's seat has a keyboard and a pointer", lambda: any(
        int(c) & 3 == 3 for c in client_log.events(r"wl_seat[#@]\d+\.capabilities\((\d+)\)")))


class LoggedClientCompositor(Compositor):
    """A compositor whose window and pointer are read from the client's Wayland log."""

    def client_env(self, env):
        """The client logs its Wayland traffic (to standard error: start it with stderr to
        `client_log.path`)."""
        return dict(env, WAYLAND_DISPLAY=self.wayland_display, WAYLAND_DEBUG="client")

    def globals_offered(self):
        return set(self.client_log.events(r'wl_registry[#@]\d+\.global\(\d+, "(\w+)"'))

    def find_window(self, app_id):
        """The toplevel as the compositor answered it, once it has entered the output: its
        title and app id as the client set them, and its window geometry in the surface, from
        the client's log."""
        text = self.client_log.text()
        ids = re.findall(r'xdg_toplevel[#@]\d+\.set_app_id\("([^"]*)"\)', text)
        entered = re.search(r"wl_surface[#@]\d+\.enter\(wl_output[#@]\d+\)", text)
        if app_id not in ids or not entered:
            return None
        titles = re.findall(r'xdg_toplevel[#@]\d+\.set_title\("([^"]*)"\)', text)
        geometry = re.findall(r"set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)", text)
        if not geometry:
            return None
        gx, gy, width, height = (int(v) for v in geometry[-1])
        return {"app_id": ids[-1], "name": titles[-1] if titles else None, "shell": "xdg_shell",
                "geometry": (gx, gy, width, height),
                "rect": {"x": None, "y": None, "width": width, "height": height}}

    def output_size(self):
        return self.size

    def client_origin(self, window, client_size):
        """The client area's top left on the output: the surface's origin from the pointer
        (`surface_origin`), inside it the window's geometry less the toolkit's decoration (a
        title bar above, borders of one width on the other three sides)."""
        ox, oy = self.surface_origin()
        gx, gy, width, height = window["geometry"]
        side = (width - client_size[0]) / 2
        top = height - client_size[1] - side
        return ox + gx + side, oy + gy + top

    def surface_origin(self):
        """Where the window's surface is on the output: the pointer is moved to the output's
        middle, and the client's log says where in the surface it entered."""
        mx, my = self.size[0] / 2, self.size[1] / 2
        seen = len(self.client_log.events(r"wl_pointer[#@]\d+\.(?:enter|motion)\("))
        self.input.send(f"move {mx} {my}")

        def entered():
            events = re.findall(r"wl_pointer[#@]\d+\."
                                r"(enter\(\d+, wl_surface[#@]\d+, |motion\(\d+, )"
                                r"(-?[\d.]+), (-?[\d.]+)\)", self.client_log.text())
            if len(events) <= seen:
                return None
            _, sx, sy = events[-1]
            return (mx - float(sx), my - float(sy))
        self.surface_offset = wait_until("the pointer in the output's middle is over the window",
                                         entered)
        return self.surface_offset
