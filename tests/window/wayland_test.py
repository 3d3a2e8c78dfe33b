# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The program as a native Wayland client, end to end: a headless sway of the test's own, one
virtual keyboard and one virtual pointer for the whole test (quorvex_wayland_input), screenshots
by grim, the widgets' texts and states read over a private accessibility bus, a private print
server with a PDF queue and a private sound server. It checks the window's mapping, the hint line
under the pointer, clicks, a slider drag, the keyboard road, both panels, the report and a print,
the beep for an empty box, and then, at output scales of 1, 1.25 and 1.5, that every caption and
hint fits, the option indicators are whole and the report's columns line up.

  wayland_test.py PROGRAM RECTANGLES INPUT SHOTS

RECTANGLES is quorvex_widget_rectangles, INPUT quorvex_wayland_input; the screenshots are left in
SHOTS. QUORVEX_APP_ID in the environment is the app id the window must map with (ctest sets it
from the build). sway refuses to run as root, and the print server needs root: the test runs as root (or
through password-less sudo) and starts sway and the sound server under a user id that no account
and no process uses. Everything it starts is stopped by its PID. Exit status: 0 passed, 1 failed,
77 skipped where it cannot run (with CI=true it fails instead).
"""
import collections
import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The checks' module is read from the source tree, which a test leaves as it was.
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import wayland_pixels as pixels  # noqa: E402

APP_ID = os.environ["QUORVEX_APP_ID"]  # the build's, which ctest passes on
OUTPUT = "HEADLESS-1"
PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"

HINTS = {
    "ip1": "Enter IP address here.",
    "ip2": "Enter IP address Here.",
    "sub1": "This is the subnet used to get all results.",
    "networks": "This will display the total number of network for this mask.",
    "hosts": "Number of hosts per network.",
    "Slider1": "Slide to change number of bits used for subnet mask.",
    "SSCommand1": "Displays address ranges by SubNets.  Only for Class C Networks.",
    "SSCommand2": "Prints out a hard copy of the IP address space.",
    "SSCommand4": "Information about this program.",
}
# What must fit in the scene with a report built: the buttons' and labels' captions, the option
# buttons' captions (drawn right of their indicators).
CAPTIONS = ["SSCommand1", "SSCommand2", "SSCommand4", "Label1", "Label2", "Label5", "Label6",
            "Label7", "Option1", "Option2", "Option3", "Label4"]
PANEL_TEXTS = {"nothing-to-print": ["SSPanel1"], "about": ["Label8", "Label9", "SSCommand5"]}


def cannot_run(why):
    if os.environ.get("CI") == "true":
        print(f"FAILED: {why} (in CI this test must run; scripts/test installs what it needs)")
        sys.exit(1)
    print(f"SKIPPED: {why}")
    sys.exit(77)


class Failed(Exception):
    pass


def wait_until(what, test, seconds=10.0, every=0.05):
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = test()
        except Exception as error:  # the bus or the tree in the middle of a change
            value, last_error = None, error
        else:
            last_error = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed(f"{what} (waited {seconds} s)" + (f": {last_error}" if last_error else ""))
        time.sleep(every)


class Processes:
    """What the test starts, stopped by PID in the reverse order, each with the processes it
    started itself first (the bus launcher starts a bus daemon and the registry)."""

    def __init__(self):
        self.started = []

    def start(self, name, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.started.append((name, process))
        return process

    @staticmethod
    def children(pid):
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry))
        return found

    def stop_pid(self, pid):
        for child in self.children(pid):
            self.stop_pid(child)
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        for _ in range(60):
            try:
                with open(f"/proc/{pid}/stat") as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
            except OSError:
                return
            if state == "Z":
                return
            time.sleep(0.05)
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def stop(self, process):
        self.stop_pid(process.pid)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
        self.started = [(n, p) for n, p in self.started if p is not process]

    def stop_all(self):
        for _, process in reversed(list(self.started)):
            self.stop(process)


def unused_user_id():
    """A user id of the test's own: no account has it and no process runs under it."""
    in_use = set()
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                in_use.add(os.stat(f"/proc/{entry}").st_uid)
            except OSError:
                pass
    for uid in range(61000 + os.getpid() % 500, 62000):
        try:
            pwd.getpwuid(uid)
        except KeyError:
            if uid not in in_use:
                return uid
    raise Failed("no unused user id between 61000 and 62000")


class Test:
    def __init__(self, program, rectangles, input_tool, shots):
        self.program, self.input_tool, self.shots = program, input_tool, shots
        # The caption and the client area's size come from the widget table, as every place does.
        self.caption = subprocess.run([rectangles, "--caption"], check=True, capture_output=True,
                                      text=True).stdout.rstrip("\n")
        self.rects = {}
        # Every widget, and Form1: the window's place on the screen and its client area's size.
        for line in (subprocess.run([rectangles], check=True, capture_output=True,
                                    text=True).stdout.splitlines() +
                     subprocess.run([rectangles, "Form1"], check=True, capture_output=True,
                                    text=True).stdout.splitlines()):
            name, *numbers = line.split()
            self.rects[name] = tuple(int(n) for n in numbers)
        self.processes = Processes()
        self.failures = []
        self.work = tempfile.mkdtemp(prefix="quorvex-wayland.")
        os.chmod(self.work, 0o755)
        self.uid = unused_user_id()
        # The clients' own folders; XDG_RUNTIME_DIR private to them, as a session's is.
        for folder in ("home", "config", "cache", "data"):
            os.mkdir(self.path(folder))
        os.mkdir(self.path("run"), 0o700)
        self.scale = 1
        self.beeps_heard = 0

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def check(self, failures):
        for failure in failures:
            print(f"FAIL: {failure}")
        self.failures.extend(failures)

    def expect(self, condition, failure):
        if not condition:
            self.check([failure])
        return condition

    # --- What the test starts --------------------------------------------------------------

    def as_test_user(self, argv):
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.uid}", "--clear-groups"] + argv

    def start_sway(self):
        runtime = self.path("sway-run")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, self.uid, self.uid)
        config = self.path("sway.conf")
        with open(config, "w") as f:
            f.write(f"output {OUTPUT} resolution 1280x1024 position 0 0\n"
                    "default_border none\ndefault_floating_border none\n"
                    "focus_follows_mouse no\nxwayland disable\n")
        env = {"PATH": "/usr/bin:/bin", "HOME": runtime, "XDG_RUNTIME_DIR": runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman", "WLR_HEADLESS_OUTPUTS": "1"}
        log = open(self.path("sway.log"), "w")
        self.sway = self.processes.start(
            "sway", self.as_test_user(["sway", "-c", config]), env=env, stdout=log, stderr=log)

        def sockets():
            if self.sway.poll() is not None:
                raise Failed("sway exited at start: " + open(self.path("sway.log")).read()[-2000:])
            names = os.listdir(runtime)
            display = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (display and ipc) and (display[0], ipc[0])

        display, ipc = wait_until("sway made no Wayland and IPC sockets", sockets)
        self.wayland_display = os.path.join(runtime, display)
        self.swaysock = os.path.join(runtime, ipc)
        self.swaymsg("-t", "get_version")

    def swaymsg(self, *args):
        result = subprocess.run(["swaymsg", "-s", self.swaysock, "-r", *args],
                                capture_output=True, text=True, timeout=10)
        if result.returncode != 0:
            raise Failed(f"swaymsg {' '.join(args)}: {result.stdout}{result.stderr}")
        return json.loads(result.stdout) if result.stdout.strip() else None

    def client_env(self, **extra):
        env = {"PATH": "/usr/bin:/bin", "HOME": self.path("home"),
               "XDG_RUNTIME_DIR": self.path("run"), "XDG_CONFIG_HOME": self.path("config"),
               "XDG_CACHE_HOME": self.path("cache"), "XDG_DATA_HOME": self.path("data"),
               "WAYLAND_DISPLAY": self.wayland_display, "LANG": "C.UTF-8"}
        env.update(extra)
        return env

    def start_input(self):
        self.input = self.processes.start(
            "input", [self.input_tool], env=self.client_env(), stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, text=True, bufsize=1)
        line = self.input.stdout.readline().strip()
        if line != "ready":
            raise Failed(f"quorvex_wayland_input did not start: {line!r}")

    def send(self, command):
        self.input.stdin.write(command + "\n")
        self.input.stdin.flush()
        answer = self.input.stdout.readline().strip()
        if answer != "ok":
            raise Failed(f"input command {command!r}: {answer!r}")

    def start_bus(self):
        bus = self.processes.start(
            "session bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--print-address"],
            stdout=subprocess.PIPE, text=True, env=self.client_env())
        address = bus.stdout.readline().strip()
        if not address:
            raise Failed("the session bus did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        self.processes.start("accessibility bus", [BUS_LAUNCHER, "--launch-immediately"],
                             env=self.client_env(DBUS_SESSION_BUS_ADDRESS=address),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.bus_address = address

    def start_print_server(self):
        work = self.path("print")
        for folder in ("server", "spool", "state", "cache", "log", "run/pdf",
                       "run/cups-pdf-spool", "run/cups-pdf-log", "run/gs-tmp", "client"):
            os.makedirs(os.path.join(work, folder))
        os.chmod(work, 0o755)
        # The scheduler's own temporary directory, set up as it sets up its default one; its
        # filters run as the user lp.
        os.mkdir(os.path.join(work, "tmp"))
        os.chmod(os.path.join(work, "tmp"), 0o1770)
        shutil.chown(os.path.join(work, "tmp"), group="lp")
        with open(os.path.join(work, "cups-files.conf"), "w") as f:
            f.write(f"ServerRoot {work}/server\nRequestRoot {work}/spool\nStateDir {work}/state\n"
                    f"CacheDir {work}/cache\nTempDir {work}/tmp\nErrorLog {work}/log/error_log\n"
                    f"AccessLog {work}/log/access_log\nPageLog {work}/log/page_log\n"
                    f"Printcap {work}/printcap\nServerKeychain {work}/server/ssl\n"
                    "CreateSelfSignedCerts no\nFileDevice No\nSystemGroup root\n")
        with open(os.path.join(work, "cupsd.conf"), "w") as f:
            f.write(f"Listen {work}/cups.sock\nLogLevel info\nBrowsing No\n"
                    "BrowseLocalProtocols none\nDefaultShared No\nWebInterface No\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
        # The stock PDF queue, its files kept in the scheduler's working directory.
        with open(PPD) as f, open(os.path.join(work, "queue.ppd"), "w") as out:
            out.write(f.read())
            for option, folder in (("Out", "pdf"), ("Spool", "cups-pdf-spool"),
                                   ("Log", "cups-pdf-log"), ("GSTmp", "gs-tmp")):
                out.write(f"\n*OpenUI *{option}/{option}: PickOne\n*Default{option}: {folder}\n"
                          f"*{option} {folder}/Private: \"\"\n*CloseUI: *{option}\n")
        log = open(os.path.join(work, "log", "cupsd.out"), "w")
        self.processes.start(
            "print server", ["/usr/sbin/cupsd", "-f", "-c", f"{work}/cupsd.conf",
                             "-s", f"{work}/cups-files.conf"],
            cwd=os.path.join(work, "run"), env={"PATH": "/usr/sbin:/usr/bin:/sbin:/bin"},
            stdout=log, stderr=log)
        self.cups_env = {"CUPS_SERVER": f"{work}/cups.sock", "CUPS_SERVERROOT": f"{work}/client"}
        env = dict(os.environ, **self.cups_env)

        def running():
            return subprocess.run(["lpstat", "-r"], env=env, capture_output=True,
                                  text=True).stdout.find("is running") >= 0
        wait_until("the print server did not come up", running)
        subprocess.run(["lpadmin", "-p", "QuorvexPDF", "-E", "-v", "cups-pdf:/", "-P",
                        f"{work}/queue.ppd", "-o", "pdftops-renderer-default=pdftocairo"],
                       env=env, check=True, capture_output=True)
        subprocess.run(["lpadmin", "-d", "QuorvexPDF"], env=env, check=True)
        self.pdf_folder = os.path.join(work, "run", "pdf")

    def start_sound_server(self):
        runtime = self.path("pulse")
        os.mkdir(runtime, 0o755)
        os.chown(runtime, self.uid, self.uid)
        socket = os.path.join(runtime, "native")
        config = self.path("pulse.pa")
        with open(config, "w") as f:
            f.write("load-module module-null-sink sink_name=quorvex_test\n"
                    f"load-module module-native-protocol-unix socket={socket} auth-anonymous=1\n")
        log = open(self.path("pulse.log"), "w")
        self.pulse = self.processes.start(
            "sound server", self.as_test_user(
                ["pulseaudio", "-n", "-F", config, "--daemonize=no", "--exit-idle-time=-1",
                 "--use-pid-file=no", "--log-target=stderr", "--disallow-exit", "-v"]),
            env={"PATH": "/usr/bin:/bin", "HOME": runtime, "XDG_RUNTIME_DIR": runtime},
            stdout=log, stderr=log)
        self.pulse_server = f"unix:{socket}"
        env = dict(os.environ, PULSE_SERVER=self.pulse_server)
        wait_until("the sound server did not come up", lambda: subprocess.run(
            ["pactl", "info"], env=env, capture_output=True).returncode == 0)

    def bells_played(self):
        """How many streams the sound server has played of the sound theme's bell event: its
        log at the info level lists each new stream with its properties."""
        with open(self.path("pulse.log")) as f:
            log = f.read()
        streams = re.split(r"Created input \d+ ", log)[1:]
        return sum(1 for stream in streams
                   if re.search(r'event\.id = "bell"', stream)
                   and re.search(r'media\.filename = ".*/bell\.oga"', stream))

    def start_program(self, **extra):
        env = self.client_env(**extra, QT_QPA_PLATFORM="wayland", DBUS_SESSION_BUS_ADDRESS=self.bus_address,
                              QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", PULSE_SERVER=self.pulse_server,
                              **self.cups_env)
        log = open(self.path("program.log"), "w")
        self.app = self.processes.start("program", [self.program], env=env, stdout=log,
                                        stderr=log)
        self.window = wait_until("no window of the program mapped", self.find_window)

    def find_window(self):
        def walk(node):
            if node.get("app_id") == APP_ID:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found:
                    return found
            return None
        if self.app.poll() is not None:
            raise Failed("the program exited: " + open(self.path("program.log")).read()[-2000:])
        return walk(self.swaymsg("-t", "get_tree"))

    # --- Input, screenshots and the bus ----------------------------------------------------

    def layout(self):
        output = [o for o in self.swaymsg("-t", "get_outputs") if o["name"] == OUTPUT][0]
        self.send(f"extent {output['rect']['width']} {output['rect']['height']}")
        self.window = self.find_window()

    def point(self, name, dx=None):
        left, top, width, height = self.rects[name]
        rect = self.window["rect"]
        x = rect["x"] + left + (width / 2 if dx is None else dx)
        return x, rect["y"] + top + height / 2

    def move_to(self, name, dx=None):
        x, y = self.point(name, dx)
        self.send(f"move {x:.2f} {y:.2f}")

    def move_to_background(self):
        """A stretch of bare window, left of the Network Class frame."""
        self.send(f"move {self.window['rect']['x'] + 4} {self.window['rect']['y'] + 140}")

    def click(self, name, dx=None):
        self.move_to(name, dx)
        self.send("click")

    def shoot(self, name):
        rect = self.window["rect"]
        ppm = self.path(f"{name}.ppm")
        subprocess.run(["grim", "-t", "ppm", "-s", str(self.scale), "-g",
                        f"{rect['x']},{rect['y']} {rect['width']}x{rect['height']}", ppm],
                       env=self.client_env(), check=True)
        shot = pixels.Shot(ppm, self.scale)
        shot.png(os.path.join(self.shots, f"{name}.png"))
        return shot

    def application(self):
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and any(w is not None and w.name == self.caption for w in app):
                return app
        return None

    def accessible(self, name, role=None):
        import pyatspi
        for accessible in pyatspi.utils.findAllDescendants(self.app_accessible, lambda _: True):
            if accessible.name == name and role in (None, accessible.getRole()):
                return accessible
        raise Failed(f"no {'' if role is None else pyatspi.Role(role)} named {name!r} on the bus")

    def text(self, name, role=None):
        import pyatspi
        accessible = self.accessible(name, role or pyatspi.ROLE_TEXT)
        text = accessible.queryText()
        return text.getText(0, text.characterCount)

    def hint(self):
        import pyatspi
        lines = [a for a in pyatspi.utils.findAllDescendants(self.app_accessible, lambda _: True)
                 if a.getRole() == pyatspi.ROLE_STATUS_BAR]
        text = lines[0].queryText()
        return text.getText(0, text.characterCount)

    def focused(self):
        import pyatspi
        for accessible in pyatspi.utils.findAllDescendants(self.app_accessible, lambda _: True):
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                return accessible.name
        return None

    def has_state(self, name, role, state):
        return self.accessible(name, role).getState().contains(state)

    def expect_eventually(self, what, test, seconds=5.0):
        try:
            wait_until(what, test, seconds)
            print(f"ok: {what}")
        except Failed as failure:
            self.check([str(failure)])

    def fields_read(self, expected):
        """The named fields hold the given texts (`expected` maps accessible names to texts)."""
        return lambda: all(self.text(name) == text for name, text in expected.items())

    def client_size(self):
        """The window's client area in pixels at scale 1, as the widget table gives it."""
        return self.rects["Form1"][2:4]

    # --- The steps -------------------------------------------------------------------------

    def mapping(self):
        window = self.window
        self.expect(window.get("shell") == "xdg_shell",
                    f"the window is not a native Wayland window: shell {window.get('shell')}")
        self.expect(window.get("name") == self.caption,
                    f"the caption is {window.get('name')!r}, not {self.caption!r}")
        size = (window["rect"]["width"], window["rect"]["height"])
        wanted = self.client_size()
        self.expect(size == wanted, f"the window is {size[0]}x{size[1]}, not {wanted[0]}x{wanted[1]}")
        print(f"ok: mapped natively as {window.get('app_id')}, {size[0]}x{size[1]}")
        self.app_accessible = wait_until("the program is not on the accessibility bus",
                                         self.application)

    def road(self):
        import pyatspi
        before = self.shoot("wayland-start")
        # The hint line under the pointer: lower-case "here", capital "Here", and cleared over
        # the bare window.
        # The pointer enters the window over its bare background first, as a user's does.
        self.move_to_background()
        for name in ("ip1", "ip2"):
            self.move_to(name)
            self.expect_eventually(f"over {name} the hint line reads {HINTS[name]!r}",
                                   lambda: self.hint() == HINTS[name])
        strip = self.rects["Label3"]
        shown = self.shoot("wayland-hint-shown")
        self.expect(pixels.text_extent(shown, strip) is not None,
                    "the hint line shows no text on the screen while it holds a hint")
        self.move_to_background()
        self.expect_eventually("over the bare window the hint line is cleared",
                               lambda: self.hint() == "")
        cleared = self.shoot("wayland-hint-cleared")
        self.expect(pixels.text_extent(cleared, strip) is None,
                    "the hint line still shows text on the screen after it was cleared")

        # Print with the box empty: the nothing-to-print panel and the beep; OK hides it.
        bells = self.bells_played()
        self.click("SSCommand2")
        self.expect_eventually("Print with an empty box shows the nothing-to-print panel",
                               lambda: self.has_state("There is nothing to Print...",
                                                      None, pyatspi.STATE_SHOWING))
        panel = self.shoot("wayland-nothing-to-print")
        self.expect_eventually("the beep plays the sound theme's bell on the sound server",
                               lambda: self.bells_played() == bells + 1, seconds=5)
        self.check(self.drawn_over(before, panel, "SSPanel1"))
        self.click("SSCommand3")
        self.expect_eventually("its OK hides the panel",
                               lambda: not self.has_state("There is nothing to Print...",
                                                          None,
                                                          pyatspi.STATE_SHOWING))

        # The keyboard road: 192, auto-advance, 168, 1 and a dot removed, ip4 read-only.
        self.click("ip1")
        self.send("type 192")
        self.expect_eventually("192 in the first octet moves the focus to the second",
                               lambda: self.focused() == "IP address octet 2")
        self.expect_eventually("class C gives the mask 255.255.255.0", self.fields_read({
            "Subnet mask octet 1": "255", "Subnet mask octet 2": "255",
            "Subnet mask octet 3": "255", "Subnet mask octet 4": "0"}))
        self.send("type 168")
        self.send("type 1.")
        self.expect_eventually("168, 1 and a dot leave the focus in the fourth octet",
                               lambda: self.focused() == "IP address octet 4")
        self.expect_eventually("the dot is removed", self.fields_read({
            "IP address octet 2": "168", "IP address octet 3": "1"}))
        self.expect(self.has_state("IP address octet 4", pyatspi.ROLE_TEXT,
                                   pyatspi.STATE_READ_ONLY), "the fourth octet is not read-only")
        self.send("hold shift")
        self.send("key Tab")
        self.send("release shift")
        self.expect_eventually("Shift+Tab goes back to the third octet",
                               lambda: self.focused() == "IP address octet 3")

        # A drag of the slider's handle from its left end to past its right end: 6 bits.
        self.move_to("Slider1", 5)
        self.send("down")
        x0, y = self.point("Slider1", 5)
        for step in range(1, 11):
            self.send(f"move {x0 + step * self.rects['Slider1'][2] / 9:.2f} {y:.2f}")
        self.send("up")
        self.expect_eventually("dragging the slider to its right end gives 6 bits", self.fields_read({
            "Bits used for subnet": "6", "Subnet mask octet 4": "252", "Number of Networks": "62",
            "Number of hosts / Network": " 2"}))
        # Alt+B and the arrows: three steps down to 3, then 2, where a step down stays; Home
        # gives 0 and a step up from 0 goes straight to 2.
        self.send("hold alt")
        self.send("key b")
        self.send("release alt")
        self.expect_eventually("Alt+B puts the focus on the slider", lambda: self.has_state(
            "Bits used for subnet", pyatspi.ROLE_SLIDER, pyatspi.STATE_FOCUSED))
        for key, bits in (("Left", "5"), ("Left", "4"), ("Left", "3"), ("Left", "2"),
                          ("Left", "2"), ("Home", "0"), ("Right", "2"), ("Right", "3")):
            self.send(f"key {key}")
            self.expect_eventually(f"{key} leaves {bits} bits",
                                   self.fields_read({"Bits used for subnet": bits}))
        self.expect_eventually("3 bits give 6 networks of 30 hosts", self.fields_read({
            "Subnet mask octet 4": "224", "Number of Networks": "6",
            "Number of hosts / Network": " 30"}))

        # The report, then its print on the private queue.
        self.click("SSCommand1")
        self.expect_eventually("Display IP address writes the six subnets into the report",
                               lambda: self.report_ok(self.text("Report")))
        self.click("SSCommand2")
        self.expect_eventually("Print IP Address prints the report", self.printed, seconds=30)

        # The About panel covers the buttons; its OK shows them again.
        shown = self.shoot("wayland-before-about")
        self.click("SSCommand4")
        self.expect_eventually("About shows the About panel", lambda: self.has_state(
            "About Quorvex", None, pyatspi.STATE_SHOWING))
        about = self.shoot("wayland-about")
        self.check(self.drawn_over(shown, about, "SSCommand4"))
        self.click("SSCommand5")
        self.expect_eventually("its OK hides it", lambda: not self.has_state(
            "About Quorvex", None, pyatspi.STATE_SHOWING))
        time.sleep(0.3)
        again = self.shoot("wayland-after-about")
        # A label under the panel (the About button now has the focus and shows it).
        self.expect(self.same_area(shown, again, "Label5"),
                    "after the About panel's OK the window under it is not drawn as before")

    def report_ok(self, report):
        # Subnet i of 192.168.1 with 3 bits: from i * 32 + 1 to (i + 1) * 32 - 2.
        lines = [f"SubNet  {i}:    192.168.1.{i * 32 + 1}\tto\t192.168.1.{(i + 1) * 32 - 2}"
                 for i in range(1, 7)]
        subnet_lines = [line for line in report.splitlines() if line.startswith("SubNet")]
        return subnet_lines == lines

    def printed(self):
        pdfs = [f for f in os.listdir(self.pdf_folder) if f.endswith(".pdf")]
        if not pdfs:
            return False
        result = subprocess.run(["pdftotext", "-layout", os.path.join(self.pdf_folder, pdfs[0]),
                                 "-"], capture_output=True, text=True)
        if result.returncode != 0:
            return False
        found = [re.match(r"SubNet +(\d+): +192\.168\.1\.(\d+) +to +192\.168\.1\.(\d+)", line)
                 for line in result.stdout.splitlines()]
        subnets = [tuple(int(g) for g in m.groups()) for m in found if m]
        return subnets == [(i, i * 32 + 1, (i + 1) * 32 - 2) for i in range(1, 7)]

    def same_area(self, a, b, name):
        left, top, right, bottom = a.box(self.rects[name])
        return all(a.at(x, y) == b.at(x, y) for y in range(top, bottom) for x in range(left, right))

    def drawn_over(self, before, after, name):
        if self.same_area(before, after, name):
            return [f"the screen shows nothing new where {name} lies"]
        return []

    # --- The scales ------------------------------------------------------------------------

    def set_scale(self, scale):
        self.swaymsg("output", OUTPUT, "scale", str(scale))
        self.scale = scale
        # The output is smaller in layout units now: the window is put back in its middle.
        self.swaymsg(f'[app_id="{APP_ID}"]', "move", "position", "center")
        time.sleep(0.3)
        self.layout()

        # Drawn anew at the new scale once two shots in a row are the same size and alike.
        def settled():
            a = self.shoot(f"settle-{scale}")
            time.sleep(0.2)
            b = self.shoot(f"settle-{scale}")
            width, height = self.client_size()
            return (abs(a.width - width * scale) <= 1 and abs(a.height - height * scale) <= 1
                    and a.pixels == b.pixels)
        wait_until(f"the window did not settle at scale {scale}", settled)
        os.remove(os.path.join(self.shots, f"settle-{scale}.png"))

    def scene_checks(self, references):
        import pyatspi
        scale = self.scale
        # What each text measures here, and what it measured at 1x.
        sizes = references.setdefault(scale, {})
        reference = references.get(1, {})

        def fits(shot, name, rect):
            # The disabled option buttons' captions are grey: a lower contrast is still text.
            threshold = 1.3 if name.startswith("Option") else 3.0
            failures, size = pixels.text_fits(shot, name, rect, reference.get(name), threshold)
            sizes[name] = size
            self.check(failures)

        # Every hint, read from the bus and from the screen.
        for widget, hint in HINTS.items():
            self.move_to(widget)
            self.expect_eventually(f"{scale}x: over {widget} the hint line reads {hint!r}",
                                   lambda: self.hint() == hint)
            time.sleep(0.1)
            shot = self.shoot(f"hint-{widget}-{scale}x")
            fits(shot, f"hint of {widget}", self.rects["Label3"])
        self.move_to_background()

        scene = self.shoot(f"report-{scale}x")
        for name in CAPTIONS:
            fits(scene, name, self.visible_rect(name))
        failures, indicator_sizes = pixels.indicators(scene, self.indicator_rects(),
                                            references.get(1, {}).get("indicators"))
        sizes["indicators"] = indicator_sizes
        self.check(failures)
        self.check(pixels.report_columns(scene, self.text_area()))

        # The About panel, then the nothing-to-print panel with the box emptied.
        self.click("SSCommand4")
        self.expect_eventually(f"{scale}x: the About panel shows", lambda: self.has_state(
            "About Quorvex", None, pyatspi.STATE_SHOWING))
        time.sleep(0.2)
        about = self.shoot(f"about-{scale}x")
        for name in PANEL_TEXTS["about"]:
            fits(about, name, self.rects[name])
        self.click("SSCommand5")
        self.click("txtList")
        self.send("hold ctrl")
        self.send("key a")
        self.send("release ctrl")
        self.send("key BackSpace")
        self.expect_eventually(f"{scale}x: the report box is emptied",
                               lambda: self.text("Report") == "")
        bells = self.bells_played()
        self.move_to("SSCommand2")
        self.send("click")
        self.expect_eventually(f"{scale}x: the nothing-to-print panel shows", lambda: self.has_state(
            "There is nothing to Print...", None, pyatspi.STATE_SHOWING))
        self.expect_eventually(f"{scale}x: and the bell is played again",
                               lambda: self.bells_played() == bells + 1)
        time.sleep(0.2)
        panel = self.shoot(f"nothing-to-print-{scale}x")
        # The caption stands above the panel's button.
        left, top, width, height = self.rects["SSPanel1"]
        button_top = self.rects["SSCommand3"][1]
        fits(panel, "SSPanel1", (left + 2, top + 2, width - 4, button_top - top - 4))
        fits(panel, "SSCommand3", self.rects["SSCommand3"])
        self.click("SSCommand3")
        self.click("SSCommand1")
        self.expect_eventually(f"{scale}x: the report is built again",
                               lambda: self.report_ok(self.text("Report")))
        time.sleep(0.3)

    def visible_rect(self, name):
        """The widget's rectangle less what fields and buttons drawn over it hide on its right."""
        left, top, width, height = self.rects[name]
        right = left + width
        for other in ("ip1", "sub1", "networks", "hosts", "bits", "SSCommand1", "SSCommand4"):
            o_left, o_top, o_width, o_height = self.rects[other]
            if other != name and left < o_left < right and o_top < top + height and top < o_top + o_height:
                right = o_left
        if name.startswith("Option"):
            # The caption, right of the indicator.
            return (left + 18, top, right - left - 18, height)
        return (left, top, right - left, height)

    def indicator_rects(self):
        return {name: (self.rects[name][0], self.rects[name][1], 16, self.rects[name][3])
                for name in ("Option1", "Option2", "Option3")}

    def text_area(self):
        left, top, width, height = self.rects["txtList"]
        # Inside the frame, without the scroll bars.
        return (left + 3, top + 3, width - 22, height - 22)

    # --- The accessibility bus under the GTK platform theme ----------------------------------

    def call(self, address, destination, path, interface, method, *args):
        """One call on a bus, its reply read from the peer itself, never from a cache: the reply,
        or the error that the peer answered with; None when no answer comes within two
        seconds."""
        result = subprocess.run(
            ["dbus-send", f"--bus={address}", "--print-reply", "--reply-timeout=2000",
             f"--dest={destination}", path, f"{interface}.{method}", *args],
            capture_output=True, text=True, timeout=10)
        if result.returncode == 0:
            return result.stdout
        return None if "NoReply" in result.stderr else "error " + result.stderr

    def one_application_under_the_gtk_theme(self):
        """With a dark GNOME desktop's platform theme (Qt's GTK theme loads GTK into the
        process), the accessibility bus lists one application for the program, and every
        application on the bus answers its calls."""
        self.processes.stop(self.app)
        self.scale = 1
        self.swaymsg("output", OUTPUT, "scale", "1")
        self.start_program(QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark")
        self.layout()
        reply = self.call(self.bus_address, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                          "GetAddress")
        if reply is None:
            raise Failed("the accessibility bus does not give its address")
        address = re.search(r'string "(.*)"', reply).group(1)
        accessible = "org.a11y.atspi.Accessible"
        properties = "org.freedesktop.DBus.Properties"

        def applications():
            reply = self.call(address, "org.a11y.atspi.Registry",
                              "/org/a11y/atspi/accessible/root", accessible, "GetChildren")
            return re.findall(r'string "([^"]*)"\s+object path "([^"]*)"', reply or "")

        # The window is on the bus once the registry lists an application with children.
        def listed():
            found = []
            for name, path in applications():
                answer = self.call(address, name, path, properties, "Get",
                                   f"string:{accessible}", "string:Name")
                found.append((name, path, answer))
            return found if any(a is not None and "uorvex" in a for _, _, a in found) else None
        found = wait_until("the program is not listed on the accessibility bus", listed)
        ours = []
        for name, path, answer in found:
            named = re.search(r'string "(.*)"', answer or "")
            label = named.group(1) if named else None
            calls = {
                "Name": answer,
                "ChildCount": self.call(address, name, path, properties, "Get",
                                        f"string:{accessible}", "string:ChildCount"),
                "GetChildren": self.call(address, name, path, accessible, "GetChildren"),
                "GetRole": self.call(address, name, path, accessible, "GetRole"),
                "GetState": self.call(address, name, path, accessible, "GetState"),
                "GetInterfaces": self.call(address, name, path, accessible, "GetInterfaces"),
                "GetAttributes": self.call(address, name, path, accessible, "GetAttributes"),
                "GetChildAtIndex": self.call(address, name, path, accessible, "GetChildAtIndex",
                                             "int32:0"),
                "GetApplication": self.call(address, name, path, accessible, "GetApplication"),
            }
            silent = [call for call, reply in calls.items() if reply is None]
            count = re.search(r"int32 (\d+)", calls["ChildCount"] or "")
            print(f"on the bus: {name} {path} named {label!r}, "
                  f"{count.group(1) if count else 'unknown'} children; "
                  f"unanswered: {', '.join(silent) or 'none'}")
            self.expect(not silent, f"the application {name} ({label!r}) on the accessibility bus"
                        f" does not answer {', '.join(silent)}")
            if label is not None and "uorvex" in label.lower():
                ours.append((name, calls["ChildCount"]))
        self.expect(len(ours) == 1,
                    f"the accessibility bus lists {len(ours)} applications for the program, not one")
        if len(ours) == 1:
            children = re.search(r"int32 (\d+)", ours[0][1] or "")
            if self.expect(children is not None and int(children.group(1)) >= 1,
                           "the program's application on the accessibility bus has no window"):
                print("ok: one application of the program on the accessibility bus under the "
                      "GTK theme, with its window")
        # The theme took (else GTK was never loaded and one application proves nothing): the
        # bare window is dark.
        shot = self.shoot("wayland-gtk-dark")
        left, top, right, bottom = shot.box((4, 140, 16, 90))
        window = collections.Counter(shot.at(x, y) for y in range(top, bottom)
                                     for x in range(left, right)).most_common(1)[0][0]
        self.expect(pixels.luminance(window) < 0.2,
                    f"the window is not dark under GTK_THEME=Adwaita:dark: #{bytes(window).hex()}")

    # --- The whole test --------------------------------------------------------------------

    def run(self):
        started = time.monotonic()
        self.start_sway()
        self.start_bus()
        self.start_print_server()
        self.start_sound_server()
        self.start_program()
        self.start_input()
        self.layout()
        self.mapping()
        self.road()
        references = {}
        for scale in (1, 1.25, 1.5):
            if scale != 1:
                self.set_scale(scale)
            print(f"=== scale {scale}")
            self.scene_checks(references)
        self.one_application_under_the_gtk_theme()
        print(f"The Wayland test took {time.monotonic() - started:.0f} s")


def main(argv):
    if len(argv) != 5:
        print(__doc__)
        return 2
    program, rectangles, input_tool, shots = argv[1:]
    if os.getuid() != 0:
        if subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0:
            os.execvp("sudo", ["sudo", "-n", "env", f"CI={os.environ.get('CI', '')}", PYTHON,
                               *argv])
        cannot_run("not root and no password-less sudo: the print server needs root")
    for tool in ("sway", "swaymsg", "grim", "setpriv", "dbus-daemon", "pulseaudio", "pactl",
                 "lpadmin", "lpstat", "pdftotext"):
        if shutil.which(tool) is None:
            cannot_run(f"missing {tool} (packages sway, grim, dbus, pulseaudio, "
                       "pulseaudio-utils, cups, poppler-utils)")
    for path in ("/usr/sbin/cupsd", BUS_LAUNCHER, PPD, "/usr/lib/cups/backend/cups-pdf"):
        if not os.path.exists(path):
            cannot_run(f"missing {path} (packages cups, at-spi2-core, printer-driver-cups-pdf)")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        cannot_run(f"{sys.executable} cannot import pyatspi (package python3-pyatspi)")
    for package in ("qt6-wayland", "libcanberra-pulse", "qt6-gtk-platformtheme",
                    "gnome-themes-extra"):
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                                capture_output=True, text=True).stdout
        if "install ok installed" not in status:
            cannot_run(f"package {package} is not installed")
    os.makedirs(shots, exist_ok=True)
    test = Test(program, rectangles, input_tool, shots)
    try:
        test.run()
    except Failed as failure:
        test.check([str(failure)])
    finally:
        test.processes.stop_all()
        if test.failures:
            for log in ("sway.log", "program.log", "pulse.log"):
                try:
                    print(f"--- {log} (last lines)\n" + open(test.path(log)).read()[-1500:])
                except OSError:
                    pass
        if os.environ.get("QUORVEX_WAYLAND_KEEP"):
            print(f"kept {test.work}")
        else:
            shutil.rmtree(test.work, ignore_errors=True)
    if test.failures:
        print(f"FAILED: {len(test.failures)} checks; screenshots in {shots}")
        return 1
    print(f"PASS: screenshots in {shots}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
