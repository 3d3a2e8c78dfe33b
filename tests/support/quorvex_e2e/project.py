# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What the project's scripts say of the machine, asked of them rather than written again: the
package names that differ between Debian releases and the package sets the tests need, which
scripts/lib/common.sh names once."""
import functools
import os
import subprocess

COMMON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts",
                      "lib", "common.sh")


@functools.lru_cache(maxsize=None)
def named(variable):
    """The words of a variable (a list or a single name) of scripts/lib/common.sh."""
    done = subprocess.run(["bash", "-c", f'source "$1" && printf "%s\\n" "${{{variable}[@]}}"',
                           "bash", COMMON], capture_output=True, text=True, check=True)
    return tuple(line for line in done.stdout.splitlines() if line)


def svg_plugins_package():
    """The package with Qt's SVG plugins on this release."""
    return named("QUORVEX_SVG_PLUGINS_PACKAGE")[0]


# What a dark GNOME desktop tells a Qt program: its palette through Qt's GTK platform theme, in
# Adwaita's dark variant.
DARK_GNOME = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}


def dark_gnome_packages():
    """What DARK_GNOME needs: the GTK platform theme and Adwaita's dark variant."""
    return named("QUORVEX_DARK_GNOME_PACKAGES")


def plasma_packages():
    """What a Plasma session has beside KWin, and the Breeze style with its colour schemes."""
    return named("QUORVEX_PLASMA_PACKAGES")
