#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Every C++ source, script and CMake file of the tree names its licence and copyright in its first
# lines, so that a file copied out of the tree still says under which terms.
#   licence_headers_test.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: licence_headers_test.sh SOURCE_DIR}"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files)
else
    mapfile -t files < <(find . -path ./build -prune -o -type f -print | sed 's|^\./||')
fi

missing=0
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    case "$file" in
    *.cpp | *.h | *.h.in | *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) ;;
    *) head -c 2 "$file" | grep -q '^#!' || continue ;;
    esac
    if ! head -n 4 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' ||
        ! head -n 4 "$file" | grep -q 'Copyright (C) [0-9]* The Quorvex developers'; then
        echo "no licence header: $file"
        missing=$((missing + 1))
    fi
done
[ "$missing" -eq 0 ] || { echo "FAIL: $missing files without the licence header"; exit 1; }
echo "PASS: ${#files[@]} files looked at, every source, script and CMake file has the header"
