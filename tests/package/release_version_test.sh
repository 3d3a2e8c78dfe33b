#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
#
# A release is named in three places: the project's version in CMake, the newest changelog entry
# and the newest release of the AppStream metainfo. Fails unless all three name the same version
# and the changelog and the metainfo give it the same date.
#   tests/package/release_version_test.sh PROJECT_VERSION CHANGELOG METAINFO
set -euo pipefail
project_version=$1
changelog=$2
metainfo=$3

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

changelog_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
# The day as written in the entry's trailer, as the manual page's date is taken from it.
changelog_day=$(dpkg-parsechangelog -l "$changelog" -S Date |
    sed -n 's/^[A-Za-z]*, *\([0-9]* [A-Za-z]* [0-9]*\) .*/\1/p')
changelog_date=$(date -d "$changelog_day" +%F)
# The metainfo lists its releases newest first.
newest_release=$(grep -m 1 -o '<release [^>]*>' "$metainfo") || true
metainfo_version=$(sed -n 's/.* version="\([^"]*\)".*/\1/p' <<<"$newest_release")
metainfo_date=$(sed -n 's/.* date="\([^"]*\)".*/\1/p' <<<"$newest_release")

[ "$changelog_version" = "$project_version" ] ||
    fail "the newest changelog entry is $changelog_version, the project's version $project_version"
[ "$metainfo_version" = "$project_version" ] ||
    fail "the metainfo's newest release is '$metainfo_version'," \
        "the project's version $project_version"
[ "$metainfo_date" = "$changelog_date" ] ||
    fail "the metainfo dates $project_version '$metainfo_date', the changelog $changelog_date"
[ "$status" -eq 0 ] &&
    echo "PASS: version $project_version of $changelog_date" \
        "in CMake, the changelog and the metainfo"
exit "$status"
