#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The hint line as assistive technology reads it over the real accessibility bus: the program
under an Xvfb of its own, with a private session bus and accessibility bus, driven by real X
input. After the pointer comes over the first octet field (where the widget table puts it), and
again after a loopback first octet is typed, the line's text interface must give the text the line
shows: the character count, every range of characters and the character at every offset.

  hint_line_bus_test.py PROGRAM RECTANGLES

PROGRAM is the quorvex program, RECTANGLES quorvex_widget_rectangles. Everything it starts is
stopped by its PID. Exit status: 0 passed, 1 failed, 77 skipped where a tool or package is
missing (with CI=true it fails instead)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_module,  # noqa: E402
                         require_tools, wait_until)
from quorvex_e2e import buses, stated, x11  # noqa: E402

POINTED_HINT = stated.hint("ip1")
LOOPBACK = "Invalid IP address (Used for loopback test)"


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


def check(step, window, line, shown):
    """Once the program has handled the input (it answered the window manager's ping), the hint
    line is read at once, whole and in every part."""
    x11.settle(window)
    found = differences(line, shown)
    for difference in found[:10]:
        print(f"FAIL {step}: {difference}")
    if not found:
        print(f"ok   {step}: '{shown}' read whole, in every range and at every offset")
    return not found


def main(program, rectangles):
    require_tools("xvfb, xdotool, dbus, at-spi2-core", "Xvfb", "xdotool", "dbus-daemon",
                  buses.BUS_LAUNCHER)
    require_module("pyatspi", "python3-pyatspi")
    table = WidgetTable(rectangles)
    with Workspace("hint-bus") as work, Processes() as processes:
        x11.start_xvfb(processes)
        # NO_AT_BRIDGE is left to the program, which keeps GTK's bridge off itself.
        env = dict(os.environ, **work.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "NO_AT_BRIDGE"):
            env.pop(name, None)
        env["DBUS_SESSION_BUS_ADDRESS"] = buses.start_buses(processes, env)
        from quorvex_e2e import accessible
        app = processes.start("program", [program], env=env, stdout=work.log("program.log"),
                              stderr=subprocess.STDOUT)
        try:
            root = accessible.wait_for_application(table.caption, app)
            line = wait_until("one status bar, the hint line, on the bus",
                              lambda: accessible.hint_line(root))
            window = x11.wait_for_window("the window mapped", pid=app.pid, process=app)
            left, top, _, _ = x11.geometry(window)
            x, y = table.centre("ip1")
            x11.xdotool("mousemove", "--sync", str(int(left + x)), str(int(top + y)))
            passed = check("pointer over ip1", window, line, POINTED_HINT)
            x11.xdotool("click", "1")
            x11.xdotool("type", "--delay", "50", "127")
            passed = check("127 typed", window, line, LOOPBACK) and passed
        except Failed as failure:
            print(f"FAIL: {failure}")
            passed = False
    return 0 if passed else 1


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
