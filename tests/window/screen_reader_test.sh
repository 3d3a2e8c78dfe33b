#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# The window as a screen-reader user gets it: the real Orca, on a real accessibility bus, with the
# program under a real X server, driven by real X input (screen_reader_steps.py holds the steps).
#
#   screen_reader_test.sh PROGRAM VERSION RECTANGLES
#
# PROGRAM is the quorvex program, VERSION the version its About panel shows, RECTANGLES
# quorvex_widget_rectangles, which gives the window's caption.
#
# Everything runs privately and is stopped by its PID on exit: an Xvfb of its own, a session bus
# (dbus-daemon --session), the accessibility bus (at-spi-bus-launcher, which starts the bus and
# its registry), Orca with a settings folder of its own, and the program. HOME and the XDG
# folders point into a temporary directory, and the print server is one that does not exist, so
# a print fails the same way everywhere.
#
# Orca looks for other processes named orca of the same user: it refuses to start beside one, and
# with --replace kills them all. So the whole test runs in a PID namespace of its own (unshare,
# with a user namespace where the test is not root), with /proc showing only that namespace: the
# user's own screen reader and other runs of this test stay out of Orca's sight and reach. When
# the test ends, the kernel ends whatever is left in the namespace.
#
# Exit status: 0 passed, 1 failed, 77 skipped. It skips only where it cannot run (a tool or
# package missing); with CI=true it fails instead.
set -euo pipefail

program=${1:?usage: screen_reader_test.sh PROGRAM VERSION RECTANGLES}
version=${2:?usage: screen_reader_test.sh PROGRAM VERSION RECTANGLES}
rectangles=${3:?usage: screen_reader_test.sh PROGRAM VERSION RECTANGLES}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xvfb.sh"
# Debian's own interpreter, which the python3-pyatspi package serves, whatever else is on PATH.
python=/usr/bin/python3

source "$here/../support/end_to_end.sh"
source "$here/../support/accessibility_bus.sh"

require_tools "xvfb, xdotool, dbus, orca, at-spi2-core" \
    Xvfb xdotool dbus-daemon orca "$python" "$accessibility_bus_launcher"
"$python" -c 'import pyatspi' 2>/dev/null || cannot_run "$python cannot import pyatspi (package python3-pyatspi)"
[ -x "$program" ] || { echo "FAILED: no program at $program" >&2; exit 1; }

# Into the namespace: the script starts again there as its first process, PID 1.
if [ "$$" -ne 1 ]; then
    namespace=(unshare --pid --fork --kill-child --mount-proc)
    [ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --pid --fork --kill-child --mount-proc)
    "${namespace[@]}" true 2>/dev/null ||
        cannot_run "cannot make a PID namespace with ${namespace[*]}: $("${namespace[@]}" true 2>&1)"
    exec "${namespace[@]}" "$0" "$@"
fi

work=$(mktemp -d /tmp/quorvex-orca.XXXXXX)
mkdir -p "$work"/{home,config,cache,data}
mkdir -m 700 "$work/run"
cleanup() {
    stop_accessibility_bus
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" \
    XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
export CUPS_SERVER="$work/no-print-server"
unset QT_QPA_PLATFORM

start_xvfb
start_accessibility_bus "$work"

SECONDS=0
status=0
"$python" "$here/screen_reader_steps.py" "$program" "$work" "$version" \
    "$("$rectangles" --caption)" || status=$?
echo "The screen-reader steps took ${SECONDS} s"
exit "$status"
