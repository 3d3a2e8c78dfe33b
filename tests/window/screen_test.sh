#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# What the window shows, read from screenshots: the program on a real X server of its own (no
# window manager), driven by real X input, under the light palette and under a dark desktop's
# (the GTK platform theme with Adwaita's dark variant). In each (screen_pixels.py holds the checks):
# - at the start, the focused ip1's edge at 3:1 against an unfocused field's;
# - the nothing-to-print and About panels: their texts and "OK" buttons at a contrast of at
#   least 4.5 to their own background, each button's face in its panel's grey and its edge at 3:1;
# - a long report (a first octet of 192 and 40,000 blanks, 6 subnet bits) built with the pointer
#   outside the window: once the bar is gone from the hint line's strip, no pixel of its chunk
#   colour is left there; every control with text at a contrast of at least 4.5; the group
#   frames' edges seen against the window; every text field's edge at 3:1 against its fill, and
#   the push buttons', report box's, slider's and enabled indicator's against the window;
# - the option buttons' indicators whole and alike, at 1x and at 2x (QT_SCALE_FACTOR=2).
# And in the light palette at the fractional scales 1.25 and 1.5: every caption, hint and panel
# text whole, the indicators whole, and the report's columns lined up.
# With LOOK plasma, the same checks run under Plasma's look instead: the KDE platform theme with
# the Breeze style, in the Breeze and the Breeze Dark colour schemes, the scales in Breeze.
#
#   screen_test.sh PROGRAM SHOTS RECTANGLES [LOOK]    (LOOK: gnome, the default, or plasma)
#
# RECTANGLES is quorvex_widget_rectangles, which says where the widget table puts each widget: the
# test clicks there, and every area it reads comes from there.
#
# The screenshots are left in SHOTS as PNG files. Exit status: 0 passed, 1 failed, 77 skipped. It
# skips only where it cannot run (a tool or package missing); with CI=true it fails instead.
set -euo pipefail

usage="usage: screen_test.sh PROGRAM SHOTS RECTANGLES"
program=${1:?$usage}
shots=${2:?$usage}
rectangles=${3:?$usage}
look=${4:-gnome}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../support/end_to_end.sh"
python=/usr/bin/python3
pixels() { "$python" "$here/screen_pixels.py" "$rectangles" "$@"; }

require_tools "xvfb, xdotool, xclip, imagemagick, python3" Xvfb xdotool xclip import "$python"
# The dark desktop: Qt's GTK platform theme and Adwaita's dark variant; Plasma's: the KDE
# platform theme, the Breeze style and Breeze's colour schemes.
case $look in
gnome) look_packages=(qt6-gtk-platformtheme gnome-themes-extra) ;;
plasma) look_packages=(plasma-integration kde-style-breeze) ;;
*) echo "$usage" >&2; exit 2 ;;
esac
for package in "${look_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        cannot_run "package $package is not installed"
done
[ -x "$program" ] || { echo "FAILED: no program at $program" >&2; exit 1; }

work=$(mktemp -d /tmp/quorvex-screen.XXXXXX)
mkdir -p "$shots" "$work/home" "$work/config" "$work/cache"
mkdir -m 700 "$work/run"
app_pid=
clip_pid=
stop_program() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
    app_pid=
}
cleanup() {
    stop_program
    if [ -n "$clip_pid" ]; then kill "$clip_pid" 2>/dev/null || true; wait "$clip_pid" 2>/dev/null || true; fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" \
    XDG_CACHE_HOME="$work/cache"
# Nothing is printed: the print button is pressed with an empty report box only.
export CUPS_SERVER="$work/no-print-server"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME GTK_THEME QT_SCALE_FACTOR
# Room for the window at 2x.
start_xvfb 1280x1024

# The first octet to paste: 192 and 40,000 blanks, still class C, and long enough that building
# its report spans many frames.
{ printf 192; printf '%40000s' ''; } >"$work/octet"
xclip -selection clipboard -quiet -i "$work/octet" >/dev/null 2>&1 &
clip_pid=$!

failed=0

# Waits up to 10 s for the program's window, found by its process rather than by its caption (which
# the X11 window test checks); prints its id.
wait_for_program_window() {
    local i id
    for i in $(seq 200); do
        id=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) || true
        [ -z "$id" ] || { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
# What every start of the program gets beside its own settings: the look's platform theme.
look_env=()
# Starts the program with the given environment; sets id.
start_program() {
    env "${look_env[@]}" "$@" "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    id=$(wait_for_program_window) || { echo "FAIL: the program mapped no window"; exit 1; }
    sleep 0.3
}
# The window's scale factor, by which the points below are multiplied.
scale=1
# The middle of the widget named $1, in the window's pixels; with $2, that many pixels (at 1x)
# from its left edge instead.
point_of() {
    local left top width height
    read -r _ left top width height < <("$rectangles" "$1")
    awk -v x="$((left + ${2:-$((width / 2))}))" -v y="$((top + height / 2))" -v s="$scale" \
        'BEGIN { printf "%d %d\n", x * s, y * s }'
}
# Clicks the widget named $1 (at $2 pixels from its left edge, if given).
click_on() {
    # shellcheck disable=SC2046 # the point is two words
    xdotool mousemove --window "$id" $(point_of "$@") click 1
    sleep 0.3
}
# Saves the window as NAME.ppm in the work folder and NAME.png among the screenshots.
shoot() {
    import -window "$id" -depth 8 "$work/$1.ppm"
    pixels png "$work/$1.ppm" "$shots/$1.png"
}
check() {
    echo "--- $*"
    pixels "$@" || failed=1
}

# run_theme NAME light|dark [VARIABLE=VALUE...]: the checks in one theme, its shots named NAME-*.
run_theme() {
    local theme=$1 brightness=$2
    shift 2
    start_program "$@"

    xdotool windowfocus --sync "$id"
    sleep 0.3
    shoot "$theme-start" # the focus in ip1, nothing typed
    check scene start "$work/$theme-start.ppm" "$brightness"
    click_on SSCommand2 # Print IP Address, with the box empty
    shoot "$theme-nothing-to-print"
    check scene nothing-to-print "$work/$theme-nothing-to-print.ppm" "$brightness"
    click_on SSCommand4 # About
    shoot "$theme-about"
    check scene about "$work/$theme-about.ppm" "$brightness"
    click_on SSCommand5 # the About panel's OK
    click_on SSCommand3 # the nothing-to-print panel's OK

    # The long first octet, pasted, then 168, 1 and a dot; 6 subnet bits.
    click_on ip1
    xdotool key ctrl+v
    sleep 0.5
    xdotool key Tab
    xdotool type --delay 30 "168"
    xdotool type --delay 30 "1."
    click_on Slider1 5 # the slider's handle, still at its left end
    xdotool key End
    # shellcheck disable=SC2046
    xdotool mousemove --window "$id" $(point_of SSCommand1) # over Display IP address: its hint shows
    sleep 0.5
    import -window "$id" -depth 8 "$work/before.ppm"

    # Press it, and leave the window with the pointer while the report is built.
    xdotool click 1 mousemove 1200 1000
    local chunk=none bar i
    SECONDS=0
    for i in $(seq 600); do
        import -window "$id" -depth 8 "$work/now.ppm"
        bar=$(pixels bar "$work/before.ppm" "$work/now.ppm")
        if [ "$bar" != none ]; then
            chunk=$bar
        elif [ "$chunk" != none ]; then
            break # the bar was seen and is gone
        fi
        [ $SECONDS -lt 120 ] || break
        sleep 0.1
    done
    if [ "$chunk" = none ]; then
        echo "FAIL: $theme: the progress bar never showed on the hint line's strip"
        failed=1
    fi
    sleep 0.5
    shoot "$theme-report"
    echo "--- $theme: the report took about ${SECONDS} s"
    [ "$chunk" = none ] || check stale "$work/$theme-report.ppm" "$chunk"
    check scene report "$work/$theme-report.ppm" "$brightness"
    check indicators "$work/$theme-report.ppm" 1
    stop_program
}

if [ "$look" = gnome ]; then
    echo "=== light"
    run_theme light light
    echo "=== dark"
    run_theme dark dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    scale_prefix=light
else
    # A Plasma desktop: the KDE platform theme reads the style and the colours from kdeglobals,
    # which holds the chosen colour scheme's colours (Plasma writes them there when one is
    # chosen). Each scheme gets a configuration folder of its own.
    look_env=(QT_QPA_PLATFORMTHEME=kde XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=6)
    for scheme in BreezeLight BreezeDark; do
        mkdir -p "$work/config-$scheme"
        { cat "/usr/share/color-schemes/$scheme.colors"
          printf '\n[KDE]\nwidgetStyle=Breeze\n'; } >"$work/config-$scheme/kdeglobals"
    done
    echo "=== Breeze"
    run_theme breeze light XDG_CONFIG_HOME="$work/config-BreezeLight"
    echo "=== Breeze Dark"
    run_theme breeze-dark dark XDG_CONFIG_HOME="$work/config-BreezeDark"
    look_env+=(XDG_CONFIG_HOME="$work/config-BreezeLight")
    scale_prefix=breeze
fi

# At a fractional scale, in the light palette: the panels' texts, every caption and every hint
# whole, the indicators whole, and the columns of the report's subnet lines lined up.
run_scale() {
    scale=$1
    local name=$scale_prefix-${scale}x widget
    start_program QT_SCALE_FACTOR="$scale"
    click_on SSCommand2 # Print IP Address, with the box empty
    shoot "$name-nothing-to-print"
    check fit nothing-to-print "$scale" "$work/$name-nothing-to-print.ppm"
    click_on SSCommand3
    click_on SSCommand4 # About
    shoot "$name-about"
    check fit about "$scale" "$work/$name-about.ppm"
    click_on SSCommand5

    # 192.168.100 with 3 subnet bits: six subnets, their last octets of two and three digits, the
    # longest lines as wide as a class C plan's get.
    click_on ip1
    xdotool type --delay 30 "192168100"
    click_on Slider1 5
    xdotool key Right Right
    click_on SSCommand1
    sleep 0.3
    shoot "$name-report"
    check fit report "$scale" "$work/$name-report.ppm"
    check indicators "$work/$name-report.ppm" "$scale"
    # Each hint in turn, the longest ("Displays address ranges ...") last.
    for widget in ip1 ip2 sub1 networks hosts Slider1 SSCommand2 SSCommand4 SSCommand1; do
        # shellcheck disable=SC2046 # the point is two words
        xdotool mousemove --window "$id" $(point_of "$widget")
        sleep 0.1
        import -window "$id" -depth 8 "$work/hint-$widget.ppm"
    done
    check fit hint "$scale" "$work"/hint-*.ppm
    pixels png "$work/hint-SSCommand1.ppm" "$shots/$name-hint.png"
    click_on txtList
    xdotool key ctrl+End Home # the last lines, from their start
    sleep 0.3
    shoot "$name-report-end"
    check fit report-end "$scale" "$work/$name-report-end.ppm"
    stop_program
    scale=1
}

echo "=== $scale_prefix at 1.25x"
run_scale 1.25
echo "=== $scale_prefix at 1.5x"
run_scale 1.5

echo "=== $scale_prefix at 2x"
start_program QT_SCALE_FACTOR=2
shoot "$scale_prefix-2x"
check indicators "$work/$scale_prefix-2x.ppm" 2
stop_program

[ "$failed" = 0 ] || { echo "FAILED: see above; screenshots in $shots"; exit 1; }
echo "PASS: screenshots in $shots"
