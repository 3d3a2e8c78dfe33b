#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Runs the real program with command lines as people type them: --help and --version answered
without any display; a start without a desktop refused in one line, without Qt's abort; an
unknown argument refused with one line and the usage; and on a real X server of the test's own,
Qt's own options reaching Qt (-qwindowtitle names the window that maps).

  command_line_test.py PROGRAM VERSION

Exit status: 0 passed, 1 failed, 77 skipped (with CI=true it fails instead)."""
import collections
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import Failed, Processes, Workspace, patience, require_tools  # noqa: E402
from quorvex_e2e import x11  # noqa: E402

QT_ABORT = "This application failed to start"

# stdout and stderr are predicates on the text; None asks for nothing there.
Row = collections.namedtuple("Row", "name arguments status stdout stderr")


def rows(version):
    def one_line(*words):
        return lambda t: t.count("\n") == 1 and all(w in t for w in words)

    def usage_after(word):
        lines = lambda t: t.split("\n")  # noqa: E731
        return lambda t: (word in lines(t)[0] and lines(t)[1].startswith("Usage: quorvex")
                          and "-platform" not in lines(t)[0])
    return [
        Row("version", ["--version"], 0, lambda t: t.split("\n")[0] == f"quorvex (Quorvex) {version}",
            lambda t: t == ""),
        Row("help", ["--help"], 0, lambda t: t.startswith("Usage: quorvex") and "--version" in t,
            lambda t: t == ""),
        Row("short_help", ["-h"], 0, lambda t: t.startswith("Usage: quorvex"), lambda t: t == ""),
        Row("no_desktop", [], "not 0", lambda t: t == "",
            one_line("graphical desktop", "X11", "Wayland", "DISPLAY", "WAYLAND_DISPLAY")),
        # A platform that needs no desktop starts; Qt takes -platform, and what it leaves is refused.
        Row("unknown_option", ["-platform", "offscreen", "--frobnicate"], 2, lambda t: t == "",
            usage_after("'--frobnicate'")),
        Row("unexpected_argument", ["-platform", "offscreen", "plan.txt"], 2, lambda t: t == "",
            usage_after("'plan.txt'")),
    ]


def without_desktop():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM")}
    return env


def check(row, program, env):
    try:
        result = subprocess.run([program, *row.arguments], env=env, capture_output=True,
                                text=True, timeout=patience())
    except subprocess.TimeoutExpired:
        return [f"{row.name}: quorvex {' '.join(row.arguments)} did not end (a window opened?)"]
    # Qt's own lines (a missing XDG_RUNTIME_DIR) are not the program's.
    err = "".join(line for line in result.stderr.splitlines(keepends=True)
                  if not line.startswith("QStandardPaths:"))
    print(f"--- {row.name}: quorvex {' '.join(row.arguments)} -> {result.returncode}\n"
          f"{result.stdout}{err}", end="")
    failures = []
    if row.status == "not 0" and result.returncode in (0, 134, -6) or \
            row.status != "not 0" and result.returncode != row.status:
        failures.append(f"{row.name}: exit status {result.returncode}, expected {row.status}")
    if QT_ABORT in result.stderr:
        failures.append(f"{row.name}: Qt's abort text")
    for what, text, test in (("output", result.stdout, row.stdout), ("errors", err, row.stderr)):
        if test is not None and not test(text):
            failures.append(f"{row.name}: unexpected {what}: {text!r}")
    return failures


def main(program, version):
    failures = []
    for row in rows(version):
        failures += check(row, program, without_desktop())
    require_tools("xvfb, xdotool", "Xvfb", "xdotool")
    with Workspace("command-line") as work, Processes() as processes:
        x11.start_xvfb(processes)
        env = dict(without_desktop(), **work.env, DISPLAY=os.environ["DISPLAY"])
        # Qt's own options keep working: the first window takes the title -qwindowtitle gives.
        app = processes.start("program", [program, "-style", "fusion", "-qwindowtitle",
                                          "Quorvex probe"], env=env,
                              stdout=work.log("program.log"), stderr=subprocess.STDOUT)
        try:
            x11.wait_for_window("a window named by -qwindowtitle", name="Quorvex probe",
                                process=app)
            print("--- qt_options: the window mapped with the title -qwindowtitle gave")
        except Failed as failure:
            failures.append(f"qt_options: {failure}\n{work.tail('program.log')}")
        processes.stop(app)
        # With a desktop, an unknown option is refused before any window shows.
        failures += check(Row("unknown_option_on_x11", ["--frobnicate"], 2, lambda t: t == "",
                              lambda t: t.startswith("quorvex: ") and "'--frobnicate'" in t),
                          program, env)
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
