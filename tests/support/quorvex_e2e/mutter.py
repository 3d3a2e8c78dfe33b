# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""GNOME's Mutter headless behind the harness's Compositor: a virtual monitor, no GPU, no X11
unless asked for XWayland. Mutter has no virtual-keyboard protocol and takes keys and pointer over
D-Bus (org.gnome.Mutter.RemoteDesktop; the pointer in monitor coordinates needs a screen-cast
stream of the monitor, so PipeWire); its screenshots come from a screen-cast stream too."""
import os
import re
import subprocess

from .patience import Failed, patience, wait_until
from .compositor import as_user
from .desktop_compositor import LoggedClientCompositor, start_shared_bus, wake_devices
from .pixels import Shot

# Keysyms of the keys the road names (X11's keysymdef); a printable ASCII character is its own.
KEYSYMS = {"Tab": 0xff09, "Return": 0xff0d, "Escape": 0xff1b, "BackSpace": 0xff08,
           "Left": 0xff51, "Up": 0xff52, "Right": 0xff53, "Down": 0xff54, "Home": 0xff50,
           "End": 0xff57, "space": 0x20, "shift": 0xffe1, "ctrl": 0xffe3, "alt": 0xffe9,
           "Insert": 0xff63, "KP_Enter": 0xff8d, "period": 0x2e}
BTN_LEFT, BTN_MIDDLE = 0x110, 0x112


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1 and 0x20 <= ord(name) < 0x7f:
        return ord(name)
    raise Failed(f"no keysym for key {name!r}")


def private_connection(address):
    """A bus connection of its own to the bus at `address`: Mutter ends a remote-desktop or
    screen-cast session with the connection that made it."""
    from gi.repository import Gio
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def mutter_call(bus, path, interface, method, args=None, reply=None):
    """A call to Mutter's remote-desktop or screen-cast service, the one whose objects lie under
    `path`, answered within the patience."""
    from gi.repository import Gio, GLib
    service = "org.gnome.Mutter." + path.split("/")[4]
    return bus.call_sync(service, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE,
                         int(patience() * 1000), None)


class MutterInput:
    """The harness's Input commands on Mutter's RemoteDesktop session. The session lives as long
    as this process's bus connection; the pointer moves in monitor coordinates through the
    screen-cast stream linked to it. Each command returns once Mutter has answered its call."""

    def __init__(self, mutter, client_log):
        from gi.repository import GLib
        self.GLib = GLib
        self.mutter, self.client_log = mutter, client_log
        self.bus = private_connection(mutter.bus_address)
        self.session = self.call("/org/gnome/Mutter/RemoteDesktop",
                                 "org.gnome.Mutter.RemoteDesktop", "CreateSession",
                                 None, "(o)")[0]
        session_id = self.property(self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                                   "SessionId")
        cast = self.call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast",
                         "CreateSession",
                         GLib.Variant("(a{sv})", ({"remote-desktop-session-id":
                                                   GLib.Variant("s", session_id)},)), "(o)")[0]
        self.stream = self.call(cast, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                                GLib.Variant("(sa{sv})", ("", {})), "(o)")[0]
        self.rd("Start")
        self.held = set()

    def call(self, path, interface, method, args=None, reply=None):
        return mutter_call(self.bus, path, interface, method, args, reply)

    def property(self, path, interface, name):
        return self.call(path, "org.freedesktop.DBus.Properties", "Get",
                         self.GLib.Variant("(ss)", (interface, name)), "(v)")[0]

    def rd(self, method, signature=None, *args):
        variant = self.GLib.Variant(signature, args) if signature else None
        self.call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", method, variant)

    def key(self, name, pressed):
        self.rd("NotifyKeyboardKeysym", "(ub)", keysym(name), pressed)

    def send(self, command):
        verb, _, rest = command.partition(" ")
        if verb == "extent":
            return
        if verb == "move":
            x, y = (float(v) for v in rest.split())
            self.rd("NotifyPointerMotionAbsolute", "(sdd)", self.stream, x, y)
        elif verb in ("down", "up"):
            self.rd("NotifyPointerButton", "(ib)", BTN_LEFT, verb == "down")
        elif verb == "click":
            button = BTN_MIDDLE if rest == "middle" else BTN_LEFT
            self.rd("NotifyPointerButton", "(ib)", button, True)
            self.rd("NotifyPointerButton", "(ib)", button, False)
        elif verb == "key":
            self.key(rest, True)
            self.key(rest, False)
        elif verb == "hold":
            self.key(rest, True)
        elif verb == "release":
            self.key(rest, False)
        elif verb == "type":
            for char in rest:
                self.key(char, True)
                self.key(char, False)
        else:
            raise Failed(f"unknown input command {command!r}")

    def keys_with(self, modifier, key):
        self.send(f"hold {modifier}")
        self.send(f"key {key}")
        self.send(f"release {modifier}")


class Mutter(LoggedClientCompositor):
    """mutter --headless: one virtual monitor, the surfaceless renderer, Wayland only, with its
    own session bus and PipeWire (for the pointer's screen-cast stream), all under the test's
    user id. A client started with `client_env` logs its Wayland traffic for `find_window`."""

    name = "mutter"
    TOOLS = ("mutter", "pipewire", "dbus-daemon", "setpriv")
    PACKAGES = "mutter, pipewire, dbus, util-linux, libnss-wrapper, python3-gi"
    SOCKET = "quorvex-mutter"
    # Mutter plays its bell through libcanberra under its own name.
    BELL_APPLICATION = "Mutter"
    # What a GNOME session tells its programs: Qt then draws GNOME's window decoration and takes
    # GTK's platform theme. GTK's own accessible application, which that theme registers and which
    # never answers uncached calls, the program keeps off the bus itself (NO_AT_BRIDGE for its own
    # process): no session sets that, so neither does this.
    DESKTOP_ENV = {"XDG_CURRENT_DESKTOP": "GNOME"}

    def start(self, size="1280x1024", sound_server=None, xwayland=False):
        """With `xwayland`, Mutter also runs XWayland, as a GNOME session does: `x11_display`
        and `xauthority` are then what an X11 client of the session is given."""
        self.size = tuple(int(v) for v in size.split("x"))
        self.bus_address = start_shared_bus(self.processes, self.workspace, self.uid, "mutter")
        env = {"PATH": "/usr/bin:/bin", "HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime,
               "DBUS_SESSION_BUS_ADDRESS": self.bus_address}
        if sound_server:
            env["PULSE_SERVER"] = sound_server
        self.env = env
        pipewire_log = self.workspace.log("pipewire.log")
        self.pipewire = self.processes.start("pipewire", as_user(self.uid) + ["pipewire"],
                                             env=env, stdout=pipewire_log, stderr=pipewire_log)
        wait_until("PipeWire makes its socket", lambda: os.path.exists(
            os.path.join(self.runtime, "pipewire-0")))
        log = self.workspace.log("mutter.log")
        self.process = self.processes.start(
            "mutter", as_user(self.uid) + [
                "mutter", "--headless", "--wayland", *([] if xwayland else ["--no-x11"]),
                "--virtual-monitor", size, "--wayland-display", self.SOCKET], env=env,
            stdout=log, stderr=log)

        def ready():
            if self.process.poll() is not None:
                raise Failed("mutter exited at start: " + self.workspace.tail("mutter.log"))
            return os.path.exists(os.path.join(self.runtime, self.SOCKET)) and subprocess.run(
                ["dbus-send", f"--bus={self.bus_address}", "--print-reply",
                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.gnome.Mutter.RemoteDesktop"],
                capture_output=True, text=True).stdout.rstrip().endswith("true")

        wait_until("mutter makes its Wayland socket and offers remote input", ready)
        self.wayland_display = os.path.join(self.runtime, self.SOCKET)
        if xwayland:
            self._wait_for_xwayland()

    def _wait_for_xwayland(self):
        """Mutter picks a free X display and says which in its log; XWayland takes clients
        with the cookie Mutter writes into its runtime folder."""
        def display():
            found = re.search(r"Using public X11 display (:\d+)",
                              self.workspace.tail("mutter.log", 100000))
            cookies = [n for n in os.listdir(self.runtime)
                       if n.startswith(".mutter-Xwaylandauth.")]
            return found and cookies and (found.group(1), os.path.join(self.runtime, cookies[0]))
        self.x11_display, self.xauthority = wait_until("mutter names its XWayland display",
                                                       display)
        wait_until("XWayland answers X clients", lambda: subprocess.run(
            ["xdpyinfo", "-display", self.x11_display], capture_output=True,
            env={"PATH": "/usr/bin:/bin", "XAUTHORITY": self.xauthority}).returncode == 0)

    def stop(self):
        self.processes.stop(self.process)
        self.processes.stop(self.pipewire)

    def prepare_input(self, tool, env):
        """Mutter's remote-desktop session needs nothing before the client starts."""

    def start_screen_cast(self):
        """What screenshots need: WirePlumber, which links a screen-cast stream to its reader,
        and a bus connection of their own."""
        log = self.workspace.log("wireplumber.log")
        self.wireplumber = self.processes.start(
            "wireplumber", as_user(self.uid) + ["wireplumber"], env=self.env, stdout=log,
            stderr=log)
        self.cast_bus = private_connection(self.bus_address)

    def screen_cast(self):
        """A new screen-cast session of the whole monitor, without the pointer, started: its
        path and its stream's PipeWire node. A stream records a frame when it starts streaming,
        and after that only when the screen changes: a reader that came to a running stream
        could wait for ever on a still screen, so each screenshot has a stream of its own."""
        from gi.repository import Gio, GLib

        def call(path, interface, method, args, reply=None):
            return mutter_call(self.cast_bus, path, interface, method, args, reply)
        session = call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast",
                       "CreateSession", GLib.Variant("(a{sv})", ({},)), "(o)")[0]
        stream = call(session, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                      GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})),
                      "(o)")[0]
        nodes = []
        subscription = self.cast_bus.signal_subscribe(
            None, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", stream, None,
            Gio.DBusSignalFlags.NONE, lambda *signal: nodes.append(signal[5][0]))
        call(session, "org.gnome.Mutter.ScreenCast.Session", "Start", None)
        context = GLib.MainContext.default()

        def added():
            while context.iteration(False):
                pass
            return nodes and nodes[0]
        node = wait_until("Mutter's screen-cast stream reaches PipeWire", added)
        self.cast_bus.signal_unsubscribe(subscription)
        return session, node, lambda: call(session, "org.gnome.Mutter.ScreenCast.Session",
                                           "Stop", None)

    def screenshot(self, rect, scale, path):
        """The layout rectangle `rect` of the monitor as a Shot: one frame of the screen-cast
        stream, read by GStreamer's PipeWire source as raw RGB and cut to the rectangle. The
        monitor is at scale 1."""
        if scale != 1:
            raise Failed("Mutter's screenshots are taken at scale 1 only")
        if not hasattr(self, "cast_bus"):
            self.start_screen_cast()
        raw = path + ".rgb"
        _, node, stop = self.screen_cast()
        try:
            subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={node}",
                            "num-buffers=1", "always-copy=true", "!", "videoconvert", "!",
                            "video/x-raw,format=RGB", "!", "filesink", f"location={raw}"],
                           env=dict(self.env, HOME=self.workspace.path("home")), check=True,
                           capture_output=True, timeout=patience())
        finally:
            stop()
        width, height = self.size
        with open(raw, "rb") as f:
            frame = f.read()
        stride = (width * 3 + 3) // 4 * 4
        if len(frame) != stride * height:
            raise Failed(f"a screen-cast frame of {len(frame)} bytes, not {width}x{height} RGB")
        x, y, w, h = (round(v) for v in rect)
        rows = [frame[row * stride + x * 3:row * stride + (x + w) * 3] for row in range(y, y + h)]
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (w, h) + b"".join(rows))
        os.remove(raw)
        return Shot(path, scale)

    def start_input(self, tool=None, env=None):
        self.input = MutterInput(self, self.client_log)
        wake_devices(self.input, self.client_log)
        return self.input
