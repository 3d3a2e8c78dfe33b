# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What a test starts, stopped by PID, each process after the processes it started itself."""
import os
import signal
import subprocess
import time

from .patience import patience


def children(pid):
    """The PIDs whose parent is `pid`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def state(pid):
    """The process's state letter (R, S, T, Z, ...), or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return None


def stop_tree(pid, sig=signal.SIGTERM):
    """Stops the processes `pid` started (depth first), then `pid` itself: `sig`, and SIGKILL if
    it is still there after the patience bound. A child ends while its parent still lives to
    collect it; a zombie counts as ended (its parent collects it)."""
    for child in children(pid):
        stop_tree(child, sig)
    try:
        os.kill(pid, signal.SIGCONT)
        os.kill(pid, sig)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + patience()
    while state(pid) not in (None, "Z"):
        if time.monotonic() > deadline:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            return
        time.sleep(0.02)


class Processes:
    """The processes a test started: `start` runs one (arguments as subprocess.Popen's),
    `stop` ends one with its children, `stop_all` ends every one still running, last started
    first. Use it as a context manager to stop everything on the way out."""

    def __init__(self):
        self.started = []

    def start(self, name, argv, **popen):
        process = subprocess.Popen(argv, **popen)
        process.name = name
        self.started.append(process)
        return process

    def stop(self, process, sig=signal.SIGTERM):
        stop_tree(process.pid, sig)
        try:
            process.wait(timeout=patience())
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        if process in self.started:
            self.started.remove(process)

    def stop_all(self):
        for process in reversed(list(self.started)):
            self.stop(process)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop_all()
