#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
#
# Fails when either formatter has anything to say about the manual page: groff with every warning
# enabled (what man shows a reader), and mandoc's stricter linter.
#   tests/package/manual_page_lint_test.sh PAGE
set -euo pipefail
page=$1

groff_messages=$(groff -ww -z -man -t "$page" 2>&1) || true
if [ -n "$groff_messages" ]; then
    echo "FAIL: groff warns about $page:"$'\n'"$groff_messages" >&2
    exit 1
fi
if ! mandoc_messages=$(mandoc -T lint -W warning "$page" 2>&1) || [ -n "$mandoc_messages" ]; then
    echo "FAIL: mandoc warns about $page:"$'\n'"$mandoc_messages" >&2
    exit 1
fi
echo "PASS: groff and mandoc find nothing to warn about in $page"
