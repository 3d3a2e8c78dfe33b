#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Starts the program on a real X server of its own and checks that its window maps with the
# caption and the client size that the widget table gives it.
#
#   x11_window_test.sh PROGRAM RECTANGLES
#
# PROGRAM is the quorvex program, RECTANGLES quorvex_widget_rectangles.
set -euo pipefail
program=${1:?usage: x11_window_test.sh PROGRAM RECTANGLES}
rectangles=${2:?usage: x11_window_test.sh PROGRAM RECTANGLES}
caption=$("$rectangles" --caption)
read -r _ _ _ expected_width expected_height < <("$rectangles" Form1)
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"

cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
    stop_xvfb
}
trap cleanup EXIT

start_xvfb
unset QT_QPA_PLATFORM
"$program" >/dev/null 2>&1 &
app_pid=$!

id=$(wait_for_window "$caption") || { echo "FAIL: no window named '$caption' mapped"; exit 1; }
geometry=$(xwininfo -id "$id")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
if [ "$width" != "$expected_width" ] || [ "$height" != "$expected_height" ]; then
    echo "FAIL: client area is ${width}x${height}, expected ${expected_width}x${expected_height}"
    exit 1
fi
echo "PASS: window '$caption' mapped at ${width}x${height}"
