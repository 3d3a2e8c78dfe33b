# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A private session bus and the accessibility bus on it, each a process of the test's own.

Programs find the accessibility bus through the session bus: with AT_SPI_BUS_ADDRESS set, Qt 6.4
joins the bus but exposes nothing, so it is never set."""
import os
import subprocess

from .patience import Failed, wait_until

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def start_session_bus(processes, env=None):
    """Starts dbus-daemon --session; returns its address, also put in this process's
    DBUS_SESSION_BUS_ADDRESS (pyatspi and Gio find it there), with AT_SPI_BUS_ADDRESS unset."""
    bus = processes.start("session bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                          "--print-address"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    address = bus.stdout.readline().strip()
    if not address:
        raise Failed("the session bus did not start")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    return address


def start_accessibility_bus(processes, address, env=None):
    """Starts at-spi-bus-launcher on the session bus at `address` (it starts the accessibility
    bus and its registry) and waits until the session bus gives the accessibility bus's
    address."""
    env = dict(os.environ if env is None else env, DBUS_SESSION_BUS_ADDRESS=address)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    processes.start("accessibility bus", [BUS_LAUNCHER, "--launch-immediately"], env=env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Asked before the launcher owns its name, the session bus would start a second launcher.
    wait_until("the accessibility bus launcher on the session bus",
               lambda: _has_owner(address, "org.a11y.Bus"))
    return wait_until("the accessibility bus gives its address",
                      lambda: accessibility_bus_address(address))


def _has_owner(session_address, name):
    result = subprocess.run(
        ["dbus-send", f"--bus={session_address}", "--print-reply=literal",
         "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
        capture_output=True, text=True)
    return result.returncode == 0 and "true" in result.stdout


def start_buses(processes, env=None):
    """Both buses; returns the session bus's address."""
    address = start_session_bus(processes, env)
    start_accessibility_bus(processes, address, env)
    return address


def accessibility_bus_address(session_address):
    """The accessibility bus's address as the session bus's org.a11y.Bus gives it, or None."""
    result = subprocess.run(
        ["dbus-send", f"--bus={session_address}", "--print-reply=literal", "--reply-timeout=2000",
         "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        capture_output=True, text=True)
    address = result.stdout.strip()
    return address if result.returncode == 0 and address else None
