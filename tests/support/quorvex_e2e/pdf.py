# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A printed PDF as poppler reads it: every page's size and rotation (pdfinfo) and its words with
their boxes (pdftotext -bbox), in points from the page's top left corner, as a reader sees the
page once the viewer has applied any rotation."""
import html
import re
import subprocess

from .patience import Failed

TOOLS = ("pdfinfo", "pdftotext")


class Page:
    """`width`, `height` and `rotation` (degrees) as pdfinfo gives them; `words` a list of
    (text, x_min, y_min, x_max, y_max) in reading order."""

    def __init__(self, width, height, rotation):
        self.width, self.height, self.rotation = width, height, rotation
        self.words = []


def _run(argv):
    result = subprocess.run(argv, capture_output=True, text=True)
    if result.returncode != 0:
        raise Failed(f"{' '.join(argv)}: {result.stderr.strip()}")
    return result.stdout


def read_pages(pdf):
    """Every page of `pdf`, with its size, rotation and words."""
    info = _run(["pdfinfo", pdf])
    count = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    info = _run(["pdfinfo", "-f", "1", "-l", str(count), pdf])
    sizes = {int(n): (float(w), float(h)) for n, w, h in re.findall(
        r"^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)}
    rotations = {int(n): int(r)
                 for n, r in re.findall(r"^Page\s+(\d+) rot:\s+(-?\d+)", info, re.M)}
    pages = [Page(*sizes[n], rotations[n]) for n in range(1, count + 1)]
    bbox = _run(["pdftotext", "-bbox", pdf, "-"])
    for page, part in zip(pages, bbox.split("<page ")[1:]):
        for x0, y0, x1, y1, text in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                r"([^<]*)</word>", part):
            page.words.append((html.unescape(text), float(x0), float(y0), float(x1), float(y1)))
    return pages


def rotate_entries(pdf):
    """Every /Rotate value written in the file (a page's or one its pages inherit)."""
    with open(pdf, "rb") as f:
        return [int(value) for value in re.findall(rb"/Rotate\s+(-?\d+)", f.read())]
