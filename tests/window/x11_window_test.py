#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Starts the program on a real X server of its own and checks that its window maps with the
caption and the client size that the widget table gives it.

  x11_window_test.py PROGRAM RECTANGLES

PROGRAM is the quorvex program, RECTANGLES quorvex_widget_rectangles. Exit status: 0 passed,
1 failed, 77 skipped (with CI=true it fails instead)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import Processes, WidgetTable, Workspace, require_tools  # noqa: E402
from quorvex_e2e import x11  # noqa: E402
from quorvex_e2e.display import X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.verdicts import Verdicts  # noqa: E402


def main(program_path, rectangles):
    require_tools("xvfb, xdotool", "Xvfb", "xdotool")
    table = WidgetTable(rectangles)
    verdicts = Verdicts()
    with Workspace("x11") as work, Processes() as processes:
        display = X11Display(processes, work).start()
        program = Program(program_path, display, work, processes, table)
        with verdicts.step("the window"):
            program.start()
            caption = x11.xdotool("getwindowname", program.window).rstrip("\n")
            verdicts.expect(caption == table.caption,
                            f"the caption is {caption!r}, expected {table.caption!r}")
            _, _, width, height = program.locate()
            verdicts.expect((width, height) == table.client_size,
                            f"client area is {width}x{height}, expected "
                            f"{table.client_size[0]}x{table.client_size[1]}")
    return verdicts.exit_status(f"window {table.caption!r} mapped at "
                                f"{table.client_size[0]}x{table.client_size[1]}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
