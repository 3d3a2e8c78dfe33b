#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
#
# Runs Debian's package checker on the built package and fails on any error or warning. The
# informational tags are shown too, so that a reader of the log sees them, but do not fail.
#   tests/package/lintian_test.sh [PACKAGE.deb]    (builds it with scripts/package if omitted)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
deb=${1:-$("$here/../../scripts/package")}

# lintian asks not to be run as root but works the same; its note about that is no finding.
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"; then
    echo "FAIL: lintian reports errors or warnings on $deb" >&2
    exit 1
fi
echo "PASS: lintian reports no error and no warning on $(basename "$deb")"
