#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Starts the program on a real X server of its own and checks that its window maps with the
caption and the client size that the widget table gives it.

  x11_window_test.py PROGRAM RECTANGLES

PROGRAM is the quorvex program, RECTANGLES quorvex_widget_rectangles. Exit status: 0 passed,
1 failed, 77 skipped (with CI=true it fails instead)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import Failed, Processes, WidgetTable, Workspace, require_tools  # noqa: E402
from quorvex_e2e import x11  # noqa: E402


def main(program, rectangles):
    require_tools("xvfb, xdotool", "Xvfb", "xdotool")
    table = WidgetTable(rectangles)
    with Workspace("x11") as work, Processes() as processes:
        x11.start_xvfb(processes)
        env = dict(os.environ, **work.env)
        env.pop("QT_QPA_PLATFORM", None)
        app = processes.start("program", [program], env=env, stdout=work.log("program.log"),
                              stderr=subprocess.STDOUT)
        try:
            window = x11.wait_for_window(f"a window named {table.caption!r} mapped",
                                         name=table.caption, process=app)
        except Failed as failure:
            print(f"FAIL: {failure}")
            return 1
        _, _, width, height = x11.geometry(window)
        if (width, height) != table.client_size:
            print(f"FAIL: client area is {width}x{height}, expected "
                  f"{table.client_size[0]}x{table.client_size[1]}")
            return 1
        print(f"PASS: window {table.caption!r} mapped at {width}x{height}")
        return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
