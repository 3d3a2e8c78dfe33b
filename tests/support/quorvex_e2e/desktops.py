# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The desktops' own compositors headless behind the harness's Compositor, each under the test's
user id with a session bus of its own: GNOME's Mutter (a virtual monitor, no GPU, no X11) and
Plasma's KWin (a virtual output, QPainter rendering).

Neither gives a test a window list it can read as simply as sway's, so both learn what they need
from the client's own Wayland log (WAYLAND_DEBUG, see `client_env`): what the compositor answered
(the surface entering the output, the configured size, the seat's devices, where the pointer
entered the surface). Input differs: Mutter has no virtual-keyboard protocol and takes keys and
pointer over D-Bus (org.gnome.Mutter.RemoteDesktop; the pointer in monitor coordinates needs a
screen-cast stream of the monitor, so PipeWire); KWin takes them through its fake-input protocol,
which quorvex_wayland_input speaks."""
import os
import re
import subprocess

from .patience import Failed, patience, wait_until
from .compositor import Compositor, Input, as_user
from .pixels import Shot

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


class ClientLog:
    """What a Wayland client's WAYLAND_DEBUG log says the compositor told it."""

    def __init__(self, path):
        self.path = path

    def text(self):
        try:
            with open(self.path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def events(self, pattern):
        return re.findall(pattern, self.text())


# Keysyms of the keys the road names (X11's keysymdef); a printable ASCII character is its own.
KEYSYMS = {"Tab": 0xff09, "Return": 0xff0d, "Escape": 0xff1b, "BackSpace": 0xff08,
           "Left": 0xff51, "Up": 0xff52, "Right": 0xff53, "Down": 0xff54, "Home": 0xff50,
           "End": 0xff57, "space": 0x20, "shift": 0xffe1, "ctrl": 0xffe3, "alt": 0xffe9,
           "Insert": 0xff63, "KP_Enter": 0xff8d}
BTN_LEFT = 0x110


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
            self.send("down")
            self.send("up")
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

    # What the desktop's session gives its programs beside the compositor.
    SESSION_PACKAGES = ()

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
        return wait_until("the pointer in the output's middle is over the window", entered)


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
    # GTK's platform theme. GTK's own accessible application, which that theme registers, never
    # answers uncached calls; NO_AT_BRIDGE keeps it off the bus.
    DESKTOP_ENV = {"XDG_CURRENT_DESKTOP": "GNOME", "NO_AT_BRIDGE": "1"}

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
        self.client_log = ClientLog(self.workspace.path("client-wayland.log"))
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
    SESSION_PACKAGES = ("plasma-integration",)
    SOCKET = "quorvex-kwin"
    BELL_APPLICATION = "kwin_wayland"
    # What a Plasma session tells its programs.
    DESKTOP_ENV = {"XDG_CURRENT_DESKTOP": "KDE", "NO_AT_BRIDGE": "1"}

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
        self.client_log = ClientLog(self.workspace.path("client-wayland.log"))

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
