#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Unpacks the Debian package into a scratch root (no root rights needed), checks its computed
# Depends, the installed desktop files and documentation, then starts the installed program under
# its own X server and checks that its window maps with the program's caption. Cleans up everything
# it started.
#   tests/package/installed_program_test.sh [PACKAGE.deb]    (builds it with scripts/package if omitted)
set -euo pipefail


here=$(cd "$(dirname "$0")" && pwd)
# The application id, as the build names the installed files by it.
app_id=$(sed -n 's/^set(QUORVEX_APP_ID \(.*\))$/\1/p' "$here/../../CMakeLists.txt")
[ -n "$app_id" ] || { echo "FAIL: CMakeLists.txt sets no QUORVEX_APP_ID" >&2; exit 1; }
deb=${1:-$("$here/../../scripts/package")}
# The caption carries the package's version, which comes from the build's project version.
expected_caption="Quorvex     Version $(dpkg-deb -f "$deb" Version) "

scratch=$(mktemp -d)
cleanup() {
    local status=$?
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$scratch"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}

# dpkg-shlibdeps filled in Depends from the libraries the program links.
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libc6 libqt6widgets6; do
    [[ ", $depends" == *", $lib "* ]] || fail "Depends does not list $lib: '$depends'"
done

# A Wayland desktop gets Qt's Wayland plugin and the bell's sound path with the program.
recommends=$(dpkg-deb --field "$deb" Recommends)
for package in qt6-wayland libcanberra-pulse sound-theme-freedesktop; do
    [[ ", $recommends," == *", $package,"* ]] ||
        fail "Recommends does not list $package: '$recommends'"
done

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
desktop=$root/usr/share/applications/$app_id.desktop
[ -f "$desktop" ] || fail "no launcher at ${desktop#"$root"}"
# The launcher's command and icon must be what the package installs.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "the launcher runs '$exec_name', not in /usr/bin"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] ||
    fail "the launcher's icon '$icon_name' is not installed"
# Checks the metainfo together with the launcher it names.
if ! report=$("$here/metainfo_validate.sh" validate-tree "$root" 2>&1); then
    fail "appstreamcli validate-tree rejects the installed tree:"$'\n'"$report"
fi

# What a Debian user looks for beside the program: the licence in the copyright file, the
# changelog of this very version, and a manual page that man renders.
doc=$root/usr/share/doc/quorvex
grep -qx 'License: GPL-3+' "$doc/copyright" 2>/dev/null ||
    fail "no copyright file naming the GPL at ${doc#"$root"}/copyright"
gzip -dc "$doc/changelog.gz" >"$scratch/changelog" 2>/dev/null ||
    fail "no gzipped changelog at ${doc#"$root"}/changelog.gz"
package_version=$(dpkg-deb --field "$deb" Version)
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[ "$changelog_version" = "$package_version" ] ||
    fail "the changelog's newest entry is $changelog_version, the package is $package_version"
page=$root/usr/share/man/man1/$exec_name.1.gz
MANWIDTH=80 man -E ascii -l "$page" >"$scratch/page" 2>"$scratch/man.log" ||
    fail "man cannot render ${page#"$root"}"
grep -qx " *$exec_name - plan the subnetting of classful IPv4 networks" "$scratch/page" ||
    fail "the manual page at ${page#"$root"} has no NAME line for $exec_name"

# Under a private X server of the end-to-end harness (started and stopped by its PID), which
# waits until the installed program's window maps and says its caption.
mkdir -m 700 "$scratch/runtime"
caption=$(PYTHONPATH=$here/../support /usr/bin/python3 -B -m quorvex_e2e caption -- \
    env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime" "$root/usr/bin/$exec_name" \
    2>"$scratch/program.log") || fail "the installed program mapped no window"
[ "$caption" = "$expected_caption" ] ||
    fail "the window's caption is [$caption], expected [$expected_caption]"
echo "PASS: the installed program maps its window with the caption [$caption]"
