#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The screen-reader test touches nothing it did not start: a process named orca that runs before
it (as a user's own screen reader would) is still alive after it, and two runs of the test at the
same time both pass, each with the same patience as one run alone.

  screen_reader_neighbours_test.py PROGRAM VERSION RECTANGLES

The arguments are those of screen_reader_test.py. Orca finds other instances by process name
(pgrep -u USER -x orca) and kills them when started with --replace, or refuses to start beside
them without it. The stand-in is sleep started through a link named orca, which gives it that
process name.

Exit status: 0 passed, 1 failed, 77 skipped (when the screen-reader test itself skips)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import Failed, Processes, Workspace, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return None


def main(program, version, rectangles):
    with Workspace("orca-neighbours") as work, Processes() as processes:
        link = work.path("orca")
        os.symlink(subprocess.run(["sh", "-c", "command -v sleep"], capture_output=True,
                                  text=True).stdout.strip(), link)
        bystander = processes.start("bystander orca", [link, "600"])
        try:
            wait_until("the stand-in runs under the name orca",
                       lambda: comm(bystander.pid) == "orca")
        except Failed as failure:
            print(f"FAILED: {failure}")
            return 1
        found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                               capture_output=True, text=True).stdout.split()
        if str(bystander.pid) not in found:
            print(f"FAILED: the stand-in (PID {bystander.pid}) is not found as orca the way "
                  "Orca looks for it")
            return 1

        runs = []
        for run in (1, 2):
            log = open(work.path(f"run{run}.log"), "w")
            runs.append(processes.start(
                f"run {run}", [sys.executable, os.path.join(HERE, "screen_reader_test.py"),
                               program, version, rectangles],
                stdout=log, stderr=subprocess.STDOUT))
        statuses = [run.wait() for run in runs]
        for number, status in enumerate(statuses, 1):
            print(f"--- run {number}: exit status {status}")
            for line in open(work.path(f"run{number}.log"), errors="replace"):
                if any(word in line for word in ("FAIL", "SKIPPED", "steps passed", "listened",
                                                 "took")):
                    print(line, end="")
        if statuses == [77, 77]:
            return 77
        for number, status in enumerate(statuses, 1):
            if status != 0:
                print(open(work.path(f"run{number}.log"), errors="replace").read())
                print(f"FAILED: run {number} of two at once ended with status {status}")
                return 1
        if comm(bystander.pid) != "orca":
            print(f"FAILED: the process named orca that ran before the test (PID "
                  f"{bystander.pid}) is gone")
            return 1
        print("PASSED: two runs at once passed, and the orca that ran before them is still alive")
        return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
