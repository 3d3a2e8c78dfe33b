#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Drives the window with real X input while Orca listens, then checks what Orca said.

Usage: screen_reader_steps.py PROGRAM WORKDIR VERSION CAPTION

VERSION is the version the About panel shows, CAPTION the window's caption (from the widget table).

Runs under screen_reader_test.sh, which provides the X server (DISPLAY), the session bus
(DBUS_SESSION_BUS_ADDRESS), the accessibility bus and a PID namespace of the test's own. This script
starts Orca with a debug file, waits until Orca listens, starts the program, and walks a table of
steps, each an action and what Orca must say while it runs. Orca writes every utterance to its
debug file with a time stamp, but buffers the file, so Orca is ended first and each utterance is
then given to the step whose time window holds its stamp. A step fails with what Orca said instead.

Orca's words differ between versions; where they do, a step accepts each version's words (a tuple
of alternatives): Orca 43 says "OK push button", Orca 48 "OK button", and Orca 48 speaks
"notification" and the panel's name as two utterances.
"""

import datetime
import json
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

# An utterance's closing quote may be followed by the voice Orca would use, written as a dict;
# Orca 51 spreads that dict over several lines, so only its start is on the utterance's line.
VOICE = re.compile(r"^(.*?)'\s?(\{.*)?$")

PROGRAM, WORK, VERSION, CAPTION = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
ABOUT_TITLE = f"Quorvex Version {VERSION}"
# How many times the usual time Orca gets for each step: more where two screen readers run at
# once (screen_reader_neighbours_test.sh), where each fell more than a second behind and then
# dropped notifications that later events made stale.
PATIENCE = float(os.environ.get("QUORVEX_ORCA_PATIENCE", "1"))
SETTLE = 1.0 * PATIENCE  # seconds Orca gets to present a step
TYPING_SETTLE = 2.0 * PATIENCE  # ... and a step of typing that moves the focus or refuses an octet
LOOPBACK = "Invalid IP address (Used for loopback test)"
CLASS_D = "Invalid IP address (Class D Address)"
CLASS_E = "Invalid IP address (Class E)"
NOTHING_TO_PRINT = "There is nothing to Print..."
NO_SERVER = "The print server is not running or cannot be reached. Nothing was printed."


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def keys(*names):
    run("xdotool", "key", "--delay", "120", *names)


def stop(process):
    """Ends a process started here, by its PID, and waits for it."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_until(what, test, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = test()
        except Exception:  # the bus may not answer while an application starts
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAILED: {what} within {seconds:.0f} s")


# --- What the accessibility bus says -------------------------------------------------------------

def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == CAPTION:
                return app
    return None


def descendants(root):
    return pyatspi.utils.findAllDescendants(root, lambda _: True)


def find(name, role):
    for accessible in descendants(APP):
        if accessible.name == name and accessible.getRole() == role:
            return accessible
    raise AssertionError(f"no {pyatspi.Role(role)} named '{name}' on the bus")


def hint_line():
    lines = [a for a in descendants(APP) if a.getRole() == pyatspi.ROLE_STATUS_BAR]
    if len(lines) != 1:
        raise AssertionError(f"{len(lines)} status bars on the bus, expected the hint line alone")
    return lines[0]


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def focused():
    for accessible in descendants(APP):
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible.name
    return None


def click(name, role):
    component = find(name, role).queryComponent()
    x, y, width, height = component.getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")


# --- Checks on what the bus holds, run at the end of a step ---------------------------------------

def roles_fit():
    frames = [a for a in descendants(APP) if a.getRole() == pyatspi.ROLE_FRAME]
    if [a.name for a in frames] != [CAPTION]:
        return f"objects of role frame: {[a.name for a in frames]}, expected only the window"
    if not APP[0].getState().contains(pyatspi.STATE_ACTIVE):
        return "the window lacks the active state"
    if not find("Subnet mask octet 1", pyatspi.ROLE_TEXT).getState().contains(
            pyatspi.STATE_READ_ONLY):
        return "sub1 is not read-only on the bus"
    if find("Display IP address", pyatspi.ROLE_PUSH_BUTTON).getState().contains(
            pyatspi.STATE_SENSITIVE):
        return "the disabled report button is sensitive on the bus"
    return None


def hint_line_reads(expected):
    def check():
        said = text_of(hint_line())
        return None if said == expected else f"the hint line's text is '{said}', expected '{expected}'"
    return check


def focus_is(expected):
    def check():
        holder = focused()
        return None if holder == expected else f"the focus is on '{holder}', expected '{expected}'"
    return check


def report_has_six_subnets():
    report = text_of(find("Report", pyatspi.ROLE_TEXT))
    lines = [line for line in report.splitlines() if line.startswith("SubNet ")]
    return None if len(lines) == 6 else f"the report box holds {len(lines)} subnet lines, expected 6"


# --- The table of steps ---------------------------------------------------------------------------

class Step:
    """An action and what Orca must say while it runs: each of `says` (a phrase, or a tuple of
    phrases of which one will do), each of `once` exactly once, none of `never`."""

    def __init__(self, name, action, says=(), once=(), never=(), check=None, settle=SETTLE):
        self.name, self.action, self.settle = name, action, settle
        self.says, self.once, self.never, self.check = says, once, never, check
        self.start = self.end = None
        self.heard = []
        self.problems = []


def tab_step(name):
    return Step(f"Tab to '{name}'", lambda: keys("Tab"), says=[name])


def steps():
    window_id = {}

    def start():
        window_id["id"] = wait_until("the window mapped", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Quorvex"],
            capture_output=True, text=True).stdout.split())[0]
        run("xdotool", "windowfocus", "--sync", window_id["id"])

    tab_order = ["IP address octet 2", "IP address octet 3", "IP address octet 4",
                 "Subnet mask octet 1", "Subnet mask octet 2", "Subnet mask octet 3",
                 "Subnet mask octet 4", "Number of Networks", "Number of hosts / Network",
                 "Bits used for subnet", "Report", "Print IP Address", "About",
                 "IP address octet 1"]
    return [
        Step("Start: the focus is in ip1", start, says=["IP address octet 1"], check=roles_fit,
             settle=2.5 * PATIENCE),
        *[tab_step(name) for name in tab_order],
        Step("Type 127 into ip1", lambda: keys("1", "2", "7"), once=[LOOPBACK],
             check=hint_line_reads(LOOPBACK)),
        # Two steps, so that Orca has caught up with the first before the second: Orca 48 drops
        # queued events that a later one of the same kind makes stale. Typing that moves the focus
        # or refuses an octet gives Orca several events at once; with two tests running at once
        # (screen_reader_neighbours_test.sh) it took more than a second to present them.
        Step("Type 192 into ip1", lambda: keys("shift+Tab", "1", "9", "2"),
             says=["IP address octet 2"], settle=TYPING_SETTLE),
        Step("Type 230 into ip1", lambda: keys("shift+Tab", "2", "3", "0"), once=[CLASS_D],
             settle=TYPING_SETTLE),
        Step("Type 240 into ip1", lambda: keys("shift+Tab", "2", "4", "0"), once=[CLASS_E],
             settle=TYPING_SETTLE),
        Step("Point at ip1", lambda: run("xdotool", "mousemove", "--sync", *pointer_at_ip1()),
             never=["notification"], check=hint_line_reads("Enter IP address here.")),
        Step("Click About", lambda: click("About", pyatspi.ROLE_PUSH_BUTTON),
             says=[("notification About Quorvex", "notification | About Quorvex")],
             once=[ABOUT_TITLE, "Written by the Quorvex developers"],
             check=focus_is("About")),
        Step("Tab to the About panel's OK", lambda: keys("Tab"),
             says=[("OK push button", "OK button")]),
        Step("Space on OK", lambda: keys("space"), never=[ABOUT_TITLE]),
        Step("Click Print with an empty box",
             lambda: click("Print IP Address", pyatspi.ROLE_PUSH_BUTTON), once=[NOTHING_TO_PRINT],
             check=focus_is("Print IP Address")),
        Step("Click its OK", lambda: click("OK", pyatspi.ROLE_PUSH_BUTTON),
             never=[NOTHING_TO_PRINT], check=focus_is("Print IP Address")),
        Step("Type x into the report box, click Print, no print server",
             lambda: (click("Report", pyatspi.ROLE_TEXT), keys("x"),
                      click("Print IP Address", pyatspi.ROLE_PUSH_BUTTON)),
             once=[NO_SERVER], check=focus_is("Print IP Address")),
        Step("Click Print again while the panel stands",
             lambda: click("Print IP Address", pyatspi.ROLE_PUSH_BUTTON),
             once=[NO_SERVER], check=focus_is("Print IP Address")),
        Step("Click its OK", lambda: click("OK", pyatspi.ROLE_PUSH_BUTTON), never=[NO_SERVER],
             check=focus_is("Print IP Address")),
        Step("Click ip1, type 192 168 1.",
             lambda: (click("IP address octet 1", pyatspi.ROLE_TEXT), keys("ctrl+a"),
                      keys("1", "9", "2", "1", "6", "8", "1", "period")),
             says=["IP address octet 4"], settle=TYPING_SETTLE),
        Step("Alt+B", lambda: keys("alt+b"), says=["Bits used for subnet", "slider"],
             check=focus_is("Bits used for subnet")),
        Step("Right: 1 bit steps to 2", lambda: keys("Right"), says=["2"]),
        Step("Right: 3 bits", lambda: keys("Right"), says=["3"]),
        Step("Tab to 'Display IP address'", lambda: keys("Tab", "Tab", "Tab"),
             says=["Display IP address"]),
        Step("Space on 'Display IP address'", lambda: keys("space"),
             check=report_has_six_subnets),
    ]


def pointer_at_ip1():
    x, y, width, height = find("IP address octet 1", pyatspi.ROLE_TEXT).queryComponent() \
        .getExtents(pyatspi.DESKTOP_COORDS)
    return str(x + width // 2), str(y + height // 2)


# --- Orca's debug file ----------------------------------------------------------------------------

def write_orca_settings(folder):
    # Speech on, for Orca 48 presents a notification only while speech is on; no speech server, so
    # every utterance reaches the debug file and nothing is heard or started. No braille.
    quiet = {"enableSpeech": True, "speechServerFactory": "", "enableBraille": False}
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "user-settings.conf"), "w") as settings:
        json.dump({"general": dict(quiet),
                   "profiles": {"default": dict(quiet, profile=["Default", "default"])},
                   "pronunciations": {}, "keybindings": {}}, settings)


def utterances(debug_file, day):
    """(time, text) of every SPEECH OUTPUT line of Orca's debug file.

    The stamps hold the time of day only: one earlier than the line before it means the run
    went past midnight."""
    heard = []
    with open(debug_file, errors="replace") as log:
        for line in log:
            stamp, sep, rest = line.partition(" - SPEECH OUTPUT: '")
            if not sep:
                continue
            try:
                clock = datetime.datetime.strptime(stamp.strip(), "%H:%M:%S.%f").time()
            except ValueError:
                continue
            match = VOICE.match(rest.rstrip("\n"))
            said = match.group(1) if match else rest.rstrip("\n")
            when = datetime.datetime.combine(day, clock)
            if heard and when < heard[-1][0] - datetime.timedelta(hours=1):
                day += datetime.timedelta(days=1)
                when = datetime.datetime.combine(day, clock)
            heard.append((when, said))
    return heard


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


# The events Orca must hear before the first step: focus changes, panels shown, the window.
ORCA_HEARS = {"Object:StateChanged:Focused", "Object:StateChanged:Showing", "Window:Activate:"}


def orca_listening(bus, orca):
    """Whether Orca has told the accessibility registry of the events it listens to.

    The registry lists each listener with the bus name that registered it; only names that belong
    to the Orca started here count."""
    registered = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                               "org.a11y.atspi.Registry", "GetRegisteredEvents", None,
                               GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE, 5000,
                               None).unpack()[0]
    heard = set()
    for name, event in registered:
        pid = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                            GLib.Variant("(s)", (name,)), GLib.VariantType("(u)"),
                            Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        if pid == orca.pid:
            heard.add(event)
    if orca.poll() is not None:
        raise SystemExit(f"FAILED: Orca ended at start with status {orca.returncode}")
    return ORCA_HEARS <= heard


def main():
    global APP
    orca_dir = os.path.join(WORK, "orca")
    debug_file = os.path.join(WORK, "orca-debug.txt")
    write_orca_settings(orca_dir)
    # No --replace: with it Orca kills every other process named orca of this user. The test runs
    # in a PID namespace of its own, where this Orca is the only one.
    orca = subprocess.Popen(["orca", "-u", orca_dir, "--debug-file", debug_file],
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(WORK, "orca.err"), "w"))
    program = None
    day = datetime.date.today()
    table = steps()
    try:
        bus = accessibility_bus()
        waited = time.monotonic()
        wait_until("Orca listening on the accessibility bus", lambda: orca_listening(bus, orca))
        print(f"Orca listened after {time.monotonic() - waited:.1f} s")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("AT_SPI_BUS_ADDRESS", None)  # Qt 6.4 joins that bus but exports nothing
        env.pop("QT_QPA_PLATFORM", None)
        program = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        APP = wait_until("the program on the accessibility bus", application)
        for step in table:
            step.start = datetime.datetime.now()
            try:
                step.action()
                time.sleep(step.settle)
                if step.check and (problem := step.check()):
                    step.problems.append(problem)
            except Exception as error:  # a missing object or a failed tool fails the step
                step.problems.append(f"{type(error).__name__}: {error}")
            step.end = datetime.datetime.now()
    finally:
        if program is not None:
            stop(program)
        stop(orca)  # only now is the debug file complete

    for at, said in utterances(debug_file, day):
        for step in table:
            if step.start and step.start <= at < step.end:
                step.heard.append(said)
    failed = 0
    for number, step in enumerate(table, 1):
        transcript = " | ".join(step.heard)
        for phrases in step.says:
            if isinstance(phrases, str):
                phrases = (phrases,)
            if not any(phrase in transcript for phrase in phrases):
                step.problems.append("expected " + " or ".join(f"'{p}'" for p in phrases))
        for phrase in step.once:
            if transcript.count(phrase) != 1:
                step.problems.append(f"expected '{phrase}' once, heard it "
                                     f"{transcript.count(phrase)} times")
        for phrase in step.never:
            if phrase.lower() in transcript.lower():
                step.problems.append(f"did not expect '{phrase}'")
        verdict = "FAIL" if step.problems else "ok"
        failed += bool(step.problems)
        print(f"{number:2} {verdict:4} {step.name}")
        print(f"        Orca said: {transcript if transcript else '(nothing)'}")
        for problem in step.problems:
            print(f"        {problem}")
    print(f"{len(table) - failed} of {len(table)} steps passed")
    if failed:
        # What Orca itself reported, for a failure that lies with it: how it ended, its errors and
        # the end of its debug file.
        print(f"Orca ended with status {orca.returncode}; its standard error:")
        with open(os.path.join(WORK, "orca.err"), errors="replace") as errors:
            print(errors.read()[-4000:])
        print("The end of Orca's debug file:")
        with open(debug_file, errors="replace") as log:
            print("".join(log.readlines()[-60:]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
