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
import subprocess

from . import x11
from .patience import wait_until
from .pixels import Shot

# Fields above the panels whose hints differ: the pointer over one of them settles a program on
# Wayland (WaylandDisplay.settle).
SETTLING_MARKERS = ("ip1", "ip2", "sub1")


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
        env = self.compositor.client_env({})
        env.update(self.compositor.DESKTOP_ENV, QT_QPA_PLATFORM="wayland")
        return env

    def scale_env(self, scale):
        return {}

    def unit(self, scale):
        return 1

    def log_path(self, workspace, name):
        """The client's Wayland log, where the compositor's window is read from it."""
        client_log = self.compositor.client_log
        return client_log.path if client_log else workspace.path(f"{name}.log")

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
        """Returns once the program has handled all the input sent before, by a change of the
        hint line that the pointer makes: where the line holds a text, the pointer goes onto the
        bare window, which clears it; where it is empty, over one of the fields above the panels
        (not the one it is over), which writes its hint. The program handles its input in order,
        so what came before is done. (Whether the line then reads the right hint is judged where
        the hints are: a wrong one does not hold the test up here.)"""
        shown = program.hint()
        if shown and program.pointer_at != "background":
            program.move_to_background()
            wait_until("the program has handled the input (the hint line cleared)",
                       lambda: program.hint() == "")
            return
        marker = next(m for m in SETTLING_MARKERS if m != program.pointer_at)
        program.move_to(marker)
        wait_until(f"the program has handled the input (the hint line changed over {marker})",
                   lambda: program.hint() != shown)
