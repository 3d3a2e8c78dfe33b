#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# The hint line as assistive technology reads it over the real accessibility bus: the program
# under an Xvfb of its own, with a private session bus and accessibility bus, driven by real X
# input; hint_line_bus.py reads the line's text interface (any range, any offset, the character
# count) and compares it with what the line shows.
#
#   hint_line_bus_test.sh PROGRAM RECTANGLES
#
# PROGRAM is the quorvex program, RECTANGLES quorvex_widget_rectangles (the caption and where the
# first octet field lies). Everything it starts is stopped by its PID on exit.
#
# Exit status: 0 passed, 1 failed, 77 skipped. It skips only where it cannot run (a tool or
# package missing); with CI=true it fails instead.
set -euo pipefail

program=${1:?usage: hint_line_bus_test.sh PROGRAM RECTANGLES}
rectangles=${2:?usage: hint_line_bus_test.sh PROGRAM RECTANGLES}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../support/end_to_end.sh"
source "$here/../support/accessibility_bus.sh"
# Debian's own interpreter, which the python3-pyatspi package serves, whatever else is on PATH.
python=/usr/bin/python3

require_tools "xvfb, xdotool, dbus, at-spi2-core" \
    Xvfb xdotool dbus-daemon "$python" "$accessibility_bus_launcher"
"$python" -c 'import pyatspi' 2>/dev/null || cannot_run "$python cannot import pyatspi (package python3-pyatspi)"
[ -x "$program" ] || { echo "FAILED: no program at $program" >&2; exit 1; }

work=$(mktemp -d /tmp/quorvex-hint-bus.XXXXXX)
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
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=1
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME

start_xvfb
start_accessibility_bus "$work"

"$python" "$here/hint_line_bus.py" "$program" "$rectangles"
