#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
#
# Reads the copyright file with Debian's own parser of the machine-readable format, strictly, and
# checks that it covers every file, gives each licence its text, and names the same licence as
# the AppStream metainfo and the LICENSE file at the top of the tree.
#   tests/package/copyright_test.py COPYRIGHT METAINFO LICENSE
import sys
import xml.etree.ElementTree as ElementTree

from debian import copyright as dep5

# The short names of the two formats for the licences this program may be under.
SPDX_OF_DEBIAN_NAME = {"GPL-3+": "GPL-3.0-or-later"}
COMMON_LICENSES = {"GPL-3+": "/usr/share/common-licenses/GPL-3"}


def main(copyright_path, metainfo_path, license_path):
    failures = []
    with open(copyright_path, encoding="utf-8") as f:
        parsed = dep5.Copyright(f, strict=True)
    if not parsed.header.known_format():
        failures.append(f"unknown Format: {parsed.header.format}")

    license_texts = {p.license.synopsis: p.license.text for p in parsed.all_license_paragraphs()}
    for paragraph in parsed.all_files_paragraphs():
        name = paragraph.license.synopsis
        if not (paragraph.license.text or license_texts.get(name)):
            failures.append(f"Files: {' '.join(paragraph.files)}: no text for the licence {name}")

    everything = parsed.find_files_paragraph("any/file/of/the/tree")
    if everything is None:
        failures.append("no Files paragraph covers the whole tree")
    else:
        name = everything.license.synopsis
        project_license = ElementTree.parse(metainfo_path).findtext("project_license")
        if SPDX_OF_DEBIAN_NAME.get(name) != project_license:
            failures.append(f"the tree is under {name}, the metainfo says {project_license}")
        common = COMMON_LICENSES.get(name)
        with open(license_path, encoding="utf-8") as ours:
            if common is None or open(common, encoding="utf-8").read() != ours.read():
                failures.append(f"{license_path} is not the full text of {name}")

    for failure in failures:
        print(f"FAIL: {copyright_path}: {failure}", file=sys.stderr)
    if failures:
        return 1
    print(f"PASS: {copyright_path} is machine-readable and agrees with the metainfo and LICENSE")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
