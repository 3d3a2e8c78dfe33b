# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A Wayland compositor of the test's own, with one keyboard and one pointer for the whole test
and screenshots. `Compositor` is what a Wayland test uses; `Sway` (headless, pixman) is one
compositor behind it: another compositor is another subclass with the same methods."""
import json
import os
import pwd
import re
import subprocess

from .patience import Failed, wait_until
from .pixels import Shot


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
    """

    name = "compositor"

    def __init__(self, processes, workspace, uid):
        self.processes, self.workspace, self.uid = processes, workspace, uid
        self.runtime = workspace.mkdir(f"{self.name}-run", mode=0o700)
        os.chown(self.runtime, uid, uid)
        self.wayland_display = None

    def client_env(self, env):
        return dict(env, WAYLAND_DISPLAY=self.wayland_display)

    def start_input(self, tool, env):
        self.input = Input(self.processes, tool, self.client_env(env))
        width, height = self.output_size()
        self.input.send(f"extent {width} {height}")
        return self.input


class Sway(Compositor):
    """sway headless with the pixman renderer: no GPU, no XWayland, windows without borders."""

    name = "sway"
    OUTPUT = "HEADLESS-1"
    TOOLS = ("sway", "swaymsg", "grim", "setpriv")
    PACKAGES = "sway, grim, util-linux"

    def start(self, size="1280x1024"):
        config = self.workspace.path("sway.conf")
        with open(config, "w") as f:
            f.write(f"output {self.OUTPUT} resolution {size} position 0 0\n"
                    "default_border none\ndefault_floating_border none\n"
                    "focus_follows_mouse no\nxwayland disable\n")
        env = {"PATH": "/usr/bin:/bin", "HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman", "WLR_HEADLESS_OUTPUTS": "1"}
        log = self.workspace.log("sway.log")
        self.process = self.processes.start("sway", as_user(self.uid) + ["sway", "-c", config],
                                            env=env, stdout=log, stderr=log)

        def sockets():
            if self.process.poll() is not None:
                raise Failed("sway exited at start: " + self.workspace.tail("sway.log"))
            names = os.listdir(self.runtime)
            display = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (display and ipc) and (display[0], ipc[0])

        display, ipc = wait_until("sway makes its Wayland and IPC sockets", sockets)
        self.wayland_display = os.path.join(self.runtime, display)
        self.swaysock = os.path.join(self.runtime, ipc)
        wait_until("sway answers on its IPC socket", lambda: self.swaymsg("-t", "get_version"))

    def stop(self):
        self.processes.stop(self.process)

    def swaymsg(self, *args):
        result = subprocess.run(["swaymsg", "-s", self.swaysock, "-r", *args],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise Failed(f"swaymsg {' '.join(args)}: {result.stdout}{result.stderr}")
        return json.loads(result.stdout) if result.stdout.strip() else True

    def find_window(self, app_id):
        def walk(node):
            if node.get("app_id") == app_id:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found:
                    return found
            return None
        return walk(self.swaymsg("-t", "get_tree"))

    def output_size(self):
        output = [o for o in self.swaymsg("-t", "get_outputs") if o["name"] == self.OUTPUT][0]
        return output["rect"]["width"], output["rect"]["height"]

    def set_scale(self, scale, app_id=None):
        self.swaymsg("output", self.OUTPUT, "scale", str(scale))
        # The output is smaller in layout units now: the window is put back in its middle.
        if app_id is not None:
            self.swaymsg(f'[app_id="{app_id}"]', "move", "position", "center")
        if hasattr(self, "input"):
            width, height = self.output_size()
            self.input.send(f"extent {width} {height}")

    def screenshot(self, rect, scale, path):
        x, y, width, height = rect
        subprocess.run(["grim", "-t", "ppm", "-s", str(scale), "-g",
                        f"{x},{y} {width}x{height}", path],
                       env={"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime,
                            "WAYLAND_DISPLAY": self.wayland_display},
                       check=True, capture_output=True)
        return Shot(path, scale)
