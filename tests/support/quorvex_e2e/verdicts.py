# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""One collector of a test's verdicts: every check reports its failures here, and the test ends
with one summary line and its exit status (0 passed, 1 failed; a test that cannot run ends with
77 through patience.cannot_run instead).

After each action a test waits until the program has handled it (Program.settle) and judges what
the program shows at once: a wrong value fails the step there, with what was found. Only a program
that never settles (hung, gone) makes a step wait out the patience."""
import contextlib

from .patience import Failed, wait_until


class Verdicts:
    """  check(title, failures)    a check's failures (a list, or a function that measures and
                                 returns one) under its title (None: no title line)
      expect(condition, failure) a failure where `condition` is false; returns the condition
      judge(what, test)          `test()` returns True or None where the program shows what
                                 `what` says, else False or a string of what it found instead
      judge_settled(program, what, test)  the same once the program has handled the input
      require_settled(program, what, test)  the same, a failure ending the run (Failed): for a
                                 state the steps after it stand on
      eventually(what, test)     for what reaches the test another way than the program's window
                                 (a bell on the sound server, a PDF), which takes its own time
      step(title)                a block whose Failed is reported as a failure, the run going on
      exit_status(passed, failed) the summary line; 0 or 1"""

    def __init__(self):
        self.failures = []

    def check(self, title, failures):
        if title is not None:
            print(f"--- {title}", flush=True)
        if callable(failures):
            failures = failures()
        for failure in failures:
            print(f"FAIL: {failure}", flush=True)
        self.failures.extend(failures)
        return not failures

    def expect(self, condition, failure):
        if not condition:
            self.check(None, [failure])
        return condition

    def judge(self, what, test):
        found = _found(test)
        if found is True or found is None:
            print(f"ok: {what}", flush=True)
            return True
        return self.check(None, [f"{what}: not so once the program had handled the input"
                                 + (f", {found}" if isinstance(found, str) else "")])

    def judge_settled(self, program, what, test):
        program.settle()
        return self.judge(what, test)

    def require_settled(self, program, what, test):
        program.settle()
        found = _found(test)
        if not (found is True or found is None):
            raise Failed(f"{what}: not so once the program had handled the input"
                         + (f", {found}" if isinstance(found, str) else ""))

    def eventually(self, what, test):
        try:
            wait_until(what, test)
            print(f"ok: {what}", flush=True)
            return True
        except Failed as failure:
            return self.check(None, [str(failure)])

    @contextlib.contextmanager
    def step(self, title):
        try:
            yield
        except Failed as failure:
            self.check(None, [f"{title}: {failure}"])

    def exit_status(self, passed, failed=None):
        """Prints "PASS: passed" or "FAILED: failed" (by default the count of failures) and
        returns the exit status."""
        if self.failures:
            print(f"FAILED: {failed or f'{len(self.failures)} checks failed'}", flush=True)
            return 1
        print(f"PASS: {passed}", flush=True)
        return 0


def _found(test):
    """What a test found: an error raised while reading what the program shows (a bus object
    that is not there) counts as the test not holding, with the error."""
    try:
        return test()
    except Exception as error:  # noqa: BLE001 - what the program shows did not even read
        return f"({type(error).__name__}: {error})"
