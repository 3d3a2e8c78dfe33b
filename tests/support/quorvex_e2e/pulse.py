# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A private sound server: PulseAudio with a null sink, on a socket of the test's own, logging
each stream it plays."""
import os
import re
import subprocess

from .patience import wait_until


class SoundServer:
    """`start` runs it (under `as_user`, an argv prefix such as setpriv's, since PulseAudio
    refuses root) and waits until it answers; `server` is the PULSE_SERVER of its clients;
    `bells_played` counts the streams of the sound theme's bell it has played."""

    def __init__(self, processes, workspace, uid=None, as_user=()):
        self.processes, self.workspace, self.as_user = processes, workspace, list(as_user)
        self.runtime = workspace.mkdir("pulse")
        if uid is not None:
            os.chown(self.runtime, uid, uid)
        self.socket = os.path.join(self.runtime, "native")
        self.server = f"unix:{self.socket}"
        self.log = workspace.path("pulse.log")

    def start(self):
        config = self.workspace.path("pulse.pa")
        with open(config, "w") as f:
            f.write("load-module module-null-sink sink_name=quorvex_test\n"
                    f"load-module module-native-protocol-unix socket={self.socket} "
                    "auth-anonymous=1\n")
        log = open(self.log, "w")
        self.process = self.processes.start(
            "sound server", self.as_user + [
                "pulseaudio", "-n", "-F", config, "--daemonize=no", "--exit-idle-time=-1",
                "--use-pid-file=no", "--log-target=stderr", "--disallow-exit", "-v"],
            env={"PATH": "/usr/bin:/bin", "HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime},
            stdout=log, stderr=log)
        env = dict(os.environ, PULSE_SERVER=self.server)
        wait_until("the sound server answers", lambda: subprocess.run(
            ["pactl", "info"], env=env, capture_output=True).returncode == 0)

    def bells_played(self):
        """How many streams of the sound theme's bell event it has played: its log at the info
        level lists each new stream with its properties."""
        with open(self.log, errors="replace") as f:
            streams = re.split(r"Created input \d+ ", f.read())[1:]
        return sum(1 for stream in streams
                   if re.search(r'event\.id = "bell"', stream)
                   and re.search(r'media\.filename = ".*/bell\.oga"', stream))

    def streams_of(self, application):
        """How many streams it has played for the program named `application` (a compositor
        playing its own bell names itself)."""
        with open(self.log, errors="replace") as f:
            streams = re.split(r"Created input \d+ ", f.read())[1:]
        return sum(1 for stream in streams
                   if re.search(r'application\.name = "%s"' % re.escape(application), stream))
