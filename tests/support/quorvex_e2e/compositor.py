# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A Wayland compositor of the test's own, with one keyboard and one pointer for the whole test
and screenshots. `Compositor` is what a Wayland test uses; each compositor is a subclass with the
same methods, in a module of its family's: `Sway` (sway.py), `Mutter` (mutter.py) and `KWin`
(kwin.py), the last two on what desktop_compositor.py gives both."""
import os
import pwd
import re
import subprocess

from .patience import Failed


def unused_user_id():
    """A user id of the test's own: no account has it and no process runs under it."""
    in_use = set()
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                in_use.add(os.stat(f"/proc/{entry}").st_uid)
            except OSError:
                pass
    for uid in range(61000 + os.getpid() % 500, 62000):
        try:
            pwd.getpwuid(uid)
        except KeyError:
            if uid not in in_use:
                return uid
    raise Failed("no unused user id between 61000 and 62000")


def as_user(uid):
    """The argv prefix that runs a program under `uid` with no groups (setpriv)."""
    return ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups"]


class Input:
    """quorvex_wayland_input: one virtual keyboard and pointer, alive for the whole test. Each
    command (see its source) is answered "ok" once the compositor has handled it."""

    def __init__(self, processes, tool, env):
        self.process = processes.start("input", [tool], env=env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True, bufsize=1)
        line = self.process.stdout.readline().strip()
        if line != "ready":
            raise Failed(f"the Wayland input tool did not start: {line!r}")

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise Failed(f"input command {command!r}: {answer!r}")

    def capabilities(self):
        """The seat's capabilities as the compositor last told them: 1 pointer, 2 keyboard,
        4 touch."""
        self.process.stdin.write("capabilities\n")
        self.process.stdin.flush()
        said = self.process.stdout.readline().split()
        answer = self.process.stdout.readline().strip()
        if len(said) != 2 or said[0] != "capabilities" or answer != "ok":
            raise Failed(f"input command 'capabilities': {' '.join(said)!r}, {answer!r}")
        return int(said[1])

    def keys_with(self, modifier, key):
        self.send(f"hold {modifier}")
        self.send(f"key {key}")
        self.send(f"release {modifier}")


# A line of WAYLAND_DEBUG's: "[ 123.456] ..." (or "[1234567.890] ...").
PROTOCOL_LINE = re.compile(r"\[ *\d+\.\d+\] ")


class ClientLog:
    """What a Wayland client's WAYLAND_DEBUG log says the compositor told it, the client writing
    each event as it dispatches it (to standard error: start it with stderr to `path`)."""

    def __init__(self, path):
        self.path = path

    def text(self, start=0, end=None):
        """The log from byte `start` on (up to byte `end`)."""
        try:
            with open(self.path, "rb") as f:
                f.seek(start)
                data = f.read() if end is None else f.read(max(0, end - start))
                return data.decode(errors="replace")
        except OSError:
            return ""

    def size(self):
        try:
            return os.path.getsize(self.path)
        except OSError:
            return 0

    def events(self, pattern, start=0):
        return re.findall(pattern, self.text(start))

    def program_lines(self, chars=1500):
        """The end of what the program itself wrote there (its warnings, a sanitizer's report),
        without the protocol's lines, which WAYLAND_DEBUG starts with a time stamp."""
        lines = [line for line in self.text().splitlines() if not PROTOCOL_LINE.match(line)]
        return "\n".join(lines)[-chars:]


class Compositor:
    """What a Wayland test needs of a compositor, whichever it is:
      start(), stop()             run it (under a user id of the test's own) and end it by PID
      wayland_display             the socket clients connect to
      find_window(app_id)         the window's {"rect": {x, y, width, height}, "name", "shell"}
                                  or None
      output_size()               the output's size in layout (logical) coordinates
      set_scale(scale, app_id)    the output's scale; the window of app_id, if given, put back
                                  in the middle
      screenshot(rect, scale, path) the layout rectangle as a Shot at `scale`
      start_input(tool, env)      an Input on its seat
      prepare_input(tool, env)    before the client starts, what its input needs
      globals_offered()           the Wayland globals the client was offered, or None
      client_log, DESKTOP_ENV     the client's Wayland log, the session's variables
      SESSION_PACKAGES            what the desktop's session gives its programs
    """

    name = "compositor"
    # What the desktop's session tells its programs beside WAYLAND_DISPLAY: nothing, but for a
    # desktop's own compositor.
    DESKTOP_ENV = {}
    # The packages the desktop's session gives its programs beside the compositor.
    SESSION_PACKAGES = ()

    def __init__(self, processes, workspace, uid):
        self.processes, self.workspace, self.uid = processes, workspace, uid
        self.runtime = workspace.mkdir(f"{self.name}-run", mode=0o700)
        os.chown(self.runtime, uid, uid)
        self.wayland_display = None
        # The client's Wayland log: where the window is read from it (Mutter, KWin) and where
        # the program's handling of its input shows (display.WaylandDisplay.settle).
        self.client_log = ClientLog(workspace.path("client-wayland.log"))
        # Where the window's surface lies on the output, where the compositor has learnt it.
        self.surface_offset = None

    def client_env(self, env):
        return dict(env, WAYLAND_DISPLAY=self.wayland_display)

    def globals_offered(self):
        """The Wayland globals the compositor offered the client, where its log says; None where
        they are not read."""
        return None

    def prepare_input(self, tool, env):
        """What input needs before the client starts: nothing, but where the seat's devices must
        exist before the client's seat is made."""

    def start_input(self, tool, env):
        self.input = Input(self.processes, tool, self.client_env(env))
        width, height = self.output_size()
        self.input.send(f"extent {width} {height}")
        return self.input
