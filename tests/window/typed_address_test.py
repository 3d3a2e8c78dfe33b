#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Types whole addresses, dots included, into the program on a real X server of its own with real
X input, key by key as people type them, and reads the octet boxes, the focus and the report over
a private accessibility bus: each octet in its own box, whatever the class; a dot pasted into an
empty box dropped there with the focus kept; an address pasted from the clipboard (Ctrl+V) or the
primary selection (the middle button) filling the boxes as typing it does; and an address typed on
the numeric keypad under a German layout, whose decimal key gives a comma, and under the US one.

  typed_address_test.py PROGRAM RECTANGLES

PROGRAM is the quorvex program, RECTANGLES quorvex_widget_rectangles (where the test points and
clicks). Exit status: 0 passed, 1 failed, 77 skipped (with CI=true it fails instead)."""
import collections
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Processes, WidgetTable, Workspace, require_module,  # noqa: E402
                         require_packages, require_tools, wait_until)
from quorvex_e2e import buses, stated  # noqa: E402
from quorvex_e2e.display import X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.verdicts import Verdicts  # noqa: E402

# The octet boxes; the bus knows them by the accessible names the widget table gives them.
OCTETS = ("ip1", "ip2", "ip3", "ip4")
PASTE = object()  # in a row's keys: Ctrl+V, with a lone dot on the clipboard
# In a row's keys: a text put on the clipboard and pasted with Ctrl+V, or put in the primary
# selection (as selecting it in a terminal does) and pasted with the middle button on ip1.
Clipboard = collections.namedtuple("Clipboard", "text")
Selection = collections.namedtuple("Selection", "text")
# In a row's keys: keys pressed by their names (xdotool key), as on the numeric keypad.
Keys = collections.namedtuple("Keys", "names")
KEYPAD_ADDRESS = ["KP_1", "KP_9", "KP_2", "{decimal}", "KP_1", "KP_6", "KP_8", "{decimal}",
                  "KP_1", "{decimal}", "KP_0"]

Row = collections.namedtuple("Row", "name keys octets focus report layout", defaults=("us",))
ROWS = [
    # Class A: after 10 and its dot the other boxes are read-only and take nothing.
    Row("class_a", ["10.1.2.3"], ("10", "", "", ""), OCTETS[1], None),
    Row("class_b", ["172.16.5.0"], ("172", "16", "5", ""), OCTETS[3], None),
    # Class C with three subnet bits: the report is on 192.168.1, its first subnet .33 to .62.
    Row("class_c", ["192.168.1.0"], ("192", "168", "1", ""), OCTETS[3],
        ["IP Address          \t192.168.1.\n", stated.subnet_lines("192.168.1", 3)[0]]),
    # After 172 the focus is in the empty second box: the dot pasted there is dropped and the
    # focus stays, so 16 lands in it.
    Row("pasted_dot", ["172", PASTE, "16.5.0"], ("172", "16", "5", ""), OCTETS[3], None),
    # Copied from a terminal with its line end, pasted over the 10 typed before it.
    Row("address_pasted_with_ctrl_v", ["10", Clipboard(" 192.168.1.0\n")],
        ("192", "168", "1", ""), OCTETS[3],
        ["IP Address          \t192.168.1.\n", stated.subnet_lines("192.168.1", 3)[0]]),
    Row("address_pasted_with_the_middle_button", [Selection("172.16.5.0")],
        ("172", "16", "5", ""), OCTETS[3], None),
    # On a German layout the keypad's decimal key is KP_Separator, which gives a comma.
    Row("keypad_on_a_german_layout", [Keys([k.format(decimal="KP_Separator")
                                            for k in KEYPAD_ADDRESS])],
        ("192", "168", "1", ""), OCTETS[3], None, "de"),
    Row("keypad_on_a_us_layout", [Keys([k.format(decimal="KP_Decimal") for k in KEYPAD_ADDRESS])],
        ("192", "168", "1", ""), OCTETS[3], None, "us"),
    # A comma of the main keyboard stays a comma: "1," is no complete octet.
    Row("comma_on_a_german_layout", ["1,"], ("1,", "", "", ""), OCTETS[0], None, "de"),
]


def describe(keys):
    return " ".join("<paste>" if k is PASTE else f"<{type(k).__name__}: {k[0]!r}>"
                    if isinstance(k, (Clipboard, Selection, Keys)) else k for k in keys)


def main(program_path, rectangles):
    require_tools("xvfb, xdotool, xclip", "Xvfb", "xdotool", "xclip", "dbus-daemon",
                  buses.BUS_LAUNCHER)
    require_packages("at-spi2-core")
    require_module("pyatspi", "python3-pyatspi")
    table = WidgetTable(rectangles)
    verdicts = Verdicts()
    with Workspace("typed-address") as work, Processes() as processes:
        display = X11Display(processes, work).start()
        bus = buses.start_buses(processes, work.plain_env())
        for row in ROWS:
            print(f"--- {row.name} ({row.layout} layout): {describe(row.keys)}")
            # The keyboard layout of this test's own server, set before the program reads it.
            subprocess.run(["setxkbmap", row.layout], check=True)
            program = Program(program_path, display, work, processes, table, bus=bus,
                              name=row.name)
            with verdicts.step(row.name):
                program.start()
                verdicts.check(None, check_row(row, program))
            program.stop()
    return verdicts.exit_status("every address typed with its dots filled one octet a box")


def check_row(row, program):
    named = program.table.accessible_name
    program.focus()
    wait_until("the focus in the first octet", lambda: program.focused() == named(OCTETS[0]))

    def keys(sent):
        for part in sent:
            if part is PASTE:
                program.paste(".")
            elif isinstance(part, Clipboard):
                program.paste(part.text)
            elif isinstance(part, Selection):
                program.paste(part.text, "primary", on="ip1")
            elif isinstance(part, Keys):
                program.keys(*part.names)
            else:
                program.type(part)
        program.settle()

    def octet(name):
        return program.text(named(name))

    failures = []
    if PASTE in row.keys:
        before = row.keys[:row.keys.index(PASTE) + 1]
        keys(before)
        box, where = octet(OCTETS[1]), program.focused()
        if box != "" or where != named(OCTETS[1]):
            failures.append(f"{row.name}: the pasted dot left {box!r} in the second octet and the "
                            f"focus in {where!r}; expected it empty, with the focus")
        keys(row.keys[len(before):])
    else:
        keys(row.keys)

    got = tuple(octet(name) for name in OCTETS)
    print(f"{row.name}: octets {'/'.join(got)}, focus in {program.focused()!r}")
    if got != row.octets:
        failures.append(f"{row.name}: the octets read {'/'.join(got)}, expected "
                        f"{'/'.join(row.octets)}")
    if program.focused() != named(row.focus):
        failures.append(f"{row.name}: the focus is in {program.focused()!r}, expected "
                        f"{named(row.focus)!r}")
    import pyatspi
    for name in OCTETS[1:]:
        read_only = program.has_state(named(name), None, pyatspi.STATE_READ_ONLY)
        first = re.match(r"\d*", row.octets[0]).group()
        expected = name == OCTETS[3] or (first != "" and 1 <= int(first) <= 126)
        if read_only != expected:
            failures.append(f"{row.name}: {name} is {'' if read_only else 'not '}read-only")
    if row.report:
        # Three subnet bits: the slider with the keyboard (0, then 1 which steps on to 2, 3).
        program.keys("alt+b", "Right", "Right")
        program.click("SSCommand1")
        # No event loop runs while the report is built: once the click is handled, it is there.
        program.settle()
        text = program.text("Report")
        for line in row.report:
            if line not in text:
                failures.append(f"{row.name}: the report lacks {line!r}:\n{text}")
    return failures


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
