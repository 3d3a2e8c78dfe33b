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

# lintian turns every AppStream warning into its own appstream-metadata-validation-failed, and
# AppStream 1.0 warns that no homepage is named, which the project cannot name. Where that notice
# is let pass, the package's tree is validated here strictly with that one notice accepted by name
# (metainfo_validate.sh), and only then is lintian's tag left out.
suppressed=()
if [ -n "$("$here/metainfo_validate.sh" accepted)" ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    dpkg-deb --extract "$deb" "$tree"
    if ! "$here/metainfo_validate.sh" validate-tree "$tree"; then
        echo "FAIL: the package's metainfo does not validate" >&2
        exit 1
    fi
    suppressed=(--suppress-tags appstream-metadata-validation-failed)
fi

# lintian asks not to be run as root but works the same; its note about that is no finding.
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "${suppressed[@]}" "$deb"; then
    echo "FAIL: lintian reports errors or warnings on $deb" >&2
    exit 1
fi
echo "PASS: lintian reports no error and no warning on $(basename "$deb")"
