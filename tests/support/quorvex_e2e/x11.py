# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A private X server (Xvfb, no window manager), its windows, real input and screenshots."""
import os
import select
import subprocess
import time

from .patience import Failed, wait_until
from .pixels import Shot


def start_xvfb(processes, size="1024x768"):
    """Starts Xvfb on a display it picks itself; returns ":N", also put in this process's
    DISPLAY so that the programs and tools the test runs use it."""
    read, write = os.pipe()
    # -noreset: by default the server resets when its last client leaves, and a program that
    # connects during the reset (the next of a test's runs, on a busy machine) finds no display.
    server = processes.start("Xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      f"{size}x24", "-nolisten", "tcp", "-noreset"],
                             pass_fds=(write,), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as displayfd:
        number = displayfd.readline().strip()
    if not number:
        raise Failed(f"Xvfb did not start (status {server.poll()})")
    os.environ["DISPLAY"] = f":{number}"
    return os.environ["DISPLAY"]


def xdotool(*args):
    """Runs xdotool; returns what it printed."""
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True).stdout


def windows(pid=None, name=None):
    """Ids of the visible windows of process `pid`, or whose name is `name` exactly."""
    query = ["--pid", str(pid)] if pid is not None else ["--name", "^Quorvex"]
    result = subprocess.run(["xdotool", "search", "--onlyvisible", *query],
                            capture_output=True, text=True)
    ids = result.stdout.split()
    if name is not None:
        ids = [i for i in ids if xdotool("getwindowname", i).rstrip("\n") == name]
    return ids


def wait_for_window(what, pid=None, name=None, process=None):
    """Waits until a window of `pid` (or named `name`) is visible; returns its id. `process`,
    if given, is the program: its end fails the wait at once."""
    def found():
        if process is not None and process.poll() is not None:
            raise Failed(f"{what}: the program exited with status {process.returncode}")
        return (windows(pid, name) or [None])[0]
    return wait_until(what, found)


def geometry(window):
    """x, y, width, height of a window on the screen."""
    fields = dict(line.split("=") for line in
                  xdotool("getwindowgeometry", "--shell", window).split())
    return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])


def focus(window):
    xdotool("windowfocus", "--sync", window)


def settle(window):
    """Returns once the program that owns `window` has handled every X event that reached it
    before: the window manager's ping (_NET_WM_PING), which Qt answers from its event loop, in
    the order of the events before it, by sending it back to the root window. What the program
    then answers on the accessibility bus it answers later in its loop, so a value read after
    this is the one that input left. Only a program that never answers waits out the patience."""
    from Xlib import X, display
    from Xlib.protocol import event
    connection = display.Display()
    try:
        root = connection.screen().root
        root.change_attributes(event_mask=X.StructureNotifyMask)
        target = connection.create_resource_object("window", int(window, 0))
        protocols = connection.intern_atom("WM_PROTOCOLS")
        ping = connection.intern_atom("_NET_WM_PING")
        stamp = (time.monotonic_ns() // 1000000) & 0xffffffff or 1
        target.send_event(event.ClientMessage(window=target, client_type=protocols,
                                              data=(32, [ping, stamp, target.id, 0, 0])))
        connection.flush()

        def answered():
            while connection.pending_events():
                reply = connection.next_event()
                if (reply.type == X.ClientMessage and reply.client_type == protocols
                        and list(reply.data[1][:2]) == [ping, stamp]):
                    return True
            select.select([connection.fileno()], [], [], 0.05)
            return False
        wait_until("the program answers the window manager's ping", answered, every=0)
    finally:
        connection.close()


def shoot(window, path, scale=1):
    """A screenshot of the window as a Shot (the PPM kept at `path`)."""
    subprocess.run(["import", "-window", window, "-depth", "8", path], check=True,
                   capture_output=True)
    return Shot(path, scale)
