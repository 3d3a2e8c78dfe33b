#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Reads the hint line over the accessibility bus while real X input changes what it shows.

Usage: hint_line_bus.py PROGRAM RECTANGLES

Runs under hint_line_bus_test.sh, which provides the X server (DISPLAY) and the buses. Starts the
program, points at the first octet field (where the widget table puts it), then types a loopback
first octet, and after each reads the hint line's text interface: the character count, every
range of characters and the character at every offset must be those of the text the line shows.
"""

import subprocess
import sys
import time

import pyatspi

PROGRAM, RECTANGLES = sys.argv[1], sys.argv[2]
CAPTION = subprocess.run([RECTANGLES, "--caption"], check=True, capture_output=True,
                         text=True).stdout.rstrip("\n")
POINTED_HINT = "Enter IP address here."
LOOPBACK = "Invalid IP address (Used for loopback test)"


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def wait_until(what, test, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = test()
        except Exception:  # the bus may not answer while an application starts
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAILED: {what} within {seconds:.0f} s")


def window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for frame in app:
            if frame is not None and frame.name == CAPTION:
                return frame
    return None


def hint_line(frame):
    lines = pyatspi.utils.findAllDescendants(
        frame, lambda a: a.getRole() == pyatspi.ROLE_STATUS_BAR)
    return lines[0] if len(lines) == 1 else None


def where(name):
    """The centre of a widget on the screen: the window's place and the widget table's rectangle."""
    window_id = run("xdotool", "search", "--onlyvisible", "--name", "^Quorvex").split()[0]
    geometry = dict(line.split("=") for line in
                    run("xdotool", "getwindowgeometry", "--shell", window_id).split())
    _, left, top, width, height = run(RECTANGLES, name).split()
    return (int(geometry["X"]) + int(left) + int(width) // 2,
            int(geometry["Y"]) + int(top) + int(height) // 2)


def differences(line, shown):
    """Where the line's text interface differs from `shown`."""
    text = line.queryText()
    found = []
    if text.characterCount != len(shown):
        found.append(f"character count {text.characterCount}, expected {len(shown)}")
    if line.name != shown:
        found.append(f"name '{line.name}'")
    for start in range(len(shown) + 1):
        for end in range(start, len(shown) + 1):
            got = text.getText(start, end)
            if got != shown[start:end]:
                found.append(f"text({start}, {end}) '{got}', expected '{shown[start:end]}'")
        if start < len(shown) and text.getCharacterAtOffset(start) != ord(shown[start]):
            found.append(f"character at {start} {text.getCharacterAtOffset(start)}")
    if text.getText(0, -1) != shown:
        found.append(f"text(0, -1) '{text.getText(0, -1)}'")
    return found


def check(step, line, shown):
    wait_until(f"the hint line named '{shown}' on the bus ({step})",
               lambda: line.name == shown)
    found = differences(line, shown)
    for difference in found[:10]:
        print(f"FAIL {step}: {difference}")
    if not found:
        print(f"ok   {step}: '{shown}' read whole, in every range and at every offset")
    return not found


def main():
    program = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        frame = wait_until(f"a window named '{CAPTION}' on the bus", window)
        line = wait_until("one status bar, the hint line, on the bus", lambda: hint_line(frame))
        x, y = where("ip1")
        run("xdotool", "mousemove", "--sync", str(x), str(y))
        passed = check("pointer over ip1", line, POINTED_HINT)
        run("xdotool", "click", "1")
        run("xdotool", "type", "--delay", "50", "127")
        passed = check("127 typed", line, LOOPBACK) and passed
    finally:
        program.terminate()
        program.wait(timeout=10)
    sys.exit(0 if passed else 1)


main()
