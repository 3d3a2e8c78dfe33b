# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The program as assistive technology reads it over the accessibility bus (pyatspi, which Debian's
/usr/bin/python3 serves through python3-pyatspi). Import this only after the session bus is
started: pyatspi finds the bus through DBUS_SESSION_BUS_ADDRESS when it is first used."""
import pyatspi

from .patience import Failed, wait_until


def application(caption, pid=None):
    """The application on the bus with a window named `caption` (and of process `pid`, if
    given: a program just stopped may still be listed), or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or (pid is not None and app.get_process_id() != pid):
            continue
        for window in app:
            if window is not None and window.name == caption:
                return app
    return None


def wait_for_application(caption, process=None):
    """Waits until the program (`process`, if given: its end fails the wait at once, and only
    its own application counts) is on the bus with its window; returns the application."""
    def found():
        if process is not None and process.poll() is not None:
            raise Failed(f"the program exited with status {process.returncode}")
        return application(caption, None if process is None else process.pid)
    return wait_until(f"a window named {caption!r} on the accessibility bus", found)


def descendants(root):
    return pyatspi.utils.findAllDescendants(root, lambda _: True)


def find(root, name, role=None):
    """The descendant named `name` (of `role`, if given); Failed when there is none."""
    for accessible in descendants(root):
        if accessible.name == name and role in (None, accessible.getRole()):
            return accessible
    raise Failed(f"no {'object' if role is None else pyatspi.Role(role)} named {name!r} on the bus")


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def hint_line(root):
    """The one status bar, the hint line; Failed when there is not exactly one."""
    lines = [a for a in descendants(root) if a.getRole() == pyatspi.ROLE_STATUS_BAR]
    if len(lines) != 1:
        raise Failed(f"{len(lines)} status bars on the bus, expected the hint line alone")
    return lines[0]


def focused(root):
    """The name of the object that holds the focus, or None."""
    for accessible in descendants(root):
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible.name
    return None


def has_state(root, name, role, state):
    return find(root, name, role).getState().contains(state)


def centre(accessible):
    """The middle of an object on the screen, in desktop coordinates."""
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2
