# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""sway headless behind the harness's Compositor: the pixman renderer, windows read from its IPC
socket, screenshots by grim, input through quorvex_wayland_input."""
import json
import os
import re
import subprocess

from .patience import Failed, wait_until
from .compositor import Compositor, as_user
from .pixels import Shot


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
        # At a fractional scale sway scales the toolkit's buffer to the output.
        return Shot(path, scale, resampled=not float(scale).is_integer())
