# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The one patience bound of every end-to-end wait, what a wait that runs out raises, and the
verdict of a test that cannot run here."""
import os
import shutil
import subprocess
import sys
import time

from .home import SANITIZER_OPTIONS

# Seconds any one wait may take before the state it waits for counts as never coming. A wait
# returns as soon as its state holds, so this is reached only by a hang or a fault, never by a
# busy machine; set QUORVEX_E2E_PATIENCE to change it for every end-to-end test at once.
DEFAULT_PATIENCE = 60.0


def patience():
    """The bound in seconds from QUORVEX_E2E_PATIENCE (default 60)."""
    value = os.environ.get("QUORVEX_E2E_PATIENCE", "")
    try:
        seconds = float(value) if value else DEFAULT_PATIENCE
    except ValueError:
        raise SystemExit(f"QUORVEX_E2E_PATIENCE={value!r} is not a number of seconds")
    if seconds <= 0:
        raise SystemExit(f"QUORVEX_E2E_PATIENCE={value!r} is not a positive number of seconds")
    return seconds


class Failed(Exception):
    """A check or a wait failed: the test reports it and fails."""


def wait_until(what, test, every=0.05, bound=None):
    """Calls `test` until it returns a true value, and returns that value. `what` names the
    state waited for; after the patience bound (or `bound` seconds, for a wait that is itself
    the check of a time limit) Failed says that it never came, with the last error `test`
    raised (a bus or a tree in the middle of a change may raise, which counts as not yet)."""
    limit = patience() if bound is None else bound
    deadline = time.monotonic() + limit
    while True:
        try:
            value = test()
        except Failed:
            raise
        except Exception as error:  # noqa: BLE001 - not there yet
            value, last_error = None, error
        else:
            last_error = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed(f"{what}: not within {limit:.0f} s" +
                         (f" (last error: {type(last_error).__name__}: {last_error})"
                          if last_error else ""))
        time.sleep(every)


def in_ci():
    return os.environ.get("CI") == "true"


def cannot_run(why):
    """Ends a test that cannot run here: skipped (exit 77) with the reason on a contributor's
    machine, failed under CI=true, where scripts/test has installed everything it needs."""
    if in_ci():
        print(f"FAILED: {why} (in CI this test must run; scripts/test installs what it needs)",
              flush=True)
        sys.exit(1)
    print(f"SKIPPED: {why}", flush=True)
    sys.exit(77)


def require_tools(packages, *tools):
    """Every tool is there (a name on PATH, or an absolute path that exists), or cannot_run says
    which are missing and that `packages` bring them."""
    missing = [tool for tool in tools
               if not (os.path.exists(tool) if tool.startswith("/") else shutil.which(tool))]
    if missing:
        cannot_run(f"missing {' '.join(missing)} (packages {packages})")


def require_packages(*packages):
    """Every Debian package is installed, or cannot_run names the first one that is not."""
    for package in packages:
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                                capture_output=True, text=True).stdout
        if "install ok installed" not in status:
            cannot_run(f"package {package} is not installed")


def require_module(module, package):
    """This interpreter can import `module`, or cannot_run names the Debian package."""
    try:
        __import__(module)
    except ImportError:
        cannot_run(f"{sys.executable} cannot import {module} (package {package})")


def become_root(argv=None):
    """Runs the test again as root through password-less sudo when it is not root (CI, the
    environment's patience and the sanitizers' options carried over); cannot_run where neither
    is possible."""
    if os.getuid() == 0:
        return
    if subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0:
        argv = argv or [sys.executable, "-B", *sys.argv]
        keep = [f"{name}={os.environ[name]}"
                for name in ("CI", "QUORVEX_E2E_PATIENCE", *SANITIZER_OPTIONS)
                if name in os.environ]
        os.execvp("sudo", ["sudo", "-n", "env", *keep, *argv])
    cannot_run("not root and no password-less sudo")
