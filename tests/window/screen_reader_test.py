#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The window as a screen-reader user gets it: the real Orca, on a real accessibility bus, with
the program under a real X server, driven by real X input, and a table of steps, each an action
and what Orca must say for it.

  screen_reader_test.py PROGRAM VERSION RECTANGLES

PROGRAM is the quorvex program, VERSION the version its About panel shows, RECTANGLES
quorvex_widget_rectangles, which gives the window's caption.

Everything runs privately and is stopped by its PID: an Xvfb of its own, the session and
accessibility buses, Orca with a settings folder of its own, and the program; HOME and the XDG
folders point into a temporary folder, and the print server is one that does not exist, so a
print fails the same way everywhere. The whole test runs in a PID namespace of its own, where
Orca can neither see nor kill another process named orca (the user's own screen reader, another
run of this test).

Orca is heard live, utterance by utterance (see quorvex_e2e.orca). Each step acts, then waits
until Orca has said what the step expects (`says`, and `once`) and until the bus shows what its
`check` wants, and then until Orca has handled every event that reached it (Orca.settle): what
Orca said from the step's start up to there is the step's, and `once` (exactly once) and `never`
are judged over it. Only then does the next step act. What the program announces a moment late
reaches Orca before the next step's own events, so the next step's window is looked at too: a
`once` phrase heard again there fails (unless the next step `may` say it, as Orca presents a
panel again when the focus enters it), and so does a `never` phrase before the next step's first
expected utterance. A step whose wait runs out ends the run: what follows it would start from an
unknown state. Orca's words differ between versions;
where they do, a step accepts each version's (a tuple of alternatives): Orca 43 says "OK push
button", Orca 48 "OK button", and Orca 48 speaks "notification" and the panel's name as two
utterances.

Exit status: 0 passed, 1 failed, 77 skipped where a tool or package is missing (with CI=true it
fails instead)."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_module,  # noqa: E402
                         require_tools, wait_until)
from quorvex_e2e import buses, namespace, x11  # noqa: E402
from quorvex_e2e.orca import Orca  # noqa: E402

LOOPBACK = "Invalid IP address (Used for loopback test)"
CLASS_D = "Invalid IP address (Class D Address)"
CLASS_E = "Invalid IP address (Class E)"
NOTHING_TO_PRINT = "There is nothing to Print..."
NO_SERVER = "The print server is not running or cannot be reached. Nothing was printed."


def keys(*names):
    x11.xdotool("key", "--delay", "120", *names)


class Step:
    """An action and what Orca must say for it: each of `says` (a phrase, or a tuple of
    phrases of which one will do) at least once, each of `once` exactly once, none of `never`;
    `may` are phrases of the step before that this one may say again; `check` returns None once
    the bus shows what the step wants, else what it shows instead."""

    def __init__(self, name, action, says=(), once=(), never=(), may=(), check=None):
        self.name, self.action, self.check = name, action, check
        self.says, self.once, self.never = list(says), list(once), list(never)
        self.may = list(may)
        self.awaited = self.says + self.once
        self.start = self.first = self.end = None
        self.seconds = 0.0
        self.problems = []


class ScreenReaderTest:
    def __init__(self, program, version, table, work, processes):
        self.program, self.table, self.work, self.processes = program, table, work, processes
        self.caption = table.caption
        self.about_title = f"Quorvex Version {version}"

    # --- What the bus says ---------------------------------------------------------------

    def find(self, name, role):
        return self.accessible.find(self.app, name, role)

    def click(self, name, role):
        x, y = self.accessible.centre(self.find(name, role))
        x11.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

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
            return None if said == expected else f"the hint line's text is '{said}', expected '{expected}'"
        return check

    def focus_is(self, expected):
        def check():
            holder = self.accessible.focused(self.app)
            return None if holder == expected else f"the focus is on '{holder}', expected '{expected}'"
        return check

    def report_has_six_subnets(self):
        report = self.accessible.text_of(self.find("Report", self.pyatspi.ROLE_TEXT))
        lines = [line for line in report.splitlines() if line.startswith("SubNet ")]
        return None if len(lines) == 6 else f"the report box holds {len(lines)} subnet lines, expected 6"

    def pointer_at_ip1(self):
        x, y = self.accessible.centre(self.find("IP address octet 1", self.pyatspi.ROLE_TEXT))
        x11.xdotool("mousemove", "--sync", str(x), str(y))

    # --- The table of steps --------------------------------------------------------------

    def steps(self):
        pyatspi = self.pyatspi
        tab_order = ["IP address octet 2", "IP address octet 3", "IP address octet 4",
                     "Subnet mask octet 1", "Subnet mask octet 2", "Subnet mask octet 3",
                     "Subnet mask octet 4", "Number of Networks", "Number of hosts / Network",
                     "Bits used for subnet", "Report", "Print IP Address", "About",
                     "IP address octet 1"]
        return [
            Step("Start: the focus is in ip1", lambda: x11.focus(self.window),
                 says=["IP address octet 1"], check=self.roles_fit),
            *[Step(f"Tab to '{name}'", lambda: keys("Tab"), says=[name]) for name in tab_order],
            Step("Type 127 into ip1", lambda: keys("1", "2", "7"), once=[LOOPBACK],
                 check=self.hint_line_reads(LOOPBACK)),
            Step("Type 192 into ip1", lambda: keys("shift+Tab", "1", "9", "2"),
                 says=["IP address octet 2"]),
            Step("Type 230 into ip1", lambda: keys("shift+Tab", "2", "3", "0"), once=[CLASS_D]),
            Step("Type 240 into ip1", lambda: keys("shift+Tab", "2", "4", "0"), once=[CLASS_E]),
            Step("Point at ip1", self.pointer_at_ip1, never=["notification"],
                 check=self.hint_line_reads("Enter IP address here.")),
            Step("Click About", lambda: self.click("About", pyatspi.ROLE_PUSH_BUTTON),
                 says=[("notification About Quorvex", "notification | About Quorvex")],
                 once=[self.about_title, "Written by the Quorvex developers"],
                 check=self.focus_is("About")),
            Step("Tab to the About panel's OK", lambda: keys("Tab"),
                 says=[("OK push button", "OK button")],
                 may=[self.about_title, "Written by the Quorvex developers"]),
            Step("Space on OK", lambda: keys("space"), never=[self.about_title]),
            Step("Click Print with an empty box",
                 lambda: self.click("Print IP Address", pyatspi.ROLE_PUSH_BUTTON),
                 once=[NOTHING_TO_PRINT], check=self.focus_is("Print IP Address")),
            Step("Click its OK", lambda: self.click("OK", pyatspi.ROLE_PUSH_BUTTON),
                 never=[NOTHING_TO_PRINT], check=self.focus_is("Print IP Address")),
            Step("Type x into the report box, click Print, no print server",
                 lambda: (self.click("Report", pyatspi.ROLE_TEXT), keys("x"),
                          self.click("Print IP Address", pyatspi.ROLE_PUSH_BUTTON)),
                 once=[NO_SERVER], check=self.focus_is("Print IP Address")),
            # A second failure while its panel stands is a new message: it is presented again.
            Step("Click Print again while the panel stands",
                 lambda: self.click("Print IP Address", pyatspi.ROLE_PUSH_BUTTON),
                 once=[NO_SERVER], may=[NO_SERVER], check=self.focus_is("Print IP Address")),
            Step("Click its OK", lambda: self.click("OK", pyatspi.ROLE_PUSH_BUTTON),
                 never=[NO_SERVER], check=self.focus_is("Print IP Address")),
            Step("Click ip1, type 192 168 1.",
                 lambda: (self.click("IP address octet 1", pyatspi.ROLE_TEXT), keys("ctrl+a"),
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
        """Acts, then waits for what the step expects (its utterances, then the bus), then for
        Orca to have handled everything; returns where the step's utterances end. A wait that
        runs out is a problem of the step and sets `stopped`."""
        step.start = start
        step.stopped = False
        began = time.monotonic()
        try:
            step.action()
            if step.awaited:
                step.first = self.orca.wait_for(step.awaited, step.start,
                                                f"step '{step.name}': Orca says {step.awaited}")
            if step.check:
                last = []

                def holds():
                    last[:] = [step.check()]
                    return last[0] is None
                try:
                    wait_until(f"step '{step.name}': the bus shows what it should", holds)
                except Failed as failure:
                    step.stopped = True
                    step.problems.append(last[0] if last and last[0] else str(failure))
        except Failed as failure:
            step.stopped = True
            step.problems.append(str(failure))
        except Exception as error:  # a missing object or a failed tool fails the step
            step.stopped = True
            step.problems.append(f"{type(error).__name__}: {error}")
        step.end = self.orca.settle(f"step '{step.name}': Orca has handled every event")
        step.seconds = time.monotonic() - began
        return step.end

    def run(self):
        session = buses.start_buses(self.processes, dict(os.environ, **self.work.env))
        import pyatspi
        from quorvex_e2e import accessible
        self.pyatspi, self.accessible = pyatspi, accessible
        self.orca = Orca(self.processes, self.work)
        began = time.monotonic()
        self.orca.start(session)
        print(f"Orca listened after {time.monotonic() - began:.1f} s")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        program = self.processes.start("program", [self.program], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.app = accessible.wait_for_application(self.caption, program)
        self.window = x11.wait_for_window("the window mapped", name=self.caption,
                                          process=program)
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
        self.processes.stop(program)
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


def main(program, version, rectangles):
    require_tools("xvfb, xdotool, dbus, orca, at-spi2-core", "Xvfb", "xdotool", "dbus-daemon",
                  "orca", buses.BUS_LAUNCHER)
    require_module("pyatspi", "python3-pyatspi")
    if not os.access(program, os.X_OK):
        print(f"FAILED: no program at {program}")
        return 1
    namespace.enter_pid_namespace()
    table = WidgetTable(rectangles)
    began = time.monotonic()
    with Workspace("orca") as work, Processes() as processes:
        os.environ.update(work.env, CUPS_SERVER=work.path("no-print-server"))
        os.environ.pop("QT_QPA_PLATFORM", None)
        x11.start_xvfb(processes)
        try:
            status = ScreenReaderTest(program, version, table, work, processes).run()
        except Failed as failure:
            print(f"FAILED: {failure}")
            status = 1
    print(f"The screen-reader steps took {time.monotonic() - began:.0f} s")
    return status


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
