#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Starts the program on a real X server of its own and reads the icon that window managers and
task switchers show, _NET_WM_ICON, from the mapped window (xprop): with no icon of the
application's id in the icon theme, the project's own drawing; with one there (a private hicolor
theme in XDG_DATA_HOME), the theme's.

  window_icon_test.py PROGRAM RECTANGLES ICON

ICON is the project's SVG (data/quorvex.svg), whose colours the built-in icon must
show; QUORVEX_APP_ID in the environment is the application's id, which names the theme's icon
(ctest sets it from the build). Exit status: 0 passed, 1 failed, 77 skipped (with CI=true it fails instead)."""
import collections
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_packages,  # noqa: E402
                         require_tools, wait_until)
from quorvex_e2e import x11  # noqa: E402

THEMED_COLOUR = (0xc0, 0x10, 0x10)  # no colour of the project's drawing
THEME_INDEX = """[Icon Theme]
Name=Hicolor
Directories=scalable/apps

[scalable/apps]
Size=48
MinSize=1
MaxSize=512
Type=Scalable
"""


def icons(window):
    """The images of the window's _NET_WM_ICON as (width, height, ARGB pixels), or None while it
    has none."""
    out = subprocess.run(["xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c",
                          "_NET_WM_ICON"], capture_output=True, text=True).stdout
    if "=" not in out:
        return None
    numbers = [int(n) for n in out.split("=", 1)[1].replace(",", " ").split()]
    found = []
    while len(numbers) >= 2:
        width, height = numbers[0], numbers[1]
        pixels = numbers[2:2 + width * height]
        if width <= 0 or height <= 0 or len(pixels) != width * height:
            raise Failed(f"_NET_WM_ICON holds a malformed image ({width}x{height}, "
                         f"{len(pixels)} pixels)")
        found.append((width, height, pixels))
        numbers = numbers[2 + width * height:]
    return found or None


def main_colour(image):
    """The most common colour of an image's opaque pixels, or None when it has none."""
    _, _, pixels = image
    opaque = [((p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels if (p >> 24) >= 200]
    return collections.Counter(opaque).most_common(1)[0][0] if opaque else None


def near(a, b):
    return all(abs(x - y) <= 24 for x, y in zip(a, b))


def check(program, table, work, processes, name, expected_colours):
    env = dict(os.environ, **work.env)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("QT_QPA_PLATFORMTHEME", None)
    app = processes.start(name, [program], env=env, stdout=work.log(f"{name}.log"),
                          stderr=subprocess.STDOUT)
    try:
        window = x11.wait_for_window("the window mapped", name=table.caption, process=app)
        images = wait_until("_NET_WM_ICON on the window", lambda: icons(window))
        largest = max(images, key=lambda i: i[0] * i[1])
        colour = main_colour(largest)
        sizes = ", ".join(f"{w}x{h}" for w, h, _ in images)
        print(f"{name}: _NET_WM_ICON holds {sizes}; the largest mostly shows {colour}")
        if colour is None:
            return [f"{name}: the icon is wholly transparent"]
        if not any(near(colour, c) for c in expected_colours):
            return [f"{name}: the icon mostly shows {colour}, none of the expected {expected_colours}"]
        return []
    except Failed as failure:
        return [f"{name}: {failure}\n{work.tail(f'{name}.log')}"]
    finally:
        processes.stop(app)


def svg_plugins_package():
    """The package with Qt's SVG plugins: libqt6svg6 on Debian 12, qt6-svg-plugins after it."""
    with open("/etc/os-release") as f:
        release = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    return "libqt6svg6" if release.get("VERSION_ID", "").strip('"') == "12" else "qt6-svg-plugins"


def main(program, rectangles, icon):
    require_tools("xvfb, x11-utils", "Xvfb", "xprop")
    require_packages(svg_plugins_package())
    table = WidgetTable(rectangles)
    with open(icon) as f:
        drawing = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
                   for h in re.findall(r'fill="#([0-9a-fA-F]{6})"', f.read())]
    failures = []
    with Workspace("icon") as work, Processes() as processes:
        x11.start_xvfb(processes)
        failures += check(program, table, work, processes, "built-in", drawing)
        # A theme that has an icon of the application's id: the window takes that one.
        apps = work.mkdir("data", "icons", "hicolor", "scalable", "apps")
        with open(work.path("data", "icons", "hicolor", "index.theme"), "w") as f:
            f.write(THEME_INDEX)
        with open(os.path.join(apps, os.environ["QUORVEX_APP_ID"] + ".svg"), "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">'
                    '<rect width="48" height="48" fill="#%02x%02x%02x"/></svg>' % THEMED_COLOUR)
        failures += check(program, table, work, processes, "themed", [THEMED_COLOUR])
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print("PASS: the window carries the icon of the application's id")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
