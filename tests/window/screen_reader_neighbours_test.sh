#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# The screen-reader test touches nothing it did not start: a process named orca that runs before
# it (as a user's own screen reader would) is still alive after it, and two runs of the test at
# the same time both pass.
#
#   screen_reader_neighbours_test.sh PROGRAM VERSION RECTANGLES
#
# The arguments are those of screen_reader_test.sh.
#
# Orca finds other instances by process name (pgrep -u USER -x orca) and kills them when started
# with --replace, or refuses to start beside them without it. The stand-in is sleep started
# through a link named orca, which gives it that process name.
#
# Exit status: 0 passed, 1 failed, 77 skipped (when the screen-reader test itself skips).
set -euo pipefail

program=${1:?usage: screen_reader_neighbours_test.sh PROGRAM VERSION RECTANGLES}
version=${2:?usage: screen_reader_neighbours_test.sh PROGRAM VERSION RECTANGLES}
rectangles=${3:?usage: screen_reader_neighbours_test.sh PROGRAM VERSION RECTANGLES}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d /tmp/quorvex-orca-neighbours.XXXXXX)
bystander_pid=
run_pids=()
cleanup() {
    local pid
    # A run still going is unshare, which holds SIGTERM back while its namespace lives; SIGKILL
    # ends it, and with it everything in its namespace.
    for pid in "${run_pids[@]}"; do
        [ -n "$pid" ] || continue
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$bystander_pid" ]; then
        kill "$bystander_pid" 2>/dev/null || true
        wait "$bystander_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

ln -s "$(command -v sleep)" "$work/orca"
"$work/orca" 600 &
bystander_pid=$!
for _ in $(seq 50); do
    [ "$(cat "/proc/$bystander_pid/comm" 2>/dev/null)" = orca ] && break
    sleep 0.02
done
pgrep -u "$(id -u)" -x orca | grep -qx "$bystander_pid" ||
    fail "the stand-in (PID $bystander_pid) is not found as orca the way Orca looks for it"

# Two screen readers and two programs at once share the machine: each Orca gets three times the
# usual time for every step (it fell more than a second behind with the usual time, and up to two
# seconds when the machine was busy).
for run in 1 2; do
    QUORVEX_ORCA_PATIENCE=3 "$here/screen_reader_test.sh" "$program" "$version" "$rectangles" \
        >"$work/run$run.log" 2>&1 &
    run_pids+=($!)
done
statuses=()
for run in 1 2; do
    status=0
    wait "${run_pids[run - 1]}" || status=$?
    run_pids[run - 1]=
    statuses+=("$status")
    echo "--- run $run: exit status $status"
    grep -E "FAIL|FAILED|SKIPPED|steps passed|listened" "$work/run$run.log" || true
done

if [ "${statuses[*]}" = "77 77" ]; then
    grep -h SKIPPED "$work"/run*.log | head -n 1
    exit 77
fi
for run in 1 2; do
    if [ "${statuses[run - 1]}" -ne 0 ]; then
        cat "$work/run$run.log" >&2
        fail "run $run of two at once ended with status ${statuses[run - 1]}"
    fi
done
[ "$(cat "/proc/$bystander_pid/comm" 2>/dev/null)" = orca ] ||
    fail "the process named orca that ran before the test (PID $bystander_pid) is gone"
echo "PASSED: two runs at once passed, and the orca that ran before them is still alive"
