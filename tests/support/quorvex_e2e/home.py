# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A test's own working folder, with a private home and XDG folders for the programs it runs."""
import os
import shutil
import tempfile

# What every program a test starts finds in its environment before the rest: nothing of the
# developer's own session, so that no desktop's theme, scale or bus reaches it unasked.
BASE_ENV = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
# Carried over from the test's environment to the programs it tests: what makes a sanitizer's
# report end the program (the whole suite runs under AddressSanitizer and
# UndefinedBehaviorSanitizer too).
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")


class Workspace:
    """A temporary folder of the test's own (mode 755, so that a print server's filters and a
    test user can reach it), removed by `remove` unless QUORVEX_E2E_KEEP is set. `env` is the
    environment of a private home: HOME, XDG_RUNTIME_DIR (mode 700), XDG_CONFIG_HOME,
    XDG_CACHE_HOME and XDG_DATA_HOME, all inside it."""

    def __init__(self, prefix):
        self.root = tempfile.mkdtemp(prefix=f"quorvex-{prefix}.")
        os.chmod(self.root, 0o755)
        for folder in ("home", "config", "cache", "data"):
            os.mkdir(self.path(folder))
        os.mkdir(self.path("run"), 0o700)
        self.env = {"HOME": self.path("home"), "XDG_RUNTIME_DIR": self.path("run"),
                    "XDG_CONFIG_HOME": self.path("config"), "XDG_CACHE_HOME": self.path("cache"),
                    "XDG_DATA_HOME": self.path("data")}

    def plain_env(self):
        """BASE_ENV and the private home: the environment of a helper the test runs beside the
        program (program.py builds the program's own)."""
        return dict(BASE_ENV, **self.env)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def mkdir(self, *parts, mode=0o755):
        path = self.path(*parts)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        return path

    def log(self, name):
        """A log file in the workspace, opened for writing."""
        return open(self.path(name), "w")

    def tail(self, name, chars=2000):
        try:
            with open(self.path(name), errors="replace") as f:
                return f.read()[-chars:]
        except OSError:
            return ""

    def remove(self):
        if os.environ.get("QUORVEX_E2E_KEEP"):
            print(f"kept {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.remove()
