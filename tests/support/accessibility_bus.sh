# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# A private session bus and accessibility bus for a test, each stopped by its PID.
#
#   start_accessibility_bus WORK   a session bus (dbus-daemon --session), its address in
#                                  DBUS_SESSION_BUS_ADDRESS, and the accessibility bus
#                                  (at-spi-bus-launcher, which starts the bus and its registry);
#                                  WORK is the test's own directory
#   stop_accessibility_bus         stops both, and what they started
#
# Programs find the accessibility bus through the session bus: with AT_SPI_BUS_ADDRESS set, Qt 6.4
# joins the bus but exposes nothing, so it is unset here.

accessibility_bus_launcher=/usr/libexec/at-spi-bus-launcher
session_bus_pid=
accessibility_launcher_pid=

# Stops a process and, first, the processes it started (the bus launcher starts a bus daemon,
# which starts the registry), each by its PID. Each child is given a moment to end while its
# parent still lives to collect it.
stop_tree() {
    local pid=$1 stat line fields child
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        read -r -a fields <<<"${line##*) }" # after the command name: state, parent, ...
        if [ "${fields[1]}" = "$pid" ]; then
            child=${stat#/proc/}
            stop_tree "${child%/stat}"
        fi
    done
    kill "$pid" 2>/dev/null || return 0
    local i
    for i in $(seq 40); do
        read -r line 2>/dev/null <"/proc/$pid/stat" || return 0
        read -r -a fields <<<"${line##*) }"
        # The calling script collects its own children with wait.
        [ "${fields[0]}" = Z ] && [ "${fields[1]}" = $$ ] && return 0
        sleep 0.05
    done
}

start_accessibility_bus() {
    local work=$1
    unset AT_SPI_BUS_ADDRESS
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" \
        2>"$work/session-bus.log" &
    session_bus_pid=$!
    local i
    for i in $(seq 100); do
        [ -s "$work/bus-address" ] && break
        sleep 0.05
    done
    [ -s "$work/bus-address" ] || { echo "FAILED: the session bus did not start" >&2; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
    export DBUS_SESSION_BUS_ADDRESS

    "$accessibility_bus_launcher" --launch-immediately >/dev/null 2>&1 &
    accessibility_launcher_pid=$!
}

stop_accessibility_bus() {
    if [ -n "$accessibility_launcher_pid" ]; then
        stop_tree "$accessibility_launcher_pid"
        wait "$accessibility_launcher_pid" 2>/dev/null || true
        accessibility_launcher_pid=
    fi
    if [ -n "$session_bus_pid" ]; then
        stop_tree "$session_bus_pid"
        wait "$session_bus_pid" 2>/dev/null || true
        session_bus_pid=
    fi
}
