#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Validates the AppStream metainfo with this system's own validator, as strictly as it allows:
# --strict fails on every notice above pedantic. AppStream 1.0 also warns that no homepage address
# is given (url-homepage-missing). The project has no web site to name, so that one notice, by
# name, is lowered to pedantic there; AppStream 0.16 has no such notice and refuses to hear of it.
# The build writes the developer in the form each version reads (cmake/Packaging.cmake), so any
# other notice, a deprecated or unknown tag among them, fails.
#   metainfo_validate.sh validate METAINFO      one file
#   metainfo_validate.sh validate-tree ROOT     an installed tree, with the launcher it names
#   metainfo_validate.sh accepted               prints the notices let pass here, one a line
set -euo pipefail
mode=${1:?usage: metainfo_validate.sh validate|validate-tree PATH, or accepted}

version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
[ -n "$version" ] || { echo "FAIL: appstreamcli --version names no version" >&2; exit 1; }
accepted=()
if [ "$(printf '%s\n' 1.0 "$version" | sort -V | head -n 1)" = 1.0 ]; then
    accepted=(url-homepage-missing)
fi
if [ "$mode" = accepted ]; then
    [ ${#accepted[@]} -eq 0 ] || printf '%s\n' "${accepted[@]}"
    exit 0
fi

target=${2:?usage: metainfo_validate.sh validate|validate-tree PATH}
overrides=()
for tag in "${accepted[@]}"; do
    overrides+=("--override=$tag=pedantic")
done
echo "AppStream $version: appstreamcli $mode --no-net --strict ${overrides[*]}"
exec appstreamcli "$mode" --no-net --strict "${overrides[@]}" "$target"
