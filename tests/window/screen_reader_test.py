#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The window as a screen-reader user gets it: the real Orca, on a real accessibility bus, with
the program on a real display, driven by real input, and a table of steps, each an action and
what Orca must say for it. The same table runs on each display road:

  x11     the program under an Xvfb of its own (no window manager), real X input (xdotool)
  mutter  GNOME's compositor headless with XWayland, as a GNOME session runs it, the program a
          native Wayland client, real input through Mutter's remote desktop; Orca, the program
          and Mutter on one session bus, as in the session (Orca hears the keys through
          Mutter's keyboard monitor there); Debian 13 and later

  screen_reader_test.py PROGRAM VERSION RECTANGLES [ROAD]

PROGRAM is the quorvex program, VERSION the version its About panel shows, RECTANGLES
quorvex_widget_rectangles, which gives the window's caption and where each widget lies, ROAD
x11 (the default) or mutter; on mutter QUORVEX_APP_ID in the environment is the app id the
window must map with (ctest sets it from the build).

Everything runs privately and is stopped by its PID: the display (Xvfb, or Mutter with XWayland
and PipeWire under a user id of the test's own, which the mutter road needs root for), the
session and accessibility buses, Orca with a settings folder of its own, and the program; HOME
and the XDG folders point into a temporary folder, and the print server is one that does not
exist, so a print fails the same way everywhere. The whole test runs in a PID namespace of its
own, where Orca can neither see nor kill another process named orca (the user's own screen
reader, another run of this test).

Orca is heard live, utterance by utterance (see quorvex_e2e.orca). Each step acts, then waits
until the program has handled its input (the road's `settle`: on X11 the window manager's ping,
which Qt answers from its event loop after the input before it; under Mutter the client's Wayland
log holding every key, button and move sent to it), then for a call the program answers on the
bus, then until Orca has handled every event that reached it (Orca.settle); then what Orca said
from the step's start up to there is the step's, and the step is judged at once: `says` (at least
once), `once` (exactly once), `never`, and the bus's `check`. A phrase Orca never says fails its
step as soon as Orca is done with it, not after the patience; but Orca's own commands reach Orca
by the display's own way, not through the program, so their step waits for Orca's words. Only
then does the next step act. What the program announces a moment late reaches Orca before the
next step's own events, so the next step's window is looked at too: a `once` phrase heard again
there fails (unless the next step `may` say it, as Orca presents a panel again when the focus
enters it), and so does a `never` phrase before the next step's first expected utterance. A step
whose check fails or whose wait runs out ends the run: what follows it would start from an unknown
state. Orca's words differ between versions; where they do, a step accepts each version's (a
tuple of alternatives): Orca 43 says "OK push button", Orca 48 "OK button", and Orca 48 speaks
"notification" and the panel's name as two utterances.

Exit status: 0 passed, 1 failed, 77 skipped where a tool or package is missing (with CI=true it
fails instead)."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, become_root,  # noqa: E402
                         require_module, require_packages, require_tools, wait_until)
from quorvex_e2e import buses, namespace, stated, x11  # noqa: E402
from quorvex_e2e.display import WaylandDisplay, WaylandInput, X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.compositor import unused_user_id  # noqa: E402
from quorvex_e2e.orca import Orca  # noqa: E402

LOOPBACK = "Invalid IP address (Used for loopback test)"
CLASS_D = "Invalid IP address (Class D Address)"
CLASS_E = "Invalid IP address (Class E)"
NOTHING_TO_PRINT = "There is nothing to Print..."
NO_SERVER = "The print server is not running or cannot be reached. Nothing was printed."


# The pace of input on every road, the seconds from one key or pointer action to the next, as a
# person acts. Orca hears a key from the display server at once, but what the key did only once
# the program has handled it: keys sent with no pause (which no person types) have Orca speak the
# keys, then take in the program's events in one batch. The steps do not rest on the pace (a step
# that needs Orca to have presented a move before the next key waits for it); at a person's pace
# Orca's words on X11 and under Mutter can be set side by side.
PACE = 0.12


class Road:
    """What both roads share: the program on the road's display (quorvex_e2e.display), started
    by the harness's Program in its clean environment on the test's session bus, and driven in
    its input vocabulary at a person's pace, each action starting at least PACE after the one
    before it ended. `settle` returns once the program has handled the input sent before, as
    the display knows it."""

    _last = 0.0

    def __init__(self, table):
        self.table = table

    def pace(self):
        wait = self._last + PACE - time.monotonic()
        if wait > 0:
            time.sleep(wait)

    def acted(self):
        self._last = time.monotonic()

    def bring_up(self, path):
        """Starts the program and gives its window the keyboard; returns its process and its
        application on the bus."""
        self.program = Program(path, self.display, self.work, self.processes, self.table,
                               bus=self.session)
        self.program.start(refuse=self.refuse, **self.session_env())
        self.program.focus()
        self.mapped()
        return self.program.process, self.program.root

    def refuse(self):
        """Raises Failed while the window is waited for where it went wrong."""

    def session_env(self):
        """What the session tells its programs beside what the display needs."""
        return {}

    def mapped(self):
        """What the road checks of the window once it is up."""

    def keys(self, *names):
        """Each name as xdotool writes it: a key, or modifiers and a key joined by '+'."""
        for name in names:
            self.pace()
            self.program.keys(name)
            self.acted()

    def orca_keys(self, *names):
        """One of Orca's own commands: Orca takes it before the program (under Mutter its
        keyboard monitor keeps it from the program)."""
        self.keys(*names)

    def point(self, widget):
        # A move to where the pointer already is makes no motion.
        if self.program.pointer_at == widget:
            return
        self.pace()
        self.program.move_to(widget)
        self.acted()

    def click(self, widget):
        self.point(widget)
        self.pace()
        self.program.display.input.click()
        self.acted()

    def settle(self):
        self.program.settle()

    def stop(self):
        self.display.stop()


# The mutter road's user id for the compositor, picked before the PID namespace hides the
# processes that use ids.
TEST_UID = "QUORVEX_E2E_TEST_UID"


class X11Road(Road):
    """The program under an Xvfb of its own, which the test gives the keyboard (there is no
    window manager), and real X input; settled by the window manager's ping."""

    name = "x11"

    @staticmethod
    def require():
        require_tools("xvfb, xdotool, dbus, orca, at-spi2-core", "Xvfb", "xdotool",
                      "dbus-daemon", "orca", buses.BUS_LAUNCHER)

    def start(self, processes, work):
        """The display and both buses; returns the session bus's address."""
        self.processes, self.work = processes, work
        self.display = X11Display(processes, work).start()
        self.session = buses.start_buses(processes, work.plain_env())
        return self.session


class MutterRoad(Road):
    """GNOME's compositor as a GNOME session runs it: Mutter headless with XWayland, one
    session bus for Mutter, the accessibility bus, Orca and the program. The program is a
    native Wayland client (its Wayland log says where it mapped, see mutter.Mutter) and gets
    the compositor's keyboard focus when it maps; input goes through Mutter's remote desktop,
    whose devices are made before anything else starts; the program has handled its input once
    its Wayland log holds every key, button and move sent to it.
    Orca is started as in the session, with the X display (which it reads its keyboard map
    from), the Wayland display and XDG_SESSION_TYPE=wayland, which the program is given too."""

    name = "mutter"

    @staticmethod
    def require():
        from quorvex_e2e.mutter import Mutter
        require_tools(Mutter.PACKAGES, *Mutter.TOOLS)
        require_tools("xwayland, x11-utils, orca, at-spi2-core", "Xwayland", "xdpyinfo",
                      "orca", buses.BUS_LAUNCHER)
        require_packages("qt6-wayland", "libnss-wrapper")
        require_module("gi", "python3-gi")

    def start(self, processes, work):
        from quorvex_e2e.mutter import Mutter, MutterInput
        self.processes, self.work = processes, work
        self.mutter = Mutter(processes, work, int(os.environ[TEST_UID]))
        began = time.monotonic()
        self.mutter.start(xwayland=True)
        print(f"Mutter and XWayland answered after {time.monotonic() - began:.1f} s")
        self.display = WaylandDisplay(self.mutter, os.environ["QUORVEX_APP_ID"])
        # Mutter makes the remote desktop's keyboard and pointer at their first events. Those
        # events go before Orca and the program start: a key that Orca hears after the window
        # came up has it take the focus in silence, which it would otherwise present.
        device = self.mutter.input = MutterInput(self.mutter, self.mutter.client_log)
        for command in ("hold shift", "release shift", "move 0 0"):
            device.send(command)
        self.display.input = WaylandInput(device)
        self.session = self.mutter.bus_address
        os.environ.update(self.session_env(), DBUS_SESSION_BUS_ADDRESS=self.session,
                          WAYLAND_DISPLAY=self.mutter.wayland_display)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        buses.start_accessibility_bus(processes, self.session)
        return self.session

    def session_env(self):
        return {"DISPLAY": self.mutter.x11_display, "XAUTHORITY": self.mutter.xauthority,
                "XDG_SESSION_TYPE": "wayland"}

    def refuse(self):
        if x11.windows(name=self.table.caption):
            raise Failed("the window mapped on XWayland, not as a native Wayland client")

    def mapped(self):
        """The window mapped natively with its caption, and the program's seat has the remote
        desktop's keyboard and pointer."""
        window = self.program.window
        if window["shell"] != "xdg_shell" or window["name"] != self.table.caption:
            raise Failed(f"the window mapped as {window}, not natively with the caption "
                         f"{self.table.caption!r}")
        wait_until("the program's seat has a keyboard and a pointer", lambda: any(
            int(c) & 3 == 3 for c in self.mutter.client_log.events(
                r"wl_seat[#@]\d+\.capabilities\((\d+)\)")))
        self.program.locate()
        self.sent = len(self.mutter.client_log.events(self.DELIVERED))

    # This road settles the program without moving anything of its own, where Orca may hear
    # it: by the key, button and motion events its Wayland log records as delivered to it (a
    # move of the pointer onto the surface arrives as its enter), counted as they are sent.
    DELIVERED = r"wl_(?:keyboard[#@]\d+\.key|pointer[#@]\d+\.(?:button|motion|enter))\("

    def keys(self, *names, to_program=True):
        """Each press and release reaches the program, but for Orca's own commands
        (`to_program` false), which Orca's keyboard monitor takes before the program."""
        for name in names:
            self.pace()
            self.program.keys(name)
            if to_program:
                self.sent += 2 * len(name.split("+"))
            self.acted()

    def orca_keys(self, *names):
        self.keys(*names, to_program=False)

    def point(self, widget):
        if self.program.pointer_at != widget:
            super().point(widget)
            self.sent += 1

    def click(self, widget):
        super().click(widget)
        self.sent += 2

    def settle(self):
        """Returns once the program has dispatched every key, button and move sent to it (the
        client logs each event as it dispatches it); `play` then makes a call the program
        answers on the bus from its event loop, after the input before it."""
        wait_until("the program has been sent every key, button and move (its Wayland log)",
                   lambda: len(self.mutter.client_log.events(self.DELIVERED)) >= self.sent)


ROADS = {road.name: road for road in (X11Road, MutterRoad)}


class Step:
    """An action and what Orca must say for it: each of `says` (a phrase, or a tuple of
    phrases of which one will do) at least once, each of `once` exactly once, none of `never`;
    `may` are phrases of the step before that this one may say again; `check` returns None once
    the bus shows what the step wants, else what it shows instead. An action `to_orca` (one of
    Orca's own commands) reaches Orca by the display's own way, not through the program, so
    that the program's settling says nothing of it (under Mutter Orca's keyboard monitor hears
    it from the compositor): its step waits for what Orca says, within the patience."""

    def __init__(self, name, action, says=(), once=(), never=(), may=(), check=None,
                 to_orca=False):
        self.name, self.action, self.check, self.to_orca = name, action, check, to_orca
        self.says, self.once, self.never = list(says), list(once), list(never)
        self.may = list(may)
        self.awaited = self.says + self.once
        self.start = self.first = self.end = None
        self.seconds = 0.0
        self.problems = []


class ScreenReaderTest:
    def __init__(self, road, program, version, table, work, processes):
        self.road, self.program, self.table = road, program, table
        self.work, self.processes = work, processes
        self.caption = table.caption
        self.about_title = f"Quorvex Version {version}"

    # --- What the bus says ---------------------------------------------------------------

    def find(self, name, role):
        return self.accessible.find(self.app, name, role)

    def roles_fit(self):
        pyatspi = self.pyatspi
        frames = [a for a in self.accessible.descendants(self.app)
                  if a.getRole() == pyatspi.ROLE_FRAME]
        if [a.name for a in frames] != [self.caption]:
            return f"objects of role frame: {[a.name for a in frames]}, expected only the window"
        if not self.app[0].getState().contains(pyatspi.STATE_ACTIVE):
            return "the window lacks the active state"
        if not self.find("Subnet mask octet 1", pyatspi.ROLE_TEXT).getState().contains(
                pyatspi.STATE_READ_ONLY):
            return "sub1 is not read-only on the bus"
        if self.find("Display IP address", pyatspi.ROLE_PUSH_BUTTON).getState().contains(
                pyatspi.STATE_SENSITIVE):
            return "the disabled report button is sensitive on the bus"
        return None

    def hint_line_reads(self, expected):
        def check():
            said = self.accessible.text_of(self.accessible.hint_line(self.app))
            return (None if said == expected
                    else f"the hint line's text is '{said}', expected '{expected}'")
        return check

    def focus_is(self, expected):
        def check():
            holder = self.accessible.focused(self.app)
            return (None if holder == expected
                    else f"the focus is on '{holder}', expected '{expected}'")
        return check

    def report_has_six_subnets(self):
        report = self.accessible.text_of(self.find("Report", self.pyatspi.ROLE_TEXT))
        lines = [line for line in report.splitlines() if line.startswith("SubNet ")]
        return (None if len(lines) == 6
                else f"the report box holds {len(lines)} subnet lines, expected 6")

    # --- The table of steps --------------------------------------------------------------

    def back_to_ip1_and_type(self, *digits):
        """Shift+Tab from ip2 back to ip1, then the digits, which move the focus on to ip2
        again. Orca takes in the program's events in batches and presents a batch's last focus
        only: had the focus's move back not been handled before the digits' events came, the
        batch would end where it began, in ip2, and nothing would be said of it."""
        self.road.keys("shift+Tab")
        self.settle_program("Shift+Tab back to ip1")
        holder = self.accessible.focused(self.app)
        if holder != "IP address octet 1":
            raise Failed(f"Shift+Tab put the focus on {holder!r}, not back in ip1")
        self.orca.settle("Orca has handled the focus's move back to ip1")
        self.road.keys(*digits)

    def bring_up(self):
        self.program_process, self.app = self.road.bring_up(self.program)

    def steps(self):
        keys, click = self.road.keys, self.road.click
        tab_order = ["IP address octet 2", "IP address octet 3", "IP address octet 4",
                     "Subnet mask octet 1", "Subnet mask octet 2", "Subnet mask octet 3",
                     "Subnet mask octet 4", "Number of Networks", "Number of hosts / Network",
                     "Bits used for subnet", "Report", "Print IP Address", "About",
                     "IP address octet 1"]
        return [
            Step("Start: the window comes up, the focus in ip1", self.bring_up,
                 says=["IP address octet 1"], check=self.roles_fit),
            *[Step(f"Tab to '{name}'", lambda: keys("Tab"), says=[name]) for name in tab_order],
            Step("Type 127 into ip1", lambda: keys("1", "2", "7"), once=[LOOPBACK],
                 check=self.hint_line_reads(LOOPBACK)),
            Step("Type 192 into ip1", lambda: self.back_to_ip1_and_type("1", "9", "2"),
                 says=["IP address octet 2"]),
            Step("Type 230 into ip1", lambda: self.back_to_ip1_and_type("2", "3", "0"),
                 once=[CLASS_D]),
            Step("Type 240 into ip1", lambda: self.back_to_ip1_and_type("2", "4", "0"),
                 once=[CLASS_E]),
            Step("Point at ip1", lambda: self.road.point("ip1"), never=["notification"],
                 check=self.hint_line_reads(stated.hint("ip1"))),
            # One of Orca's own commands: the screen reader takes the key before the program.
            Step("Orca+KP_Enter: Orca reads the window's title",
                 lambda: self.road.orca_keys("Insert+KP_Enter"),
                 says=[self.caption], to_orca=True),
            Step("Click About", lambda: click("SSCommand4"),
                 says=[("notification About Quorvex", "notification | About Quorvex")],
                 once=[self.about_title, "Written by the Quorvex developers"],
                 check=self.focus_is("About")),
            Step("Tab to the About panel's OK", lambda: keys("Tab"),
                 says=[("OK push button", "OK button")],
                 may=[self.about_title, "Written by the Quorvex developers"]),
            Step("Space on OK", lambda: keys("space"), never=[self.about_title]),
            Step("Click Print with an empty box", lambda: click("SSCommand2"),
                 once=[NOTHING_TO_PRINT], check=self.focus_is("Print IP Address")),
            Step("Click its OK", lambda: click("SSCommand3"),
                 never=[NOTHING_TO_PRINT], check=self.focus_is("Print IP Address")),
            Step("Type x into the report box, click Print, no print server",
                 lambda: (click("txtList"), keys("x"), click("SSCommand2")),
                 once=[NO_SERVER], check=self.focus_is("Print IP Address")),
            # A second failure while its panel stands is a new message: it is presented again.
            Step("Click Print again while the panel stands", lambda: click("SSCommand2"),
                 once=[NO_SERVER], may=[NO_SERVER], check=self.focus_is("Print IP Address")),
            Step("Click its OK", lambda: click("printFailureOk"),
                 never=[NO_SERVER], check=self.focus_is("Print IP Address")),
            Step("Click ip1, type 192 168 1.",
                 lambda: (click("ip1"), keys("ctrl+a"),
                          keys("1", "9", "2", "1", "6", "8", "1", "period")),
                 says=["IP address octet 4"]),
            Step("Alt+B", lambda: keys("alt+b"), says=["Bits used for subnet", "slider"],
                 check=self.focus_is("Bits used for subnet")),
            Step("Right: 1 bit steps to 2", lambda: keys("Right"), says=["2"]),
            Step("Right: 3 bits", lambda: keys("Right"), says=["3"]),
            Step("Tab to 'Display IP address'", lambda: keys("Tab", "Tab", "Tab"),
                 says=["Display IP address"]),
            Step("Space on 'Display IP address'", lambda: keys("space"),
                 check=self.report_has_six_subnets),
        ]

    # --- The run -------------------------------------------------------------------------

    def play(self, step, start):
        """Acts, waits until the program has handled the action and Orca every event it
        brought, and judges the bus's check at once; returns where the step's utterances end.
        A check that fails, or a wait that runs out, is a problem of the step and sets
        `stopped`."""
        step.start = start
        step.stopped = False
        began = time.monotonic()
        try:
            step.action()
            if step.to_orca:
                wait_until(f"step '{step.name}': Orca says {step.awaited}", lambda: all(
                    self.orca.find(phrases, step.start) is not None for phrases in step.awaited))
            self.settle_program(f"step '{step.name}'")
        except Failed as failure:
            step.stopped = True
            step.problems.append(str(failure))
        except Exception as error:  # a missing object or a failed tool fails the step
            step.stopped = True
            step.problems.append(f"{type(error).__name__}: {error}")
        step.end = self.orca.settle(f"step '{step.name}': Orca has handled every event")
        if step.awaited:
            found = [self.orca.find(phrases, step.start) for phrases in step.awaited]
            found = [at for at in found if at is not None and at < step.end]
            step.first = min(found) if found else None
        if step.check and not step.stopped:
            try:
                problem = step.check()
            except Exception as error:  # an object the check reads is not on the bus
                problem = f"{type(error).__name__}: {error}"
            if problem:
                step.stopped = True
                step.problems.append(f"{problem}, once the program had handled the input")
        step.seconds = time.monotonic() - began
        return step.end

    def settle_program(self, what):
        """Returns once the program has handled the input sent so far (the road's settle) and
        answered a call on the bus: it sends what it tells Orca before that answer, so by then
        those events are on their way to Orca, ahead of the request that Orca.settle makes."""
        self.road.settle()
        try:
            self.app[0].queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        except Exception as error:
            raise Failed(f"{what}: the program does not answer on the bus ({error})")

    def run(self):
        session = self.road.start(self.processes, self.work)
        import pyatspi
        from quorvex_e2e import accessible
        self.pyatspi, self.accessible = pyatspi, accessible
        self.orca = Orca(self.processes, self.work)
        began = time.monotonic()
        self.orca.start(session)
        print(f"Orca listened after {time.monotonic() - began:.1f} s")
        self.program_process = None
        table = self.steps()
        self.steps_in_table = len(table)
        start = self.orca.settle()
        for number, step in enumerate(table, 1):
            start = self.play(step, start)
            print(f"played step {number} in {step.seconds:.1f} s", flush=True)
            if step.stopped:
                print(f"step {number} did not come to its state: the steps after it are not run")
                break
        # Orca first: ended after the program, it may sit in a call to the program that ended.
        self.orca.stop()
        if self.program_process is not None:
            self.processes.stop(self.program_process)
        self.road.stop()
        return self.judge(table)

    def judge(self, table):
        heard = self.orca.heard
        failed = 0
        table = [step for step in table if step.start is not None]
        for number, step in enumerate(table, 1):
            said = heard[step.start:step.end]
            transcript = " | ".join(said)
            after = table[number] if number < len(table) else None
            if after is not None:
                next_all = " | ".join(heard[after.start:after.end])
                ahead = after.first if after.first is not None else after.end
                next_ahead = " | ".join(heard[after.start:ahead])
                for phrase in step.once:
                    if phrase in next_all and phrase not in after.may:
                        step.problems.append(f"heard '{phrase}' again in the next step")
                for phrase in step.never:
                    if phrase.lower() in next_ahead.lower():
                        step.problems.append(f"did not expect '{phrase}' (heard as the next "
                                             "step began)")
            for phrases in step.says:
                alternatives = (phrases,) if isinstance(phrases, str) else phrases
                if not any(phrase in transcript for phrase in alternatives):
                    step.problems.append("expected " + " or ".join(f"'{p}'" for p in alternatives))
            for phrase in step.once:
                if transcript.count(phrase) != 1:
                    step.problems.append(f"expected '{phrase}' once, heard it "
                                         f"{transcript.count(phrase)} times")
            for phrase in step.never:
                if phrase.lower() in transcript.lower():
                    step.problems.append(f"did not expect '{phrase}'")
            verdict = "FAIL" if step.problems else "ok"
            failed += bool(step.problems)
            print(f"{number:2} {verdict:4} {step.name} ({step.seconds:.1f} s)")
            print(f"        Orca said: {transcript if transcript else '(nothing)'}")
            for problem in dict.fromkeys(step.problems):
                print(f"        {problem}")
        print(f"{len(table) - failed} of {len(table)} steps passed; the slowest took "
              f"{max(s.seconds for s in table):.1f} s")
        if len(table) < self.steps_in_table:
            failed += 1
            print(f"{self.steps_in_table - len(table)} steps not run")
        if failed:
            print(f"Orca ended with status {self.orca.process.returncode}; its standard error:")
            print(self.work.tail("orca.err", 4000))
            print("The end of Orca's debug file:")
            with open(self.orca.debug_file, errors="replace") as log:
                print("".join(log.readlines()[-60:]))
        return 1 if failed else 0


def main(program, version, rectangles, road="x11"):
    if road not in ROADS:
        sys.exit(f"unknown road {road!r} ({', '.join(ROADS)})")
    kind = ROADS[road]
    if kind is MutterRoad:
        become_root()
    kind.require()
    require_module("pyatspi", "python3-pyatspi")
    if not os.access(program, os.X_OK):
        print(f"FAILED: no program at {program}")
        return 1
    if kind is MutterRoad and TEST_UID not in os.environ:
        os.environ[TEST_UID] = str(unused_user_id())
    namespace.enter_pid_namespace()
    table = WidgetTable(rectangles)
    began = time.monotonic()
    with Workspace(f"orca-{road}") as work, Processes() as processes:
        os.environ.update(work.env, CUPS_SERVER=work.path("no-print-server"))
        os.environ.pop("QT_QPA_PLATFORM", None)
        try:
            status = ScreenReaderTest(kind(table), program, version, table, work,
                                      processes).run()
        except Failed as failure:
            print(f"FAILED: {failure}")
            status = 1
    print(f"The screen-reader steps took {time.monotonic() - began:.0f} s on the {road} road")
    return status


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
