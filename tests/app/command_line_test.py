#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Runs the real program with command lines and displays as people have them: --help and
--version answered without any display; a wrong option or argument refused with one line and the
usage, with a display, without one and with one that cannot be reached; a start without a
desktop, or with displays set that nothing answers on, refused in one line, without Qt's abort;
and where one of two displays answers, the program starting on it: on a real X server of the
test's own (where Qt's own options reach Qt: -qwindowtitle names the window that maps), and on a
Wayland socket of the test's own, which sees Qt's Wayland client speak.

  command_line_test.py PROGRAM VERSION

Exit status: 0 passed, 1 failed, 77 skipped (with CI=true it fails instead)."""
import collections
import os
import socket
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, Workspace, patience, require_tools,  # noqa: E402
                         wait_until, x11)
from quorvex_e2e.display import X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402

QT_ABORT = "This application failed to start"

# stdout and stderr are predicates on the text; None asks for nothing there. env is added to an
# environment without any display.
Row = collections.namedtuple("Row", "name arguments status stdout stderr env", defaults=({},))


def rows(version, dead_display, missing_wayland):
    def one_line(*words):
        return lambda t: t.count("\n") == 1 and all(w in t for w in words)

    def usage_after(word):
        def lines(t):
            return t.split("\n")
        return lambda t: (t.startswith("quorvex: ") and word in lines(t)[0]
                          and lines(t)[1].startswith("Usage: quorvex")
                          and "-platform" not in lines(t)[0])

    def nothing(t):
        return t == ""
    dead_x11 = {"DISPLAY": dead_display}
    dead_wayland = {"WAYLAND_DISPLAY": missing_wayland}
    return [
        Row("version", ["--version"], 0,
            lambda t: t.split("\n")[0] == f"quorvex (Quorvex) {version}", nothing),
        Row("help", ["--help"], 0, lambda t: t.startswith("Usage: quorvex") and "--version" in t,
            nothing),
        Row("short_help", ["-h"], 0, lambda t: t.startswith("Usage: quorvex"), nothing),
        Row("help_on_a_dead_display", ["--help"], 0, lambda t: t.startswith("Usage: quorvex"),
            nothing, dead_x11),
        Row("no_desktop", [], 1, nothing,
            one_line("graphical desktop", "X11", "Wayland", "DISPLAY", "WAYLAND_DISPLAY")),
        # A display that is set but does not answer: one line that names it.
        Row("dead_x11_display", [], 1, nothing,
            one_line(f"'{dead_display}'", "DISPLAY", "cannot be reached"), dead_x11),
        Row("missing_wayland_socket", [], 1, nothing,
            one_line(f"'{missing_wayland}'", "WAYLAND_DISPLAY", "cannot be reached"),
            dead_wayland),
        Row("both_dead", [], 1, nothing,
            one_line(f"'{dead_display}'", f"'{missing_wayland}'", "can be reached"),
            dict(dead_x11, **dead_wayland)),
        Row("dead_display_argument", ["-display", dead_display], 1, nothing,
            one_line(f"'{dead_display}'", "-display", "cannot be reached")),
        # Options first: refused alike with a platform, without a display and with a dead one.
        Row("unknown_option", ["-platform", "offscreen", "--frobnicate"], 2, nothing,
            usage_after("unrecognised option '--frobnicate'")),
        Row("unexpected_argument", ["-platform", "offscreen", "plan.txt"], 2, nothing,
            usage_after("unexpected argument 'plan.txt'")),
        Row("unknown_option_without_a_display", ["--no-such-option"], 2, nothing,
            usage_after("unrecognised option '--no-such-option'")),
        Row("unexpected_argument_without_a_display", ["-style", "fusion", "plan.txt"], 2, nothing,
            usage_after("unexpected argument 'plan.txt'")),
        Row("unknown_option_on_a_dead_display", ["--no-such-option"], 2, nothing,
            usage_after("unrecognised option '--no-such-option'"), dead_x11),
        Row("qt_option_without_its_value", ["-reverse", "-style"], 2, nothing,
            usage_after("option '-style' requires an argument")),
    ]


def without_desktop():
    # Nor the desktop's platform theme: GTK's (a GNOME desktop's) opens a display of its own,
    # which the test's Wayland socket, that answers nothing, cannot give it.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                        "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP")}
    return env


def free_display():
    """An X display name that no server listens on: no socket, abstract or in /tmp, no port."""
    with open("/proc/net/unix") as table:
        abstract = table.read()
    for number in range(90, 400):
        path = f"/tmp/.X11-unix/X{number}"
        if os.path.exists(path) or f"@{path}\n" in abstract:
            continue
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", 6000 + number)) != 0:
                return f":{number}"
    raise Failed("no free X display number between 90 and 400")


def check(row, program, env):
    env = dict(env, **row.env)
    try:
        result = subprocess.run([program, *row.arguments], env=env, capture_output=True,
                                text=True, timeout=patience())
    except subprocess.TimeoutExpired:
        return [f"{row.name}: quorvex {' '.join(row.arguments)} did not end (a window opened?)"]
    # Qt's own lines (a missing XDG_RUNTIME_DIR) are not the program's.
    err = "".join(line for line in result.stderr.splitlines(keepends=True)
                  if not line.startswith("QStandardPaths:"))
    print(f"--- {row.name}: {' '.join(f'{k}={v}' for k, v in row.env.items())} "
          f"quorvex {' '.join(row.arguments)} -> {result.returncode}\n{result.stdout}{err}", end="")
    failures = []
    if result.returncode != row.status:
        failures.append(f"{row.name}: exit status {result.returncode}, expected {row.status}")
    if QT_ABORT in result.stderr:
        failures.append(f"{row.name}: Qt's abort text")
    for what, text, test in (("output", result.stdout, row.stdout), ("errors", err, row.stderr)):
        if test is not None and not test(text):
            failures.append(f"{row.name}: unexpected {what}: {text!r}")
    return failures


class FakeCompositor:
    """A Unix socket where a Wayland compositor would listen. It answers nothing: it only hears
    whether a Wayland client connected and sent its first request, wl_display.get_registry
    (object 1, opcode 1); a connection closed without a word (a probe) does not count."""

    def __init__(self, path):
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(8)
        self.server.setblocking(False)
        self.clients = []

    def heard_a_client(self):
        try:
            client, _ = self.server.accept()
            client.setblocking(False)
            self.clients.append([client, b""])
        except BlockingIOError:
            pass
        for entry in self.clients:
            try:
                entry[1] += entry[0].recv(64)
            except BlockingIOError:
                continue
            if len(entry[1]) >= 8:
                sender, opcode_and_size = struct.unpack("<II", entry[1][:8])
                if sender == 1 and opcode_and_size & 0xFFFF == 1:
                    return True
        return False

    def close(self):
        for client, _ in self.clients:
            client.close()
        self.server.close()


def mapped_as(program, caption, *args, **extra):
    """Starts the program on its display with `args` and returns the failure, if any, of its
    window mapped with the title `caption`."""
    try:
        program.start(args=args, caption=caption, **extra)
        title = x11.xdotool("getwindowname", program.window).rstrip("\n")
        return None if title == caption else f"the window maps as {title!r}, not {caption!r}"
    except Failed as failure:
        return f"{failure}\n{program.log_tail()}"
    finally:
        program.stop()


def starts(program, work, processes):
    """Where one of two displays answers, the program starts on it."""
    failures = []
    dead_display = free_display()
    # DISPLAY answers, WAYLAND_DISPLAY names no socket: the window maps on X.
    program.name = "on-x11"
    failure = mapped_as(program, "Quorvex on X", "-qwindowtitle", "Quorvex on X",
                        WAYLAND_DISPLAY="wayland-missing")
    if failure:
        failures.append(f"missing_wayland_live_x11: {failure}")
    else:
        print("--- missing_wayland_live_x11: the window mapped on X")
    # WAYLAND_DISPLAY answers, DISPLAY names no server: Qt's Wayland client speaks to it.
    compositor = FakeCompositor(os.path.join(work.env["XDG_RUNTIME_DIR"], "wayland-test"))
    app = processes.start("program", [program.path], stdout=work.log("on-wayland.log"),
                          stderr=subprocess.STDOUT,
                          env=program.environment(DISPLAY=dead_display,
                                                  WAYLAND_DISPLAY="wayland-test"))
    try:
        def heard():
            if app.poll() is not None:
                raise Failed(f"the program exited with status {app.returncode}")
            return compositor.heard_a_client()
        wait_until("Qt's Wayland client on the socket, beside a dead X display", heard)
        print(f"--- dead_x11_live_wayland: DISPLAY={dead_display}: the program spoke Wayland")
    except Failed as failure:
        failures.append(f"dead_x11_live_wayland: {failure}\n{work.tail('on-wayland.log')}")
    processes.stop(app)
    compositor.close()
    return failures


def main(program_path, version):
    failures = []
    with Workspace("command-line") as work:
        for row in rows(version, free_display(),
                        os.path.join(work.env["XDG_RUNTIME_DIR"], "wayland-missing")):
            failures += check(row, program_path, dict(without_desktop(), **work.env))
    require_tools("xvfb, xdotool", "Xvfb", "xdotool")
    with Workspace("command-line") as work, Processes() as processes:
        display = X11Display(processes, work).start()
        # The window's caption is what -qwindowtitle gives it, not the widget table's.
        program = Program(program_path, display, work, processes, table=None)
        # Qt's own options keep working: the first window takes the title -qwindowtitle gives.
        failure = mapped_as(program, "Quorvex probe", "-style", "fusion", "-qwindowtitle",
                            "Quorvex probe")
        if failure:
            failures.append(f"qt_options: {failure}")
        else:
            print("--- qt_options: the window mapped with the title -qwindowtitle gave")
        # With a desktop, an unknown option is refused before any window shows.
        failures += check(Row("unknown_option_on_x11", ["--frobnicate"], 2, lambda t: t == "",
                              lambda t: t.startswith("quorvex: ") and "'--frobnicate'" in t),
                          program_path, program.environment())
        failures += starts(program, work, processes)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print("PASS: the command line behaves as a GNU program's")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
