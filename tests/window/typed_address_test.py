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
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_module,  # noqa: E402
                         require_packages, require_tools, wait_until)
from quorvex_e2e import buses, stated, x11  # noqa: E402

# The octet boxes; the bus knows them by the accessible names the widget table gives them.
OCTETS = ("ip1", "ip2", "ip3", "ip4")
SUBNET_HINT = stated.hint("sub1")
FIRST_OCTET_HINT = stated.hint("ip1")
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


def offer(processes, work, selection, text):
    """Serves `text` as the X selection `selection` ("clipboard" or "primary") from xclip, as the
    program a user copied it from does, and waits until the server hands it out."""
    path = work.path(f"{selection}.txt")
    with open(path, "w") as f:
        f.write(text)
    processes.start(f"xclip-{selection}", ["xclip", "-selection", selection, "-quiet", "-i",
                                           path],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(f"the {selection} selection holds {text!r}", lambda: subprocess.run(
        ["xclip", "-selection", selection, "-o"], capture_output=True, text=True).stdout == text)


def main(program, rectangles):
    require_tools("xvfb, xdotool, xclip", "Xvfb", "xdotool", "xclip", "dbus-daemon",
                  buses.BUS_LAUNCHER)
    require_packages("at-spi2-core")
    require_module("pyatspi", "python3-pyatspi")
    table = WidgetTable(rectangles)
    failures = []
    with Workspace("typed-address") as work, Processes() as processes:
        x11.start_xvfb(processes)
        buses.start_buses(processes, dict(os.environ, **work.env))
        from quorvex_e2e import accessible
        env = dict(os.environ, **work.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR"):
            env.pop(name, None)
        for row in ROWS:
            print(f"--- {row.name} ({row.layout} layout): {describe(row.keys)}")
            # The keyboard layout of this test's own server, set before the program reads it.
            subprocess.run(["setxkbmap", row.layout], check=True)
            if PASTE in row.keys:
                offer(processes, work, "clipboard", ".")
            app = processes.start(row.name, [program], env=env,
                                  stdout=work.log(f"{row.name}.log"), stderr=subprocess.STDOUT)
            try:
                failures += check_row(row, app, table, accessible,
                                      lambda *a: offer(processes, work, *a))
            except Failed as failure:
                failures.append(f"{row.name}: {failure}")
            processes.stop(app)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print("PASS: every address typed with its dots filled one octet a box")
    return 0


def check_row(row, app, table, accessible, offer):
    window = x11.wait_for_window("the window mapped", name=table.caption, process=app)
    root = accessible.wait_for_application(table.caption, app)
    named = table.accessible_name
    x11.focus(window)
    wait_until("the focus in the first octet",
               lambda: accessible.focused(root) == named(OCTETS[0]))
    hint = accessible.hint_line(root)

    def point_at(widget):
        x, y = table.centre(widget)
        x11.xdotool("mousemove", "--window", window, str(int(x)), str(int(y)))

    def settle(widget, text):
        """The pointer over a widget, once the hint line shows its hint: the X server delivers
        input in order, so every key sent before has been handled by then."""
        point_at(widget)
        wait_until(f"the hint {text!r}", lambda: accessible.text_of(hint) == text)

    def keys(sent):
        for part in sent:
            if part is PASTE:
                x11.xdotool("key", "ctrl+v")
            elif isinstance(part, Clipboard):
                offer("clipboard", part.text)
                x11.xdotool("key", "ctrl+v")
            elif isinstance(part, Selection):
                offer("primary", part.text)
                point_at("ip1")
                x11.xdotool("click", "2")
            elif isinstance(part, Keys):
                x11.xdotool("key", "--delay", "40", *part.names)
            else:
                x11.xdotool("type", "--delay", "40", part)

    failures = []
    settle("sub1", SUBNET_HINT)
    if PASTE in row.keys:
        before = row.keys[:row.keys.index(PASTE) + 1]
        keys(before)
        settle("ip1", FIRST_OCTET_HINT)
        settle("sub1", SUBNET_HINT)
        box = accessible.text_of(accessible.find(root, named(OCTETS[1])))
        where = accessible.focused(root)
        if box != "" or where != named(OCTETS[1]):
            failures.append(f"{row.name}: the pasted dot left {box!r} in the second octet and the "
                            f"focus in {where!r}; expected it empty, with the focus")
        keys(row.keys[len(before):])
    else:
        keys(row.keys)
    settle("ip1", FIRST_OCTET_HINT)

    got = tuple(accessible.text_of(accessible.find(root, named(name))) for name in OCTETS)
    print(f"{row.name}: octets {'/'.join(got)}, focus in {accessible.focused(root)!r}")
    if got != row.octets:
        failures.append(f"{row.name}: the octets read {'/'.join(got)}, expected "
                        f"{'/'.join(row.octets)}")
    if accessible.focused(root) != named(row.focus):
        failures.append(f"{row.name}: the focus is in {accessible.focused(root)!r}, expected "
                        f"{named(row.focus)!r}")
    import pyatspi
    for name in OCTETS[1:]:
        read_only = accessible.find(root, named(name)).getState().contains(
            pyatspi.STATE_READ_ONLY)
        first = re.match(r"\d*", row.octets[0]).group()
        expected = name == OCTETS[3] or (first != "" and 1 <= int(first) <= 126)
        if read_only != expected:
            failures.append(f"{row.name}: {name} is {'' if read_only else 'not '}read-only")
    if row.report:
        # Three subnet bits: the slider with the keyboard (0, then 1 which steps on to 2, 3).
        x11.xdotool("key", "alt+b", "Right", "Right")
        settle("sub1", SUBNET_HINT)
        point_at("SSCommand1")
        x11.xdotool("click", "1")
        # No event loop runs while the report is built: once the click is handled, it is there.
        settle("sub1", SUBNET_HINT)
        text = accessible.text_of(accessible.find(root, "Report"))
        for line in row.report:
            if line not in text:
                failures.append(f"{row.name}: the report lacks {line!r}:\n{text}")
    return failures


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
