# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The screen reader Orca, run by a test and heard as it speaks.

Orca runs on the test's session bus with a settings folder of its own: speech on (Orca 48
presents a notification only while speech is on) with no speech server, so that every utterance
reaches its debug file and nothing is heard or started; braille off. Orca writes each utterance
to the debug file with a time stamp ("HH:MM:SS.micro - SPEECH OUTPUT: '...'"). Orca 43 opens that
file block-buffered, so what it said would reach the file only in blocks of kilobytes; this Orca
alone gets a sitecustomize on its PYTHONPATH that opens the debug file line-buffered, and the
test reads each utterance as it is written.

Orca handles the program's events one after another on its main loop, each with many calls back
to the program over the bus, so on a busy machine, or with two at once, it speaks a second or two
after the program acted. To know that Orca has said all it will say about what happened so far,
the same sitecustomize gives this Orca one more thing: on a request over a pipe it answers, from
the lowest priority of its main loop, with how far its debug file is written. The main loop runs
that only once nothing else is ready, so when the answer comes every event that had reached Orca
has been handled and its words are in the file (`settle`).

Orca looks for other processes named orca of the same user: it refuses to start beside one and
with --replace kills them all. A test that runs Orca does so in a PID namespace of its own (see
namespace.enter_pid_namespace), where this Orca is the only one, and never passes --replace."""
import json
import os
import re
import select
import subprocess

from .patience import Failed, wait_until

# An utterance's closing quote may be followed by the voice Orca would use, written as a dict;
# Orca 51 spreads that dict over several lines, so only its start is on the utterance's line.
VOICE = re.compile(r"^(.*?)'\s?(\{.*)?$")
MARK = " - SPEECH OUTPUT: '"

# Loaded by the Orca process alone (through PYTHONPATH): the debug file that Orca opens for
# writing is opened line-buffered instead, whoever opens it and however. Debian's own
# sitecustomize is run after it, as it would have been.
SITECUSTOMIZE = '''\
import builtins
import os
import sys

_debug_file = os.environ.pop("QUORVEX_ORCA_DEBUG_FILE", None)
_settle_fds = os.environ.pop("QUORVEX_ORCA_SETTLE_FDS", None)
if _debug_file:
    _open = builtins.open

    def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
        if file == _debug_file and "w" in mode and buffering == -1:
            buffering = 1
        return _open(file, mode, buffering, *args, **kwargs)

    builtins.open = _line_buffered

if _debug_file and _settle_fds:
    from gi.repository import GLib

    _requests, _answers = (int(fd) for fd in _settle_fds.split(","))

    def _answer():
        os.write(_answers, b"%d\\n" % os.path.getsize(_debug_file))
        return False

    def _request(fd, condition):
        if not os.read(fd, 64):
            return False
        GLib.idle_add(_answer, priority=GLib.PRIORITY_LOW)
        return True

    GLib.io_add_watch(_requests, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, _request)

_here = os.path.dirname(os.path.abspath(__file__))
for _folder in sys.path:
    _candidate = os.path.join(_folder or ".", "sitecustomize.py")
    if os.path.abspath(_folder or ".") != _here and os.path.exists(_candidate):
        with open(_candidate) as _system:
            exec(compile(_system.read(), _candidate, "exec"),
                 {"__name__": "sitecustomize", "__file__": _candidate})
        break
'''

# The events Orca must have registered for before a test may act: focus changes, objects shown,
# windows activated.
LISTENS_TO = {"Object:StateChanged:Focused", "Object:StateChanged:Showing", "Window:Activate:"}


class Orca:
    """`start` runs Orca and waits until it listens on the accessibility bus; `heard` is every
    utterance so far, in the order spoken, read live (`read` takes in what is new);
    `settle()` waits until Orca has handled every event that reached it and returns the index
    up to which it spoke of them; `find(phrases, since)` where a phrase was first heard;
    `stop` ends Orca by its PID."""

    def __init__(self, processes, workspace):
        self.processes, self.workspace = processes, workspace
        self.settings = workspace.mkdir("orca")
        self.debug_file = workspace.path("orca-debug.txt")
        self.site = workspace.mkdir("orca-site")
        self.heard = []
        self._ends = []  # where in the debug file each utterance's line ends
        self._offset = 0
        self._partial = b""
        self.process = None

    def _write_settings(self):
        quiet = {"enableSpeech": True, "speechServerFactory": "", "enableBraille": False}
        with open(os.path.join(self.settings, "user-settings.conf"), "w") as f:
            json.dump({"general": dict(quiet),
                       "profiles": {"default": dict(quiet, profile=["Default", "default"])},
                       "pronunciations": {}, "keybindings": {}}, f)
        with open(os.path.join(self.site, "sitecustomize.py"), "w") as f:
            f.write(SITECUSTOMIZE)

    def start(self, session_address):
        self._write_settings()
        requests_read, self._requests = os.pipe()
        self._answers, answers_write = os.pipe()
        env = dict(os.environ, QUORVEX_ORCA_DEBUG_FILE=self.debug_file,
                   QUORVEX_ORCA_SETTLE_FDS=f"{requests_read},{answers_write}",
                   PYTHONPATH=self.site + (":" + os.environ["PYTHONPATH"]
                                           if os.environ.get("PYTHONPATH") else ""))
        self.process = self.processes.start(
            "orca", ["orca", "-u", self.settings, "--debug-file", self.debug_file], env=env,
            stdout=subprocess.DEVNULL, stderr=self.workspace.log("orca.err"),
            pass_fds=(requests_read, answers_write))
        os.close(requests_read)
        os.close(answers_write)
        self._answered = b""
        self.bus = _accessibility_connection()
        wait_until("Orca listening on the accessibility bus", self._listening)

    def _listening(self):
        if self.process.poll() is not None:
            raise Failed(f"Orca ended at start with status {self.process.returncode}: "
                         + self.workspace.tail("orca.err"))
        return LISTENS_TO <= _registered_events(self.bus, self.process.pid)

    def read(self):
        """Takes in the utterances written since the last call; returns how many there are."""
        try:
            with open(self.debug_file, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return len(self.heard)
        self._offset += len(data)
        end = self._offset - len(self._partial) - len(data)
        *lines, self._partial = (self._partial + data).split(b"\n")
        for raw in lines:
            end += len(raw) + 1
            line = raw.decode("utf-8", errors="replace")
            _, sep, rest = line.partition(MARK)
            if sep:
                match = VOICE.match(rest)
                self.heard.append(match.group(1) if match else rest)
                self._ends.append(end)
        return len(self.heard)

    def settle(self, what="Orca has handled every event so far"):
        """Waits until Orca has handled every event that reached it and written what it said
        about them; returns how many utterances there are up to that point."""
        os.write(self._requests, b"?\n")

        def answered():
            if self.process.poll() is not None:
                raise Failed(f"Orca ended with status {self.process.returncode}")
            ready, _, _ = select.select([self._answers], [], [], 0.05)
            if ready:
                self._answered += os.read(self._answers, 64)
            return b"\n" in self._answered
        wait_until(what, answered, every=0)
        line, self._answered = self._answered.split(b"\n", 1)
        written = int(line)
        self.read()
        return sum(1 for end in self._ends if end <= written)

    def find(self, phrases, since=0):
        """The index of the utterance where the earliest of `phrases` (a phrase, or a tuple of
        which one will do; a phrase may span utterances, joined by " | ") begins, at or after
        `since`, or None."""
        self.read()
        alternatives = (phrases,) if isinstance(phrases, str) else phrases
        joined, starts = "", []
        for utterance in self.heard[since:]:
            starts.append(len(joined))
            joined += utterance + " | "
        found = [joined.find(p) for p in alternatives]
        found = [at for at in found if at >= 0]
        if not found:
            return None
        at = min(found)
        index = max(i for i, s in enumerate(starts) if s <= at)
        return since + index

    def stop(self):
        if self.process is not None:
            self.processes.stop(self.process)
            self.read()


def _accessibility_connection():
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1,
                                None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def _registered_events(bus, pid):
    """The events that the process `pid` has told the accessibility registry it listens to."""
    from gi.repository import Gio, GLib
    registered = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                               "org.a11y.atspi.Registry", "GetRegisteredEvents", None,
                               GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE, -1,
                               None).unpack()[0]
    events = set()
    for name, event in registered:
        owner = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                              GLib.Variant("(s)", (name,)), GLib.VariantType("(u)"),
                              Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        if owner == pid:
            events.add(event)
    return events
