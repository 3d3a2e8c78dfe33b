# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""One shape for every display the program runs on: Xvfb (`X11Display`) and a Wayland compositor
(`WaylandDisplay`, over compositor.py's Compositor: Sway, Mutter or KWin). A Display gives

  start(), stop()               the server run, and ended by PID
  client_env()                  what a client needs in its environment to reach it
  log_path(name)                where the program writes (a logged compositor reads its Wayland
                                log from there)
  find_window(program)          the program's window once it is mapped, else None
  window_rect(program)          where the program's client area is: x, y, width, height in the
                                display's coordinates
  extent()                      its width and height in its coordinates
  unit(scale)                   the display's units a pixel of the widget table spans in a
                                program at `scale`
  screenshots                   whether it gives screenshots; screenshot(rect, scale, path)
                                one of a rectangle of its coordinates, as a Shot at `scale`
  input                         the input vocabulary (move, click, press, release, type, keys)
                                in its own commands
  offer(selection, text)        a text served as the clipboard or the primary selection
  focus(program)                the program's window given the keyboard focus
  settle(program)               returns once the program has handled the input sent before

Program (program.py) drives the program through it and never asks which display it is."""
import math
import re
import subprocess

from . import x11
from .patience import require_module, wait_until
from .pixels import Shot

# Where in its pixel WaylandDisplay.settle puts the pointer, taking turns so that each nudge is
# a motion: never a whole or half pixel, where the widgets' middles lie. What a coordinate of the
# client's log may differ by (it holds them as 24.8 fixed point, 1/256 of a pixel).
NUDGES = (0.125, 0.375)
POSITION_TOLERANCE = 1 / 64
# The pointer's place on the surface in an event of the client's log.
POINTER_AT = (r"wl_pointer[#@]\d+\.(?:motion\(\d+|enter\(\d+, wl_surface[#@]\d+), "
              r"(-?[\d.]+), (-?[\d.]+)\)")


def _positions(log_text):
    """The pointer's places on the surface, in the order the client's log holds them."""
    return [(float(x), float(y)) for x, y in re.findall(POINTER_AT, log_text)]


class Display:
    screenshots = True

    def log_path(self, workspace, name):
        return workspace.path(f"{name}.log")

    def unit(self, scale):
        return scale


class X11Input:
    """The vocabulary as xdotool speaks it, in the screen's pixels."""

    BUTTONS = {"left": "1", "middle": "2"}

    def move(self, x, y):
        x11.xdotool("mousemove", str(int(x)), str(int(y)))

    def click(self, button="left"):
        x11.xdotool("click", self.BUTTONS[button])

    def press(self):
        x11.xdotool("mousedown", "1")

    def release(self):
        x11.xdotool("mouseup", "1")

    def type(self, text):
        x11.xdotool("type", "--delay", "40", text)

    def keys(self, *names):
        x11.xdotool("key", "--delay", "40", *names)


class X11Display(Display):
    """A private Xvfb with no window manager: a window lies where the program puts it, in the
    screen's pixels, which a program scaled by QT_SCALE_FACTOR fills at that scale."""

    name = "x11"

    def __init__(self, processes, workspace, size="1024x768"):
        self.processes, self.workspace, self.size = processes, workspace, size
        self.input = X11Input()
        self.display = None

    def start(self):
        # settle() asks the program over X itself, with python3-xlib.
        require_module("Xlib", "python3-xlib")
        self.display = x11.start_xvfb(self.processes, self.size)
        self.server = self.processes.started[-1]
        return self

    def stop(self):
        self.processes.stop(self.server)

    def client_env(self):
        return {"DISPLAY": self.display}

    def extent(self):
        return tuple(int(v) for v in self.size.split("x"))

    def scale_env(self, scale):
        return {} if scale == 1 else {"QT_SCALE_FACTOR": str(scale)}

    def find_window(self, program):
        return (x11.windows(program.process.pid) or [None])[0]

    def window_rect(self, program):
        return x11.geometry(program.window)

    def screenshot(self, rect, scale, path):
        x, y, width, height = rect
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                        "-depth", "8", path], check=True, capture_output=True)
        return Shot(path, scale)

    def offer(self, selection, text):
        """Serves `text` from xclip, as the program a user copied it from does, and returns once
        the server hands it out."""
        path = self.workspace.path(f"{selection}.txt")
        with open(path, "w") as f:
            f.write(text)
        self.processes.start(f"xclip-{selection}", ["xclip", "-selection", selection, "-quiet",
                                                    "-i", path],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(f"the {selection} selection holds {text!r}", lambda: subprocess.run(
            ["xclip", "-selection", selection, "-o"], capture_output=True,
            text=True).stdout == text)

    def focus(self, program):
        """No window manager gives a new window the focus: the test does."""
        x11.focus(program.window)

    def settle(self, program):
        """The window manager's ping (x11.settle), which the program answers after every event
        that reached it before."""
        x11.settle(program.window)


class WaylandInput:
    """The vocabulary as the compositor's Input takes it (quorvex_wayland_input's commands, or
    MutterInput's), in layout coordinates; xdotool's key names ("ctrl+v", "shift+Tab") become a
    modifier held around a key."""

    def __init__(self, device):
        self.device = device

    def move(self, x, y):
        self.device.send(f"move {x:.2f} {y:.2f}")

    def click(self, button="left"):
        self.device.send("click" if button == "left" else f"click {button}")

    def press(self):
        self.device.send("down")

    def release(self):
        self.device.send("up")

    def type(self, text):
        self.device.send(f"type {text}")

    def keys(self, *names):
        for name in names:
            *modifiers, key = name.split("+") if name != "+" else [name]
            for modifier in modifiers:
                self.device.send(f"hold {modifier}")
            self.device.send(f"key {key}")
            for modifier in reversed(modifiers):
                self.device.send(f"release {modifier}")


class WaylandDisplay(Display):
    """A compositor of the test's own: its program speaks Wayland (QT_QPA_PLATFORM=wayland) with
    what the desktop's session tells its programs; the window is found by its app id; the
    coordinates are the output layout's, in which the client area keeps its size at every output
    scale."""

    def __init__(self, compositor, app_id, screenshots=True):
        self.compositor, self.app_id, self.screenshots = compositor, app_id, screenshots
        self.name = compositor.name
        self.input = None
        # How many nudges settled the program, and how far its log was read then, with the
        # pointer's last place in it, and where the surface lay on the output, for the window
        # where it lay then.
        self.nudges, self.scanned, self.position = 0, 0, None
        self.offset = self.window_at = None

    def start(self, **options):
        self.compositor.start(**options)
        return self

    def stop(self):
        self.compositor.stop()

    def prepare_input(self, tool, env):
        """What the compositor's input needs before the program starts."""
        self.compositor.prepare_input(tool, env)

    def start_input(self, tool, env):
        self.input = WaylandInput(self.compositor.start_input(tool, env))
        return self.input

    def focus(self, program):
        """The compositor gives a new window the focus itself."""

    def extent(self):
        return self.compositor.output_size()

    def client_env(self):
        """With its Wayland log (standard error, at `log_path`), where settle reads how far it
        has come."""
        env = self.compositor.client_env({})
        env.update(self.compositor.DESKTOP_ENV, QT_QPA_PLATFORM="wayland",
                   WAYLAND_DEBUG="client")
        return env

    def scale_env(self, scale):
        return {}

    def unit(self, scale):
        return 1

    def log_path(self, workspace, name):
        """The client's Wayland log, where the program's window is read from it (Mutter, KWin)
        and where settle sees its input handled."""
        return self.compositor.client_log.path

    def find_window(self, program):
        return self.compositor.find_window(self.app_id)

    def window_rect(self, program):
        """A compositor with a window list tells where the window is; for one that does not, the
        place is learnt once from where the pointer enters the window (which moves it), and the
        window stays there."""
        program.window = self.find_window(program) or program.window
        rect = program.window["rect"]
        if rect["x"] is not None:
            program.origin = (rect["x"], rect["y"])
            return rect["x"], rect["y"], rect["width"], rect["height"]
        if program.origin is None:
            program.origin = self.compositor.client_origin(program.window,
                                                           program.table.client_size)
            program.pointer_at = None
        return (*program.origin, *program.table.client_size)

    def screenshot(self, rect, scale, path):
        return self.compositor.screenshot(rect, scale, path)

    def set_scale(self, scale):
        self.compositor.set_scale(scale, self.app_id)

    def offer(self, selection, text):
        """Serves `text` from wl-copy, as the program a user copied it from does, and returns
        once the compositor hands it out."""
        primary = ["--primary"] if selection == "primary" else []
        workspace = self.compositor.workspace
        env = self.compositor.client_env(workspace.plain_env())
        path = workspace.path(f"{selection}.txt")
        with open(path, "w") as f:
            f.write(text)
        with open(path) as stdin:
            self.compositor.processes.start(
                f"wl-copy-{selection}", ["wl-copy", "--foreground", *primary], env=env,
                stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(f"the {selection} selection holds {text!r}", lambda: subprocess.run(
            ["wl-paste", "--no-newline", *primary], env=env, capture_output=True,
            text=True).stdout == text)

    def settle(self, program):
        """Returns once the program has handled all the input sent before. The pointer is nudged
        down by a fraction of a pixel, within the widget it is over, which changes nothing the
        program shows; the client logs each event as it dispatches it, in the order the
        compositor sent them, so once its log holds that nudge every input before it has reached
        the program's handlers. The nudge is known in the log by where it puts the pointer on
        the surface, where the surface's place on the output is known (as the compositor learnt
        it, or from the nudge before), or else as a motion by just that much down from the
        place before it (no other move of the harness goes by a fraction of a pixel alone). A
        call on the accessibility bus, which the program answers from its event loop, then
        follows what those handlers queued."""
        if program.pointer_at is None:
            # Where the pointer is, is not known (a drag, a scale change): onto the bare window.
            program.move_to_background()
        self.nudges += 1
        x, y = program.pointer_xy
        nudged = (x, math.floor(y) + NUDGES[self.nudges % len(NUDGES)])
        log = self.compositor.client_log
        start = log.size()
        if start < self.scanned or program.where() != self.window_at:
            # The program started again (a new log), or its window moved.
            self.scanned, self.position, self.offset = 0, None, None
            self.window_at = program.where()
        before = _positions(log.text(self.scanned, start)) or [self.position]
        offset = self.offset or self.compositor.surface_offset
        self.input.move(*nudged)
        program.pointer_xy = nudged

        def near(a, b):
            return abs(a[0] - b[0]) < POSITION_TOLERANCE and abs(a[1] - b[1]) < POSITION_TOLERANCE

        def nudge_seen():
            chain = before[-1:] + _positions(log.text(start))
            for p, q in zip(chain, chain[1:]):
                if offset is not None and near(q, (nudged[0] - offset[0], nudged[1] - offset[1])):
                    return q
                if p is not None and near((q[0] - p[0], q[1] - p[1]), (0, nudged[1] - y)):
                    return q
            return None
        seen = wait_until("the program has handled the input (its Wayland log holds the "
                          f"pointer's nudge to {nudged[0]:.3f}, {nudged[1]:.3f})", nudge_seen)
        self.offset = (nudged[0] - seen[0], nudged[1] - seen[1])
        self.position, self.scanned = seen, start
        program.hint()
