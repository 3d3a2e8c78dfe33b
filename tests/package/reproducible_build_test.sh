#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Builds the Debian package a second time from a copy of the tree in another folder, as someone
# else building the same sources would, and fails unless the two packages are identical byte for
# byte. On a difference it names what differs: the archive's member (control or data), then each
# file whose contents differ and each file whose entry (time, owner, mode, order) differs, and,
# where Debian's diffoscope is installed, shows its report as well.
#   tests/package/reproducible_build_test.sh [PACKAGE.deb]    (builds it with scripts/package if omitted)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
first=$(realpath "${1:-$("$root/scripts/package")}")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The copy holds everything the tree holds but its builds, the git metadata included, so that the
# second build dates its files the way the first did. Its path differs from the tree's in name and
# length, which is what shows a build that writes its own folder into the program.
copy=$scratch/another-folder-for-the-same-sources
mkdir "$copy"
tar -C "$root" --exclude=./build -cf - . | tar -C "$copy" -xf -

echo "Second build, in $copy"
if ! second=$("$copy/scripts/package" 2>"$scratch/second-build.log"); then
    tail -n 40 "$scratch/second-build.log" >&2
    echo "FAIL: the second build failed (its log above)" >&2
    exit 1
fi

if cmp -s "$first" "$second"; then
    echo "The two builds gave the same package byte for byte: $(sha256sum <"$first" | cut -d' ' -f1)"
    exit 0
fi

echo "FAIL: two builds of the same sources in two folders gave different packages:" >&2
echo "  $first" >&2
echo "  $second" >&2

# The package is an ar archive of debian-binary, control.tar.* and data.tar.*.
unpack_members() { # DEB DIR
    mkdir -p "$2"
    (cd "$2" && ar x "$1")
}
unpack_members "$first" "$scratch/first"
unpack_members "$second" "$scratch/second"
if [ "$(ar t "$first")" != "$(ar t "$second")" ]; then
    echo "  the archives hold different members: $(ar t "$first" | xargs) / $(ar t "$second" | xargs)" >&2
fi
for member in $(ar t "$first"); do
    [ -f "$scratch/second/$member" ] || continue
    cmp -s "$scratch/first/$member" "$scratch/second/$member" && continue
    echo "  member $member differs" >&2
    case $member in
    *.tar*)
        # Each file's entry as tar lists it (mode, owner, size, time, name, in archive order),
        # then each file's contents.
        for side in first second; do
            tar -tvf "$scratch/$side/$member" --full-time >"$scratch/$side.$member.list"
            mkdir "$scratch/$side.$member.tree"
            tar -C "$scratch/$side.$member.tree" -xf "$scratch/$side/$member"
        done
        if ! diff -u "$scratch/first.$member.list" "$scratch/second.$member.list" \
            >"$scratch/list.diff"; then
            echo "    entries that differ (- first, + second):" >&2
            tail -n +3 "$scratch/list.diff" | sed -n 's/^[-+]/      &/p' >&2
        fi
        (cd "$scratch/first.$member.tree" && find . -type f | sort) | while read -r file; do
            if ! cmp -s "$scratch/first.$member.tree/$file" "$scratch/second.$member.tree/$file"; then
                echo "    contents differ: $member: ${file#./}" >&2
            fi
        done
        ;;
    esac
done
if command -v diffoscope >/dev/null 2>&1; then
    echo "diffoscope's report:" >&2
    diffoscope --no-progress "$first" "$second" 2>&1 | head -n 200 >&2 || true
fi
exit 1
