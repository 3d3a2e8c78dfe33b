# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A PID namespace of the test's own, for a test that runs programs which look for or kill other
processes by name (Orca kills every process named orca of its user with --replace and refuses to
start beside one): with /proc showing only the namespace, the user's own programs and other runs
of the test stay out of their sight and reach, and when the test ends the kernel ends whatever
is left in the namespace."""
import os
import subprocess
import sys

from .patience import cannot_run


def enter_pid_namespace():
    """Runs this script again as the first process (PID 1) of a new PID namespace, with a user
    namespace where the test is not root; returns at once when already there."""
    if os.getpid() == 1:
        return
    namespace = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
    if os.getuid() != 0:
        namespace[1:1] = ["--user", "--map-root-user"]
    probe = subprocess.run(namespace + ["true"], capture_output=True, text=True)
    if probe.returncode != 0:
        cannot_run(f"cannot make a PID namespace with {' '.join(namespace)}: "
                   f"{probe.stderr.strip()}")
    sys.stdout.flush()
    os.execvp(namespace[0], namespace + [sys.executable, *sys.argv])
