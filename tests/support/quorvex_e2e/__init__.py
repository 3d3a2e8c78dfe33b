# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The end-to-end harness: what every test that runs the real program on a real X server or
Wayland compositor, bus, print server, sound server or screen reader uses. Tests run under
Debian's /usr/bin/python3 (python3-pyatspi serves it) and put tests/support on sys.path.

Patience: every wait is "wait until the state holds, or fail after the bound". The bound is one
setting for all end-to-end tests, QUORVEX_E2E_PATIENCE, in seconds (default 60): a wait returns
as soon as its state holds, so only a hang or a fault reaches it, never a busy machine.

  patience      patience(), wait_until(what, test), Failed; cannot_run(why) (exit 77 with the
                reason, or a failure under CI=true), require_tools, require_packages,
                require_module, become_root
  processes     Processes: start(name, argv, **popen), stop(process), stop_all(); stop_tree(pid)
                ends a process after the processes it started, by PID
  home          Workspace(prefix): a temporary folder, .env a private HOME and XDG folders,
                .plain_env() with BASE_ENV (PATH, LANG) for a helper; SANITIZER_OPTIONS
  buses         start_buses(processes, env) -> the session bus's address (and the
                accessibility bus on it); start_session_bus, start_accessibility_bus
  program       Program: the program under test on a Display, started in one clean
                environment (`environment`: the base, the private home, the display's, the
                bus's, the print and sound servers', the sanitizers' options, what the test
                adds; nothing of the developer's desktop), its window and its application on the
                bus waited for (failing at once, with its log, where it exits), stopped by PID;
                one input vocabulary (click/move_to a widget of the table, move_to_background,
                type, keys in xdotool's names, paste from the clipboard or the primary
                selection, drag), settle(), shot/settled_shot, set_scale, and the bus read:
                text, focused, hint, hint_line, showing, has_state
  display       Display, one shape for every display: X11Display (Xvfb: xdotool, xclip, the
                window manager's ping) and WaylandDisplay over a Compositor (its Input's
                commands, wl-copy, a change of the hint line that the pointer makes)
  shots         settled(shoot, what, changed_from, where): the one settled screenshot
  verdicts      Verdicts: check, expect, judge, judge_settled, require_settled, eventually,
                step; exit_status prints the summary line and gives 0 or 1
  x11           start_xvfb(processes, size), windows, wait_for_window, geometry, focus,
                xdotool, settle(window) (the window manager's ping), shoot(window, path) -> Shot
  compositor    Compositor (start, stop, find_window, output_size, set_scale, screenshot,
                prepare_input, start_input -> Input.send), Input; unused_user_id, as_user
  sway          Sway, headless behind the Compositor
  desktop_compositor  what Mutter and KWin share: the window read from the client's Wayland
                log, a session bus of their own
  mutter        Mutter headless: input over its remote-desktop interface, screenshots from its
                screen-cast stream; MutterInput (the Input's commands)
  kwin          KWin headless: input through its fake input
  cups          PrintServer: a private cupsd with a cups-pdf queue; start, stop, add_queue,
                paper_ppd, client, jobs, wait_for_pdf, pause, resume, env, pdf_folder
  pdf           read_pages(pdf): each page's size, rotation and words with their boxes (pdfinfo,
                pdftotext -bbox); rotate_entries(pdf)
  pulse         SoundServer: a private PulseAudio with a null sink; bells_played
  orca          Orca: the screen reader, heard live; start, find, settle
                (waits until Orca has handled every event that reached it)
  accessible    the program over the accessibility bus (pyatspi); import after the buses start:
                application, wait_for_application, find, text_of, hint_line, focused, ...
  namespace     enter_pid_namespace() for a test whose programs look for others by name
  widgets       WidgetTable(tool): where quorvex_widget_rectangles puts each widget
  pixels        Shot (one reader for X11's and Wayland's screenshots), contrast, luminance and
                what is read from the pixels (background, text_ink, segments, spread_ratio, ...)
  screen_measures  what a screenshot of the window must show, one set for X11 and Wayland:
                texts whole, indicators whole, the report's columns lined up, contrast and edges,
                in the areas the style lays out (WidgetTable.drawn)

QUORVEX_E2E_KEEP=1 keeps a test's workspace (its logs, Orca's debug file) for a look after it.
Shell scripts use the harness through `python3 -m quorvex_e2e` (see __main__.py).
"""
import os
import sys

# The harness is read from the source tree, which a test leaves as it was: ctest and the scripts
# run Python with -B, since by the time this line runs the package's own module is compiled; this
# keeps a caller without it from writing the rest, and the environment carries it to the test
# itself started again in a namespace or as root, whose Python is started without -B.
sys.dont_write_bytecode = True
os.environ["PYTHONDONTWRITEBYTECODE"] = "1"

from .patience import (Failed, cannot_run, become_root, in_ci, patience,  # noqa: E402,F401
                       require_module, require_packages, require_tools, wait_until)
from .processes import Processes, stop_tree  # noqa: E402,F401
from .home import Workspace  # noqa: E402,F401
from .widgets import WidgetTable  # noqa: E402,F401

__all__ = ["Failed", "cannot_run", "become_root", "in_ci", "patience", "require_module",
           "require_packages", "require_tools", "wait_until", "Processes", "stop_tree",
           "Workspace", "WidgetTable"]
