# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The program under test on a display (display.py): started in one clean environment, its
window found, driven by one input vocabulary, shot once it has settled, and read over the
accessibility bus where one runs.

The environment is built here alone (`environment`): home.BASE_ENV, the workspace's private HOME
and XDG folders, what the display needs, the session bus (and with it accessibility on), the
print server's and the sound server's variables, the sanitizers' options carried over from the
test's own environment (the whole suite also runs under AddressSanitizer and
UndefinedBehaviorSanitizer), and what the test adds (a theme, a scale). Nothing else of the
developer's session reaches the program: a desktop's platform theme, style, scale or desktop
name only where a test asks for it. Without a session bus or a print server of the test's own,
the program is pointed at sockets that do not exist, so that it neither starts a bus nor prints
on the machine's printers."""
import os

from .home import BASE_ENV, SANITIZER_OPTIONS
from .patience import Failed, wait_until
from .shots import settled


def environment(workspace, display=None, bus=None, print_server=None, sound_server=None,
                **extra):
    """The program's whole environment (see the module's docstring); `extra` over the rest."""
    env = dict(BASE_ENV)
    env.update({name: os.environ[name] for name in SANITIZER_OPTIONS if name in os.environ})
    env.update(workspace.env)
    if display is not None:
        env.update(display.client_env())
    if bus is not None:
        env.update(DBUS_SESSION_BUS_ADDRESS=bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    else:
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + workspace.path("no-session-bus")
    if print_server is not None:
        env.update(print_server.env)
    else:
        env["CUPS_SERVER"] = workspace.path("no-print-server")
    if sound_server is not None:
        env["PULSE_SERVER"] = sound_server
    env.update(extra)
    return env


class Program:
    """The program at `path` on `display`, run by `processes` in `workspace`; `table` is the
    WidgetTable (where each widget lies, and the caption; None for a program that is started with
    a caption of its own and not driven); `shots` the folder its settled screenshots are kept in
    as PNG files; `bus`, `print_server` and `sound_server` what the test runs for it (the session
    bus's address, a cups.PrintServer, a PulseAudio address).

      start(scale=1, args=(), caption=None, refuse=None, **extra)  runs it with `args` (and
                      `extra` in its environment) and waits for its window, and for its
                      application on the bus (by `caption`, the table's by default) where a bus
                      runs; fails at once, with its log's tail, where it exits first (or where
                      `refuse` raises)
      stop()          ends it by its PID
      environment(**extra)  the environment `start` gives it
      point(name, dx), move_to(name, dx), move_to_background(), leave(), click(name, dx, button),
      type(text), keys(*names), paste(text, selection, on), drag(name, dx, by)
                      input (xdotool's key names; dx in table pixels from the widget's left)
      focus()         its window given the keyboard focus
      settle()        returns once it has handled the input sent before
      shot(name), settled_shot(name, what, changed_from, where)  screenshots
      set_scale(scale) a compositor's output scale, the window settled at it
      text(name), focused(), hint(), hint_line(), find(name, role), showing(name),
      has_state(name, role, state)  what it shows on the accessibility bus"""

    def __init__(self, path, display, workspace, processes, table, shots=None, bus=None,
                 print_server=None, sound_server=None, name="program"):
        self.path, self.display, self.workspace = path, display, workspace
        self.processes, self.table, self.shots = processes, table, shots
        self.bus, self.print_server, self.sound_server = bus, print_server, sound_server
        self.name = name
        self.process = None
        self.scale = 1
        self.caption = table.caption if table is not None else None
        # The running program's window, its client area (x, y, width, height on the display,
        # learnt when first asked), a compositor's origin of it, the widget the pointer was last
        # moved over, and its application on the bus.
        self.window = self.rect = self.origin = self.pointer_at = self.root = None
        self.pointer_xy = None  # where the pointer was last moved, with pointer_at

    # --- Start and stop --------------------------------------------------------------------

    def environment(self, scale=None, **extra):
        return environment(self.workspace, self.display, self.bus, self.print_server,
                           self.sound_server,
                           **self.display.scale_env(self.scale if scale is None else scale),
                           **extra)

    def log_path(self):
        return self.display.log_path(self.workspace, self.name)

    def log_tail(self, chars=2000):
        try:
            with open(self.log_path(), errors="replace") as f:
                return f.read()[-chars:]
        except OSError:
            return ""

    def start(self, scale=1, args=(), caption=None, refuse=None, **extra):
        """`refuse`, if given, is called while the window is waited for and raises Failed for a
        start that went wrong otherwise than by the program's end (a window on another
        display)."""
        self.scale = scale
        self.caption = caption or self.table.caption
        self.window = self.rect = self.origin = self.pointer_at = self.root = None
        self.pointer_xy = None  # where the pointer was last moved, with pointer_at
        log = open(self.log_path(), "w")
        self.process = self.processes.start(self.name, [self.path, *args],
                                            env=self.environment(**extra), stdout=log,
                                            stderr=log)
        log.close()

        def mapped():
            if refuse is not None:
                refuse()
            return self._alive() and self.display.find_window(self)
        self.window = wait_until("the program's window mapped", mapped)
        if self.bus is not None:
            from . import accessible
            self.root = wait_until(
                f"a window named {self.caption!r} on the accessibility bus",
                lambda: self._alive() and accessible.application(self.caption, self.process.pid))
        return self

    def _alive(self):
        if self.process.poll() is not None:
            raise Failed(f"the program exited with status {self.process.returncode}:\n"
                         + self.log_tail())
        return True

    def stop(self):
        if self.process is not None:
            self.processes.stop(self.process)
            self.process = None

    def locate(self):
        """Where the client area is on the display now."""
        self.rect = self.display.window_rect(self)
        return self.rect

    def where(self):
        """Where the client area was last seen (a compositor may learn it from the pointer,
        which needs its input running)."""
        return self.rect or self.locate()

    # --- Input -----------------------------------------------------------------------------

    def on_display(self, x, y):
        """A point of the window (in the table's pixels) in the display's coordinates."""
        unit = self.display.unit(self.scale)
        left, top, _, _ = self.where()
        return left + x * unit, top + y * unit

    def point(self, name, dx=None):
        """The middle of a widget (or `dx` table pixels from its left edge) on the display."""
        return self.on_display(*self.table.centre(name, dx))

    def bare_point(self):
        """A point of the window's background, where no widget of the table lies (a group
        frame's inside is background), with the widest margin all round that there is room for:
        well off the window's edge, where a compositor may draw the toolkit's frame or end the
        surface's input region."""
        rects = [self.table[n] for n in self.table.rects if n != "Frame1"]
        width, height = self.table.client_size
        for margin in (16, 8, 4):
            for y in range(margin, height - margin, 2):
                for x in range(margin, width - margin, 2):
                    if not any(rx - margin <= x < rx + w + margin
                               and ry - margin <= y < ry + h + margin for rx, ry, w, h in rects):
                        return x, y
        raise Failed("no background between the widgets")

    def move_to(self, name, dx=None):
        self.pointer_xy = self.point(name, dx)
        self.display.input.move(*self.pointer_xy)
        self.pointer_at = name

    def move_to_background(self):
        self.pointer_xy = self.on_display(*self.bare_point())
        self.display.input.move(*self.pointer_xy)
        self.pointer_at = "background"

    def leave(self):
        """The pointer off the window, to the display's far corner."""
        width, height = self.display.extent()
        self.display.input.move(width - 1, height - 1)
        self.pointer_at = None

    def click(self, name, dx=None, button="left"):
        self.move_to(name, dx)
        self.display.input.click(button)

    def type(self, text):
        self.display.input.type(text)

    def keys(self, *names):
        self.display.input.keys(*names)

    def paste(self, text, selection="clipboard", on=None):
        """Offers `text` as the clipboard (pasted with Ctrl+V, after a click on `on` if given) or
        the primary selection (pasted with the middle button alone over `on`, as after selecting
        in a terminal: a left click just before it at the same place would be a double click,
        which selects the box's text and makes that the primary selection)."""
        self.display.offer(selection, text)
        if selection == "primary":
            self.move_to(on)
            self.display.input.click("middle")
        else:
            if on is not None:
                self.click(on)
            self.keys("ctrl+v")

    def drag(self, name, dx, by, steps=10):
        """The left button held at `dx` from the widget's left, moved `by` table pixels to the
        right in `steps` steps, and let go: a slider's handle dragged."""
        x, y = self.table.centre(name, dx)
        self.move_to(name, dx)
        self.display.input.press()
        for step in range(1, steps + 1):
            self.display.input.move(*self.on_display(x + step * by / steps, y))
        self.display.input.release()
        self.pointer_at = None

    def focus(self):
        """The window given the keyboard focus, as a window manager gives a new one."""
        self.display.focus(self)

    def settle(self):
        self.display.settle(self)

    # --- Screenshots -----------------------------------------------------------------------

    def shot(self, name, keep=True):
        """The client area on the screen now, kept as NAME.png in the shots folder with `keep`;
        None where the display gives no screenshots (the checks that read pixels do not run)."""
        if not self.display.screenshots:
            return None
        shot = self.display.screenshot(self.locate(), self.scale,
                                       self.workspace.path(f"{name}.ppm"))
        if keep and self.shots:
            shot.png(os.path.join(self.shots, f"{name}.png"))
        return shot

    def settled_shot(self, name, what, changed_from=None, where=None, keep=True, accept=None):
        """A screenshot once the window shows what the last input asked for (shots.settled;
        `where` is a widget of the table), kept as NAME.png."""
        if not self.display.screenshots:
            return None
        shot = settled(lambda: self.shot(name, keep=False), what, changed_from,
                       None if where is None else self.table[where], accept)
        if keep and self.shots:
            shot.png(os.path.join(self.shots, f"{name}.png"))
        return shot

    def set_scale(self, scale):
        """The compositor's output at `scale`, once the window is drawn anew there: a shot of
        the size the scale gives, two in a row alike."""
        self.display.set_scale(scale)
        self.scale = scale
        self.pointer_at = None  # the window moved under it
        width, height = self.table.client_size
        self.settled_shot(f"settle-{scale}", f"the window at scale {scale}", keep=False,
                          accept=lambda shot: abs(shot.width - width * scale) <= 1
                          and abs(shot.height - height * scale) <= 1)

    # --- The accessibility bus -------------------------------------------------------------

    @property
    def accessible(self):
        from . import accessible
        return accessible

    def find(self, name, role=None):
        return self.accessible.find(self.root, name, role)

    def text(self, name, role=None):
        """The text of the field (or of an object of `role`) of that accessible name."""
        import pyatspi
        return self.accessible.text_of(self.find(name, role or pyatspi.ROLE_TEXT))

    def focused(self):
        return self.accessible.focused(self.root)

    def hint_line(self):
        return self.accessible.hint_line(self.root)

    def hint(self):
        return self.accessible.text_of(self.hint_line())

    def has_state(self, name, role, state):
        return self.accessible.has_state(self.root, name, role, state)

    def showing(self, name):
        """Whether an object of that name is on the screen (False where there is none)."""
        import pyatspi
        found = [a for a in self.accessible.descendants(self.root) if a.name == name]
        return bool(found) and found[0].getState().contains(pyatspi.STATE_SHOWING)
