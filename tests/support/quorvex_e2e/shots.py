# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The one settled screenshot: what the window shows once it has drawn what the last input asked
for. A window that has more to draw changes between two shots, so a shot is taken as settled
once the one before it is alike; where the input changed one widget, that widget must also be
drawn anew against a shot from before (two shots taken before the paint would be alike too)."""
from .patience import wait_until
from .pixels import same_area


def settled(shoot, what, changed_from=None, where=None, accept=None):
    """Calls `shoot()` (which returns a Shot) until two shots in a row are alike and, given a shot
    from before and a rectangle `where` at 1x, that rectangle differs from it; `accept(shot)`, if
    given, must hold too (a shot of the size a new scale gives). Returns the last shot."""
    previous = [None]

    def drawn():
        shot = shoot()
        alike = previous[0] is not None and shot.pixels == previous[0].pixels
        previous[0] = shot
        if changed_from is not None and same_area(changed_from, shot, where):
            return None
        if accept is not None and not accept(shot):
            return None
        return shot if alike else None
    return wait_until(f"{what}: the window settled on the screen", drawn, every=0.05)
