# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What the screen test checks in its screenshots of the window under X11, on the harness's pixel
engine (quorvex_e2e.pixels); each check returns a list of failures, empty when it passes.

  bar(before, now, t)          the chunk colour of a bar standing on the hint line's strip in
                               NOW and not in BEFORE, or None
  stale(shot, colour, t)       the strip holds no pixel of the bar's colour
  scene(name, shot, theme, t)  the contrast checks of a scene (start, nothing-to-print, about,
                               report): texts, edges, the focus, the panels' colours, and that
                               the window is dark or light as the theme says (in its colour
                               scheme's colour, where it has one)
  fit(kind, shot, t)           at a scale, texts whole and columns lined up
  indicators(shot, t)          the option buttons' indicators, whole and alike

t is the widget table (quorvex_e2e.WidgetTable) with what the theme's style lays out inside the
widgets (WidgetTable.drawn): every area the checks read is taken from where it puts the widgets
and their parts, in the window's pixels at 1x, and scaled to the shot's.
"""
import collections
import os

from quorvex_e2e.pixels import (background, clear_of_edges, contrast, edge_from_outside,
                                edge_pixels, hex_colour, inset, inward_pixels, luminance,
                                outline_contrast,
                                segments, side_contrast, spread_ratio, text_colour, walk)


# What the form draws inside the rectangles in every style (its choices, not the table's): a text
# field's frame and margin, a push button's edge and focus ring, and the option button's indicator
# column (the indicator as high as the lowest option button, 13 pixels, and its caption after it).
# Where the style decides (a group frame's title rows, the report box's frame and scroll bars), the
# areas come from what it lays out (WidgetTable.drawn).
FIELD_FRAME = 3
BUTTON_BEVEL = 4
INDICATOR_COLUMNS = 16

# The widgets that the checks below look at, and so those whose touching strips are left out, by
# their kinds in the widget table: outside the panels, which are hidden at the start.


def text_fields(t):
    return t.of_kind("text_field")


def buttons(t):
    return t.of_kind("push_button", in_panels=False)


def labels(t):
    return t.of_kind("label", in_panels=False)


def shown(t):
    return (text_fields(t) + buttons(t) + labels(t)
            + t.of_kind("slider", "report_box", "boxed_label", in_panels=False))


def report_scene(t):
    """The controls that show text after a long report: the class C plan of 192 (and blanks) .
    168 . 1 with 6 subnet bits."""
    def caption(name, text):
        return (f"{name} '{text}'", t.visible(name, shown(t), only_above=False))

    def field(name, text):
        return (f"{name} '{text}'", inset(t.visible(name, shown(t)), FIELD_FRAME))

    def button(name, text):
        return (f"{name} '{text}'", inset(t.visible(name, shown(t)), BUTTON_BEVEL))

    def title(name, text):
        return (f"{name} title '{text}'", title_area(t, name))

    ox, oy, ow, oh = t["Option3"]
    return dict([
        caption("Label1", "IP Address"), caption("Label2", "Mask"),
        caption("Label5", "Bits used for subnet"), caption("Label6", "Number of Networks"),
        caption("Label7", "Number of hosts / Network"),
        title("Frame2", "Network Class"), title("Frame3", "Network Stats"),
        field("ip2", "168"), field("ip3", "1"), field("sub1", "255"), field("sub2", "255"),
        field("sub3", "255"), field("sub4", "252"), field("bits", "6"), field("networks", "62"),
        field("hosts", " 2"),
        button("SSCommand1", "Display IP address"), button("SSCommand2", "Print IP Address"),
        button("SSCommand4", "About"),
        ("Option3 'Class C'", (ox + INDICATOR_COLUMNS, oy, ow - INDICATOR_COLUMNS, oh)),
        ("txtList (the report, without its scroll bars)", t["txtList.text"]),
        ("Label3 (the hint line)", inset(t.visible("Label3", shown(t)), 2)),
        ("Label4 (the credit line)", inset(t.visible("Label4", shown(t)), 2)),
    ])


def panels(t):
    """Each panel with the stretch that holds only its own background and text (its caption above
    its button), its button, its texts, and the sides where each text could be cut off (a panel's
    texts start at its top and grow down and to the right, or centred to both sides)."""
    x, y, w, _ = inset(t["SSPanel1"], BUTTON_BEVEL)
    message = (x, y, w, t["SSCommand3"][1] - BUTTON_BEVEL - y)
    x, _, w, _ = inset(t["SSPanel2"], BUTTON_BEVEL)
    title_bottom = t["Label8"][1] + t["Label8"][3]
    about = (x, title_bottom + 8, w, t["SSCommand5"][1] - 8 - title_bottom - 8)
    return {
        "nothing-to-print": {
            "panel": message,
            "button": "SSCommand3",
            "texts": {"SSPanel1 'There is nothing to Print...'": message},
            "sides": {"SSPanel1 'There is nothing to Print...'": SIDES},
        },
        "about": {
            "panel": about,
            "button": "SSCommand5",
            "texts": {
                "Label8 'Quorvex Version ...'": t["Label8"],
                "Label9 (the credit line)": t["Label9"],
            },
            "sides": {
                "Label8 'Quorvex Version ...'": ("left", "right", "bottom"),
                "Label9 (the credit line)": ("right", "bottom"),
            },
        },
    }


def title_area(t, name):
    """A group frame's title: the rows of the frame's widget above its outline."""
    x, y, w, _ = t[name]
    return (x, y, w, t[f"{name}.frame"][1] - y)


def strip(t):
    """The hint line's strip, which the progress bar covers while it is shown."""
    return inset(t["Label3"], 1)


def window_background(t):
    """A stretch of bare window: left of the class frame."""
    x, y, _, h = t["Frame2"]
    return (4, y + 4, x - 8, h - 8)


def frame_edges(t):
    """The left edge of each group frame below its title."""
    def edge(name):
        x, y, _, h = t[f"{name}.frame"]
        return (x, y + h // 3, 1, h // 2)

    return {"Frame2 'Network Class'": edge("Frame2"), "Frame3 'Network Stats'": edge("Frame3")}


def options(t):
    """Each option button's indicator column."""
    return {name: t[name][:2] + (INDICATOR_COLUMNS, t[name][3])
            for name in ("Option1", "Option2", "Option3")}


MIN_TEXT_CONTRAST = 4.5
# A panel's button is drawn in colours of its panel: its face no farther from the panel's grey
# than a gradient of that grey goes.
MAX_FACE_CONTRAST = 1.35
MIN_FRAME_CONTRAST = 2.0
# What identifies a control, its edge or its fill, against what it sits on; a text field's edge
# against its fill; the focused field's edge against an unfocused one.
MIN_EDGE_CONTRAST = 3.0
SIDES = ("left", "top", "right", "bottom")


def check_texts(shot, controls, failures):
    for name, rect in controls.items():
        pixels = shot.area(rect)
        back = background(pixels)
        text = text_colour(pixels, back)
        ratio = contrast(text, back)
        line = f"{name}: text {hex_colour(text)} on {hex_colour(back)}, contrast {ratio:.2f}"
        print(line)
        if ratio < MIN_TEXT_CONTRAST:
            failures.append(line + f" (below {MIN_TEXT_CONTRAST})")


def judge(name, figures, failures, what):
    weakest = min(figures.values())
    line = f"{name}: {what}: " + ", ".join(f"{side} {v:.2f}" for side, v in figures.items())
    print(line)
    if weakest < MIN_EDGE_CONTRAST:
        failures.append(line + f" (below {MIN_EDGE_CONTRAST})")


def field_edges(shot, t, failures):
    """Every text field's edge against its own fill, along each side it shows: where two fields
    touch, the edge between them."""
    for name in text_fields(t):
        rect = t.visible(name, shown(t))
        fill = background(shot.area(inset(rect, FIELD_FRAME)))
        judge(name, {side: side_contrast(shot, rect, side, fill) for side in SIDES}, failures,
              f"edge against its fill {hex_colour(fill)}")


def on_ground(name, fill, ground, figures, failures):
    """A control is identified by its edge, unless its fill alone stands out from the ground."""
    by_fill = contrast(fill, ground)
    if by_fill >= MIN_EDGE_CONTRAST:
        print(f"{name}: identified by its fill {hex_colour(fill)} on {hex_colour(ground)}, "
              f"contrast {by_fill:.2f}")
        return
    judge(name, figures, failures, f"fill {hex_colour(fill)} on {hex_colour(ground)} at "
          f"{by_fill:.2f}, so its edge against {hex_colour(ground)}")


def control_edges(shot, t, ground, failures):
    """The push buttons, the report box, the slider's groove and handle and the enabled option
    button's indicator against the window. A control whose fill stands out from the window at
    3:1 is identified by it and needs no edge. Of these only the slider's groove is, filled with
    the highlight up to the handle (3.2:1 on the light window, 3.5:1 on the dark one, as
    measured), where the report scene has it at its right end; a button's face, the box's and the
    indicator's base stand within 1.3:1 of the window in both themes, so each must show its edge
    (the figures are printed). The disabled indicators are left out: an inactive control needs
    no contrast."""
    for name in buttons(t) + ["txtList"]:
        rect = t.visible(name, shown(t))
        fill = background(shot.area(inset(rect, BUTTON_BEVEL)))
        on_ground(name, fill, ground,
                  {side: side_contrast(shot, rect, side, ground) for side in SIDES}, failures)

    # The slider: its groove found down its middle column, its handle where it stands out above
    # the groove. At the right end, where the report scene has it, the handle covers the groove's
    # right end.
    x, y, w, h = t["Slider1"]
    middle = x + w // 2
    rows = [j for j in range(y, y + h) if contrast(shot.at(middle, j), ground) >= 1.1]
    if not rows:
        failures.append("Slider1: no groove drawn")
        return
    top = rows[0]
    bottom = next((j for j in range(top, y + h) if contrast(shot.at(middle, j), ground) < 1.1),
                  y + h) - 1
    centre = (top + bottom) // 2
    fill = shot.at(middle, centre)
    on_ground("Slider1 groove", fill, ground, {
        "left": outline_contrast(walk(shot, (middle, centre), (-1, 0), ground), ground),
        "top": outline_contrast(walk(shot, (middle, centre), (0, -1), ground), ground),
        "bottom": outline_contrast(walk(shot, (middle, centre), (0, 1), ground), ground),
    }, failures)
    above = top - 1
    handle = [i for i in range(x, x + w) if contrast(shot.at(i, above), ground) >= 1.1]
    if not handle or above < y:
        failures.append(f"Slider1: no handle above the groove (row {above})")
    else:
        # Its face may be the window's colour: each edge is looked for from outside, at a row
        # where the handle stands on the window (above the groove) and a column off the middle,
        # where a tick mark may stand below it.
        hx = (handle[0] + handle[-1]) // 2
        off_middle = handle[0] + (handle[-1] - handle[0]) // 4
        fill = shot.at(hx, above)
        on_ground("Slider1 handle", fill, ground, {
            "left": edge_from_outside(shot, (x, above), (1, 0), ground),
            "top": edge_from_outside(shot, (hx, y), (0, 1), ground),
            "right": edge_from_outside(shot, (x + w - 1, above), (-1, 0), ground),
            "bottom": edge_from_outside(shot, (off_middle, y + h - 1), (0, -1), ground),
        }, failures)

    # The indicator of the enabled option button, from its middle out.
    ix, iy, iw, ih = options(t)["Option3"]
    ink = [(i, j) for j in range(iy, iy + ih) for i in range(ix, ix + iw)
           if contrast(shot.at(i, j), ground) >= 1.1]
    if not ink:
        failures.append("Option3: no indicator drawn")
        return
    cx = (min(p[0] for p in ink) + max(p[0] for p in ink)) // 2
    cy = (min(p[1] for p in ink) + max(p[1] for p in ink)) // 2
    fill = background([shot.at(i, j) for i, j in ink])  # the base around the mark
    on_ground("Option3 indicator", fill, ground, {
        side: outline_contrast(walk(shot, (cx, cy), step, ground), ground)
        for side, step in zip(SIDES, ((-1, 0), (0, -1), (1, 0), (0, 1)))
    }, failures)


# What tells a line apart from the colour it is drawn on, where an edge is looked for a second time.
MIN_LINE_CONTRAST = 1.25


def drawn_once(shot, t, window, failures):
    """Every edge drawn once, never the style's beside or inside the form's: across each side of
    the push buttons and of the report box (left and top, where its text area starts), the edge
    (one pixel, or two of one colour with the focus) and then the fill up to the face's or the
    text's start;
    and around each group frame's outline, the window's colour on both sides of it, and along the
    top of its widget, above its title."""
    def inward(name, rect, sides, depth, fill):
        def line(c):
            return contrast(c, fill) >= MIN_LINE_CONTRAST

        for side in sides:
            # The edge on the side's outermost pixel, or just outside it where a widget above
            # covers that strip and the edge is the one they share; two pixels with the focus,
            # both of its colour.
            for across in inward_pixels(shot, rect, side, depth):
                start = 1 if line(across[1]) else 0
                end = start + 1
                while end < start + 2 and contrast(across[end], across[start]) < 1.1:
                    end += 1
                if not line(across[start]) or any(line(c) for c in across[end:]):
                    failures.append(f"{name}: along its {side} side not one edge on its fill "
                                    f"{hex_colour(fill)}: {[hex_colour(c) for c in across]}")
                    break

    for name in buttons(t):
        rect = t.visible(name, shown(t))
        inward(name, rect, SIDES, BUTTON_BEVEL, background(shot.area(inset(rect, BUTTON_BEVEL))))
    text = t["txtList.text"]
    inward("txtList", t["txtList"], ("left", "top"), text[0] - t["txtList"][0] + 2,
           background(shot.area(text)))
    for name in ("Frame2", "Frame3"):
        x, y, w, h = t[name]
        fx, fy, fw, fh = t[f"{name}.frame"]
        beside = [(i, j) for j in range(fy + fh // 4, fy + fh - fh // 4)
                  for i in list(range(x, fx)) + [fx + 1, fx + 2]]
        above = [(i, y) for i in range(x + w // 4, x + w - w // 4)]
        lines = [p for p in beside + above if contrast(shot.at(*p), window) >= MIN_LINE_CONTRAST]
        line = (f"{name}: beside its outline and above its title, {len(lines)} pixels off the "
                f"window's {hex_colour(window)}")
        print(line)
        if lines:
            failures.append(line + f" (a second frame: first at {lines[0]})")


def focus_ring(shot, t, failures):
    """With the focus in ip1 and nothing typed: ip1's edge against ip2's, unfocused."""
    ip1, ip2 = t.visible("ip1", shown(t)), t.visible("ip2", shown(t))
    fill = background(shot.area(inset(ip2, FIELD_FRAME)))
    unfocused = background(edge_pixels(shot, ip2, "top", fill) +
                           edge_pixels(shot, ip2, "bottom", fill))
    judge("ip1, focused", {
        side: min(contrast(c, unfocused) for c in edge_pixels(shot, ip1, side, fill))
        for side in ("left", "top", "bottom")
    }, failures, f"edge against ip2's unfocused {hex_colour(unfocused)}")
    judge("ip1, focused", {side: side_contrast(shot, ip1, side, fill) for side in SIDES},
          failures, f"edge against its fill {hex_colour(fill)}")


def scene(name, shot, theme, t):
    failures = []
    # A theme that did not take would pass every check in the light palette's colours.
    window = background(shot.area(window_background(t)))
    if (luminance(window) > 0.4) == theme.dark:
        failures.append(f"the window's background {hex_colour(window)} is not "
                        f"{'dark' if theme.dark else 'light'}")
    expected = theme.window_colour()
    if expected is not None and window != expected:
        failures.append(f"the window's background {hex_colour(window)} is not the colour "
                        f"scheme's {hex_colour(expected)}: the scheme did not take")
    if name == "start":
        focus_ring(shot, t, failures)
    elif name == "report":
        check_texts(shot, report_scene(t), failures)
        for frame, rect in frame_edges(t).items():
            edge = background(shot.area(rect))
            ratio = contrast(edge, window)
            line = f"{frame}: edge {hex_colour(edge)} on {hex_colour(window)}, contrast {ratio:.2f}"
            print(line)
            if ratio < MIN_FRAME_CONTRAST:
                failures.append(line + f" (below {MIN_FRAME_CONTRAST}: the frame all but vanishes)")
        field_edges(shot, t, failures)
        control_edges(shot, t, window, failures)
        drawn_once(shot, t, window, failures)
    else:
        panel = panels(t)[name]
        check_texts(shot, panel["texts"], failures)
        button = panel["button"]
        face_rect = inset(t[button], BUTTON_BEVEL)
        check_texts(shot, {f"{button} 'OK'": face_rect}, failures)
        grey = background(shot.area(panel["panel"]))
        face = background(shot.area(face_rect))
        ratio = contrast(face, grey)
        line = (f"{button}: face {hex_colour(face)} on the panel's {hex_colour(grey)}, "
                f"contrast {ratio:.2f}")
        print(line)
        if ratio > MAX_FACE_CONTRAST:
            failures.append(line + " (not a colour of its panel)")
        judge(button, {side: side_contrast(shot, t[button], side, grey) for side in SIDES},
              failures, f"edge against the panel's {hex_colour(grey)}")
    return failures


# How near a pixel's channels may lie to the bar's colour and still count as that colour: the
# smoothing along the chunk's edges.
BAR_COLOUR_SPREAD = 24


def near(colour, other, spread=BAR_COLOUR_SPREAD):
    return max(abs(a - b) for a, b in zip(colour, other)) <= spread


def bar(before, now, t):
    known = set(before.area(strip(t)))
    x, y, w, h = strip(t)
    row = [now.at(i, y + h // 2) for i in range(x + 2, x + w)]
    # A bar fills the strip from its left: a run of one new colour from there. Its empty groove
    # may show first, as bare as the strip's own fill (white on the light one); only a colour
    # that stands apart from everything the strip held before is the chunk's, the colour that
    # `stale` can tell from the strip's own.
    run = 0
    while run < len(row) and row[run] == row[0]:
        run += 1
    if run >= 8 and not any(near(row[0], colour) for colour in known):
        return row[0]
    return None


def stale(shot, colour, t):
    left = [c for c in shot.area(strip(t)) if near(c, colour)]
    if left:
        return [f"the hint line's strip still holds {len(left)} pixels of the bar's chunk colour "
                f"{hex_colour(colour)}"]
    print(f"the hint line's strip holds no pixel of the bar's chunk colour {hex_colour(colour)}")
    return []


# A round indicator spreads as far down as across, give or take the smoothing of its edge at a
# fractional scale; one cut off by a pixel spreads no more than 0.96 as far in the shots measured
# (0.90 at 1x).
MIN_SPREAD_RATIO = 0.97


def indicators(shot, t):
    """The option buttons' indicators, whole and alike. At a whole scale their ink is exactly as
    wide as high and its top and bottom rows alike; at a fractional one an indicator's edge falls
    between pixels, so it is judged by its spread and the sizes may differ by a pixel. Ink is
    what stands out from the window around the indicators: an indicator's own fill can cover
    more of its column than the window does."""
    scale = shot.scale
    whole_scale = scale == int(scale)
    failures = []
    sizes = {}
    back = background(shot.area(window_background(t)))
    for name, rect in options(t).items():
        x, y, w, h = shot.device(rect)
        pixels = {(i, j): shot.at(x + i, y + j) for j in range(h) for i in range(w)}
        ink = [p for p, c in pixels.items() if contrast(c, back) > 1.1]
        if not ink:
            failures.append(f"{name}: no indicator drawn")
            continue
        left, right = min(p[0] for p in ink), max(p[0] for p in ink)
        top, bottom = min(p[1] for p in ink), max(p[1] for p in ink)
        width, height = right - left + 1, bottom - top + 1
        # A round indicator cut off at the bottom is wider than high.
        rows = collections.Counter(p[1] for p in ink)
        spread = spread_ratio(pixels, back)
        line = (f"{name} at {scale}x: indicator {width}x{height} in a button {h} high, "
                f"top row {rows[top]} pixels, bottom row {rows[bottom]}, spread down against "
                f"across {spread:.3f}")
        print(line)
        sizes[name] = (width, height)
        if spread < MIN_SPREAD_RATIO or (whole_scale and (
                width != height or abs(rows[top] - rows[bottom]) > scale)):
            failures.append(line + " (the indicator is not whole)")
    spread = max(max(size) for size in sizes.values()) - min(min(size) for size in sizes.values())
    if sizes and spread > (0 if whole_scale else 1):
        failures.append(f"at {scale}x the indicators differ in size: {sizes}")
    return failures


def caption_areas(t):
    """Every caption of the window with the sides where its text could be cut off: labels and
    option buttons grow to the right and down, centred texts to both sides."""
    areas = {}
    for name in labels(t):
        areas[name] = (t.visible(name, shown(t), only_above=False), ("right", "bottom"))
    for name in ("Frame2", "Frame3"):
        areas[f"{name} title"] = (title_area(t, name), ("right", "bottom"))
    for name in ("Option1", "Option2", "Option3"):
        ox, oy, ow, oh = t[name]
        areas[name] = ((ox + INDICATOR_COLUMNS, oy, ow - INDICATOR_COLUMNS, oh),
                       ("right", "bottom"))
    for name in buttons(t):
        areas[name] = (inset(t.visible(name, shown(t)), BUTTON_BEVEL), SIDES)
    return areas


def lined_up(name, starts, failures, scale):
    spread = max(starts) - min(starts)
    line = f"{name} at {scale}x: starts at {starts}"
    print(line)
    if spread > 1:
        failures.append(line + f" ({spread} pixels apart)")


def report_columns(shot, t, failures):
    """The report's columns, in its subnet lines ("SubNet  3:    192.168.1.97<tab>to<tab>
    192.168.1.126"): their "to" and their last addresses each start in one column whatever the
    width of the numbers before them. (The header lines' values start with different digits,
    whose ink starts a pixel or two apart, so their column cannot be told from the pixels this
    closely.)"""
    lines = segments(shot, t["txtList.text"])
    # "SubNet", its number, the first address, "to" and the last address, each parted from the one
    # before by more than a blank: a column that runs into the one before it is not told apart.
    subnets = [pieces for pieces in lines if len(pieces) == 5]
    if len(subnets) < 3:
        failures.append(f"the report's end at {shot.scale}x: {len(subnets)} subnet lines with "
                        f"their five columns apart, of {len(lines)} lines")
        return
    lined_up("the subnet lines' \"to\"", [pieces[3][0] for pieces in subnets], failures,
             shot.scale)
    lined_up("the subnet lines' last addresses", [pieces[4][0] for pieces in subnets], failures,
             shot.scale)


def fit(kind, shot, t):
    """At a scale: every caption whole (report), the report's subnet lines lined up (report-end),
    the hint line's text whole (hint), each panel's texts whole (nothing-to-print, about)."""
    failures = []
    if kind == "report":
        for name, (rect, sides) in caption_areas(t).items():
            clear_of_edges(shot, name, rect, sides, failures)
    elif kind == "report-end":
        report_columns(shot, t, failures)
    elif kind == "hint":
        clear_of_edges(shot, f"Label3 (the hint line) in {os.path.basename(shot.path)}",
                       inset(t["Label3"], 1), ("right", "bottom"), failures)
    else:
        panel = panels(t)[kind]
        for name, rect in panel["texts"].items():
            clear_of_edges(shot, name, rect, panel["sides"][name], failures)
        clear_of_edges(shot, panel["button"], inset(t[panel["button"]], BUTTON_BEVEL), SIDES,
                       failures)
    return failures
