# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Starts a private Xvfb on a free display and stops it, by its PID, when the calling script exits.
# Sets DISPLAY and XVFB_PID. $1, if given, is the screen's size (default 1024x768).
start_xvfb() {
    local fd_file size=${1:-1024x768}
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.05
    done
    DISPLAY=":$(cat "$fd_file")"
    rm -f "$fd_file"
    [ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY XVFB_PID
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}

# Waits up to 10 s for a visible window whose name is exactly $1; prints its id.
wait_for_window() {
    local name=$1 i id
    for i in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "^Quorvex" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "$name" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    return 1
}
