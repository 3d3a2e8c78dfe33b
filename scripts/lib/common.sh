# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Shared by the project's scripts: where the tree is, and installing Debian packages on demand.
# shellcheck shell=bash
# The package lists below are read by the scripts that source this file.
# shellcheck disable=SC2034

QUORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The end-to-end harness (tests/support/quorvex_e2e) for scripts: a private Xvfb, waits for a
# window, settled screenshots. Usage: e2e xvfb -- PROGRAM ARG... (see its __main__.py).
e2e() { PYTHONPATH="$QUORVEX_ROOT/tests/support" /usr/bin/python3 -B -m quorvex_e2e "$@"; }
export QUORVEX_ROOT

# What building the program needs: the tool chain, and Qt, the CUPS headers and the window's font,
# and for the beep on Wayland the Wayland client library and libcanberra (found by pkg-config).
# The Debian release (12, 13, ...): a few packages have other names, or exist only, on some. This
# is the one place it is read; the tests ask this file for the names that follow from it
# (tests/support/quorvex_e2e/project.py).
QUORVEX_DEBIAN_RELEASE=$(. /etc/os-release 2>/dev/null && echo "${VERSION_ID:-}")
QUORVEX_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config)
QUORVEX_WINDOW_PACKAGES=(qt6-base-dev libcups2-dev fonts-liberation2 libwayland-dev libcanberra-dev)
# The window's built-in icon is the project's SVG drawn into PNGs at build time by rsvg-convert,
# so that the program itself needs no SVG renderer.
QUORVEX_WINDOW_PACKAGES+=(librsvg2-bin)
# What the tests add: GoogleTest, the format check (with git to list the files), a real X server
# and input, a print server with a PDF queue and PDF text extraction, the desktop-file and
# AppStream validators, both manual page formatters and man, Debian's copyright-file parser, and
# lintian.
QUORVEX_TEST_PACKAGES=(libgtest-dev libgmock-dev clang-format git xvfb xdotool x11-utils
    imagemagick cups printer-driver-cups-pdf poppler-utils desktop-file-utils appstream
    orca python3-pyatspi at-spi2-core dbus
    groff-base mandoc man-db python3-debian lintian)
# The screenshot tests add a clipboard to paste from and a dark GNOME desktop's theme for Qt
# (Qt's GTK platform theme and Adwaita's dark variant, tests/support/quorvex_e2e/project.py).
QUORVEX_DARK_GNOME_PACKAGES=(qt6-gtk-platformtheme gnome-themes-extra)
QUORVEX_TEST_PACKAGES+=(xclip "${QUORVEX_DARK_GNOME_PACKAGES[@]}")
# The Wayland test adds a headless compositor, screenshots, Qt's Wayland plugin, and a sound
# server with its tools and libcanberra's backend for it, which the beep plays on.
QUORVEX_TEST_PACKAGES+=(sway grim qt6-wayland pulseaudio pulseaudio-utils libcanberra-pulse
    sound-theme-freedesktop)
# The pasted addresses offer the clipboard and the primary selection with xclip under X and
# wl-copy under Wayland; the keypad under a German layout is set with setxkbmap.
QUORVEX_TEST_PACKAGES+=(wl-clipboard x11-xkb-utils)
# What every Plasma session has beside KWin: the KDE platform theme, which asks KWin to draw the
# window's frame (with it come Breeze and KWin's Breeze frame); the screen test in Plasma's look
# adds the Breeze style and its colour schemes.
QUORVEX_PLASMA_PACKAGES=(plasma-integration kde-style-breeze kde-style-breeze-data)
# The Wayland road under GNOME's and Plasma's compositors adds Mutter, PipeWire (its screen-cast
# stream carries the pointer's moves), KWin, nss_wrapper (the private bus knows the test's user id
# through it) and Python's GObject bindings (Mutter's D-Bus input); the screen reader under Mutter
# adds XWayland, whose X display Orca reads its keyboard map from. Debian 12's Mutter 43 and
# Plasma 5 cannot serve those tests, which are not built there.
if [ "$QUORVEX_DEBIAN_RELEASE" != 12 ]; then
    QUORVEX_TEST_PACKAGES+=(mutter pipewire kwin-wayland libnss-wrapper python3-gi xwayland)
    # Screenshots under Mutter: a frame of its screen-cast stream, which WirePlumber links to
    # GStreamer's PipeWire source.
    QUORVEX_TEST_PACKAGES+=(wireplumber gstreamer1.0-pipewire gstreamer1.0-plugins-base
        gstreamer1.0-tools)
    QUORVEX_TEST_PACKAGES+=("${QUORVEX_PLASMA_PACKAGES[@]}")
fi
# The lint of the tests' Python and the shell scripts; the X client library by which the X11 tests
# ask the program whether it has handled their input (the window manager's ping).
QUORVEX_TEST_PACKAGES+=(pyflakes3 pycodestyle shellcheck python3-xlib)
# The printed-page test adds a font for wide (CJK) characters.
QUORVEX_TEST_PACKAGES+=(fonts-noto-cjk)
# The icon test's theme holds an SVG, as most icon themes do, which Qt draws only through its SVG
# plugins; with them installed, the test also sees that the built-in icon does not load them. Debian
# 12 ships them in libqt6svg6, Debian 13 and later in qt6-svg-plugins.
if [ "$QUORVEX_DEBIAN_RELEASE" = 12 ]; then
    QUORVEX_SVG_PLUGINS_PACKAGE=libqt6svg6
else
    QUORVEX_SVG_PLUGINS_PACKAGE=qt6-svg-plugins
fi
QUORVEX_TEST_PACKAGES+=("$QUORVEX_SVG_PLUGINS_PACKAGE")
# The fuzzer: clang with libFuzzer and the sanitizers' runtime, and llvm-symbolizer so that a
# finding shows function names. The unversioned names follow each release's own clang (14 on
# Debian 12, 19 on Debian 13).
QUORVEX_FUZZ_PACKAGES=(clang libclang-rt-dev llvm)
# What scripts/package needs to build the Debian package: dpkg-shlibdeps computes its Depends, the
# AppStream version decides the form of the metainfo, git dates the files from the last commit, and
# the reproducibility check shows what differs between two builds with diffoscope.
QUORVEX_PACKAGE_PACKAGES=(dpkg-dev file appstream git diffoscope-minimal)
# What bench/run and bench/startup need: Google Benchmark, an X server of their own, taskset, the
# X DAMAGE extension that the start-up probe watches, and callgrind to count instructions.
QUORVEX_BENCH_PACKAGES=(libbenchmark-dev xvfb util-linux libxdamage-dev valgrind)

log() { printf '\n==> %s\n' "$*"; }

# Installs whichever of the named packages are missing, as root or through sudo.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "Missing packages: ${missing[*]}; run as root or install sudo." >&2
            return 1
        fi
    fi
    log "Installing ${missing[*]}"
    # Another apt or dpkg at work (an upgrade, another checkout's script) holds the lock for a
    # while; apt waits for it rather than stopping at once.
    local wait_for_lock=(-o DPkg::Lock::Timeout=900)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# Whether this user may run commands as root (root itself, or password-less sudo).
can_be_root() {
    [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null
}
