# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Shared by the end-to-end test scripts.

# Says why the test cannot run and ends it: skipped (exit 77) on a contributor's machine, failed in
# CI, where scripts/test has installed everything such a test needs.
cannot_run() {
    if [ "${CI:-}" = true ]; then
        echo "FAILED: $* (in CI this test must run; scripts/test installs what it needs)" >&2
        exit 1
    fi
    echo "SKIPPED: $*"
    exit 77
}

# Ends the test through cannot_run unless every tool named after $1 is there: a name must be a
# command on PATH, a path must exist. $1 says which packages bring them.
require_tools() {
    local packages=$1 tool
    local missing=()
    shift
    for tool in "$@"; do
        if [[ $tool == /* ]]; then
            [ -e "$tool" ] || missing+=("$tool")
        else
            command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
        fi
    done
    [ ${#missing[@]} -eq 0 ] || cannot_run "missing ${missing[*]} (packages $packages)"
}
