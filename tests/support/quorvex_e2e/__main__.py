# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The harness for shell scripts (scripts/screenshot, bench/startup, the installed-program test):

  PYTHONPATH=tests/support /usr/bin/python3 -m quorvex_e2e COMMAND ...

  xvfb [--size WxH] -- PROGRAM ARG...
      runs PROGRAM under a private Xvfb (DISPLAY and QUORVEX_XVFB_PID set for it) and ends
      with its status; the X server is stopped by its PID
  window (--pid PID | --name NAME)
      waits until a visible window of the process (or of that exact name) is on the display
      and prints its id
  shot WINDOW OUT.png
      a screenshot of the window once two in a row are alike
  caption [--size WxH] -- PROGRAM ARG...
      under a private Xvfb, starts PROGRAM, waits until its window maps and prints its caption;
      fails when PROGRAM ends first

Every wait is bounded by QUORVEX_E2E_PATIENCE (see the package)."""
import argparse
import os
import subprocess
import sys

from . import Failed, Processes
from . import shots, x11


def main(argv):
    parser = argparse.ArgumentParser(prog="python3 -m quorvex_e2e", usage=__doc__)
    commands = parser.add_subparsers(dest="command", required=True)
    for name in ("xvfb", "caption"):
        sub = commands.add_parser(name)
        sub.add_argument("--size", default="1024x768")
        sub.add_argument("program", nargs=argparse.REMAINDER)
    window = commands.add_parser("window")
    which = window.add_mutually_exclusive_group(required=True)
    which.add_argument("--pid", type=int)
    which.add_argument("--name")
    shot = commands.add_parser("shot")
    shot.add_argument("window")
    shot.add_argument("out")
    args = parser.parse_args(argv)
    if getattr(args, "program", None) is not None:
        args.program = args.program[1:] if args.program[:1] == ["--"] else args.program
        if not args.program:
            parser.error("no PROGRAM given")
    try:
        if args.command == "window":
            print(x11.wait_for_window("a window mapped", pid=args.pid, name=args.name))
            return 0
        if args.command == "shot":
            path = args.out + ".ppm"
            shots.settled(lambda: x11.shoot(args.window, path), "the window").png(args.out)
            os.remove(path)
            return 0
        with Processes() as processes:
            server = x11.start_xvfb(processes, args.size)
            xvfb_pid = processes.started[-1].pid
            env = dict(os.environ, DISPLAY=server, QUORVEX_XVFB_PID=str(xvfb_pid))
            if args.command == "xvfb":
                return subprocess.run(args.program, env=env).returncode
            program = processes.start("program", args.program, env=env,
                                      stdout=subprocess.DEVNULL, stderr=sys.stderr)
            window = x11.wait_for_window("the program maps a window", pid=program.pid,
                                         process=program)
            print(x11.xdotool("getwindowname", window).rstrip("\n"))
            return 0
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
