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
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Processes, WidgetTable, Workspace, require_module,  # noqa: E402
                         require_tools, wait_until)
from quorvex_e2e import buses, stated  # noqa: E402
from quorvex_e2e.display import X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.verdicts import Verdicts  # noqa: E402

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


def check(verdicts, step, program, line, shown):
    """Once the program has handled the input, the hint line is read at once, whole and in every
    part."""
    program.settle()
    if verdicts.check(step, [f"{step}: {d}" for d in differences(line, shown)[:10]]):
        print(f"ok: '{shown}' read whole, in every range and at every offset")


def main(program_path, rectangles):
    require_tools("xvfb, xdotool, dbus, at-spi2-core", "Xvfb", "xdotool", "dbus-daemon",
                  buses.BUS_LAUNCHER)
    require_module("pyatspi", "python3-pyatspi")
    table = WidgetTable(rectangles)
    verdicts = Verdicts()
    with Workspace("hint-bus") as work, Processes() as processes:
        display = X11Display(processes, work).start()
        bus = buses.start_buses(processes, work.plain_env())
        program = Program(program_path, display, work, processes, table, bus=bus)
        with verdicts.step("the hint line"):
            program.start()
            line = wait_until("one status bar, the hint line, on the bus", program.hint_line)
            program.move_to("ip1")
            check(verdicts, "pointer over ip1", program, line, POINTED_HINT)
            program.click("ip1")
            program.type("127")
            check(verdicts, "127 typed", program, line, LOOPBACK)
    return verdicts.exit_status("the hint line reads over the bus as it shows, whole and in "
                                "every part")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
