#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Starts the program on a real X server of its own and reads what docks, window managers and
task switchers read from the mapped window (xprop): its icon, _NET_WM_ICON, and its class,
WM_CLASS, by which a dock groups it under its launcher. With no icon of the application's id in the
icon theme the icon is the project's own drawing, offered at every size they ask for, and the
start loads no SVG renderer (read from /proc/PID/maps); with one there (a private hicolor theme in
XDG_DATA_HOME), the theme's. Either way the window's class is the launcher's StartupWMClass.

  window_icon_test.py PROGRAM RECTANGLES ICON LAUNCHER

ICON is the project's SVG (data/quorvex.svg), whose colours the built-in icon must show; LAUNCHER
is the desktop file as the build configures it for the package; QUORVEX_APP_ID in the environment
is the application's id, which names the theme's icon (ctest sets it from the build). Qt's SVG
plugins must be installed: the theme's icon is an SVG, as most themes' are, and the built-in one
must not load them where they are there to load. Exit status: 0 passed, 1 failed, 77 skipped (with
CI=true it fails instead)."""
import collections
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import (Failed, Processes, WidgetTable, Workspace, require_packages,  # noqa: E402
                         require_tools)
from quorvex_e2e import project  # noqa: E402
from quorvex_e2e.display import X11Display  # noqa: E402
from quorvex_e2e.program import Program  # noqa: E402
from quorvex_e2e.verdicts import Verdicts  # noqa: E402

THEMED_COLOUR = (0xc0, 0x10, 0x10)  # no colour of the project's drawing
# The sizes that window managers, task switchers and docks draw an application's icon at.
BUILT_IN_SIZES = [16, 24, 32, 48, 64, 128]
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


def colour_failure(what, image, expected_colours):
    """What is wrong with the colour that an image mostly shows, or None when it is expected."""
    colour = main_colour(image)
    if colour is None:
        return f"{what} is wholly transparent"
    if not any(near(colour, c) for c in expected_colours):
        return f"{what} mostly shows {colour}, none of the expected {expected_colours}"
    return None


def window_class(window):
    """The class of the window's WM_CLASS (its second string), or None while it has none."""
    out = subprocess.run(["xprop", "-id", window, "-notype", "WM_CLASS"], capture_output=True,
                         text=True).stdout
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', out)
    return strings[1] if len(strings) == 2 else None


def startup_wm_class(launcher):
    """The StartupWMClass of a desktop file's [Desktop Entry] group, or None when it has none."""
    group = None
    with open(launcher) as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif group == "Desktop Entry" and line.startswith("StartupWMClass="):
                return line.split("=", 1)[1]
    return None


def svg_renderers(pid):
    """The files of SVG renderers (Qt's SVG library and plugins, librsvg) that the process maps."""
    with open(f"/proc/{pid}/maps") as f:
        paths = {line.split(None, 5)[5].strip() for line in f if len(line.split(None, 5)) == 6}
    return sorted(p for p in paths if "svg" in os.path.basename(p).lower())


def check(program, name, expected_colours, launcher_class, sizes=None, svg_free=False):
    """Starts the program and checks its mapped window: the largest image of its icon mostly
    shows one of `expected_colours`; with `sizes`, the icon holds a square image of each, each
    showing them; with `svg_free`, the process maps no SVG renderer; and its class is
    `launcher_class`. Returns the failures."""
    failures = []
    try:
        # The system's data folders hold no theme: where the package is installed, hicolor has
        # the project's SVG, and the built-in icon would never be seen.
        program.start(XDG_DATA_DIRS=program.workspace.mkdir("system-data"))
        window = program.window
        # What the window carries it carries once the program has handled its mapping.
        program.settle()
        images = icons(window)
        if images is None:
            raise Failed("the mapped window carries no _NET_WM_ICON")
        largest = max(images, key=lambda i: i[0] * i[1])
        offered = ", ".join(f"{w}x{h}" for w, h, _ in images)
        print(f"{name}: _NET_WM_ICON holds {offered}; the largest mostly shows "
              f"{main_colour(largest)}")
        failures.append(colour_failure(f"{name}: the icon", largest, expected_colours))
        for size in sizes or []:
            image = next((i for i in images if i[:2] == (size, size)), None)
            failures.append(f"{name}: the icon offers no {size}x{size} image ({offered})"
                            if image is None else
                            colour_failure(f"{name}: its {size}x{size} image", image,
                                           expected_colours))
        if svg_free:
            loaded = svg_renderers(program.process.pid)
            print(f"{name}: SVG renderers mapped: {', '.join(loaded) or 'none'}")
            if loaded:
                failures.append(f"{name}: the start loads an SVG renderer: {', '.join(loaded)}")
        found_class = window_class(window)
        print(f"{name}: WM_CLASS class {found_class!r}, the launcher's StartupWMClass "
              f"{launcher_class!r}")
        if found_class != launcher_class:
            failures.append(f"{name}: the window's class is {found_class!r}, the launcher's "
                            f"StartupWMClass {launcher_class!r}: a dock shows the window apart "
                            "from its launcher")
    except Failed as failure:
        failures.append(f"{name}: {failure}")
    finally:
        tail = program.log_tail()
        program.stop()
    failures = [f for f in failures if f]
    if failures:
        failures[-1] += "\n" + tail
    return failures


def main(program_path, rectangles, icon, launcher):
    require_tools("xvfb, x11-utils", "Xvfb", "xprop")
    require_packages(project.svg_plugins_package())
    table = WidgetTable(rectangles)
    launcher_class = startup_wm_class(launcher)
    if launcher_class is None:
        print(f"FAIL: the launcher {launcher} names no StartupWMClass: a dock cannot tell which "
              "windows are its program's")
        return 1
    with open(icon) as f:
        drawing = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
                   for h in re.findall(r'fill="#([0-9a-fA-F]{6})"', f.read())]
    verdicts = Verdicts()
    with Workspace("icon") as work, Processes() as processes:
        display = X11Display(processes, work).start()

        def program(name):
            return Program(program_path, display, work, processes, table, name=name)
        verdicts.check("built-in", lambda: check(program("built-in"), "built-in", drawing,
                                                 launcher_class, sizes=BUILT_IN_SIZES,
                                                 svg_free=True))
        # A theme that has an icon of the application's id: the window takes that one.
        apps = work.mkdir("data", "icons", "hicolor", "scalable", "apps")
        with open(work.path("data", "icons", "hicolor", "index.theme"), "w") as f:
            f.write(THEME_INDEX)
        with open(os.path.join(apps, os.environ["QUORVEX_APP_ID"] + ".svg"), "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">'
                    '<rect width="48" height="48" fill="#%02x%02x%02x"/></svg>' % THEMED_COLOUR)
        verdicts.check("themed", lambda: check(program("themed"), "themed",
                                               [THEMED_COLOUR], launcher_class))
    return verdicts.exit_status("the window carries the icon of the application's id and the "
                                "launcher's class")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
